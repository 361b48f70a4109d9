/*
 * Holds the resource folder, the Documents folder and the info values for one process-wide object.
 * Both folders go through absoluteFolder before they are stored, and the inside check in
 * pathForResource relies on that normal form. The Documents path is derived from
 * CFBundleIdentifier on first request and then kept, so the identifier has to be set before the
 * first documentsPath call to influence it.
 */
#include "hostkit/foundation/Bundle.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "hostkit/foundation/WritableFolder.h"

namespace hostkit {
namespace {

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A folder as an absolute path: a relative one is taken from the working
// folder now, so that it never reads as a path inside the bundle later.
std::string absoluteFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // From the working folder /work, "samples/./hello/" becomes /work/samples/hello; if the absolute
  // path cannot be formed, the given text is kept.
  return withoutTrailingSlash(ec ? path : absolute.lexically_normal().string());
}

}  // namespace

Bundle& Bundle::mainBundle() {
  static Bundle bundle;
  return bundle;
}

Bundle::Bundle() { resetForTests(); }

void Bundle::resetForTests() {
  info_ = shippedInfo_;
  setResourcePath("samples/hello");
  // An empty path makes the next documentsPath call derive the folder again.
  documentsPath_.clear();
}

void Bundle::setResourcePath(const std::string& path) { resourcePath_ = absoluteFolder(path); }

std::string Bundle::documentsPath() {
  if (documentsPath_.empty()) documentsPath_ = absoluteFolder(defaultWritableFolder(infoValue("CFBundleIdentifier")));
  std::error_code ec;
  // A failure to create the folder is not reported; the path is returned all the same.
  std::filesystem::create_directories(documentsPath_, ec);
  return documentsPath_;
}

void Bundle::setDocumentsPath(const std::string& path) { documentsPath_ = path.empty() ? "" : absoluteFolder(path); }

std::string Bundle::pathForResource(const std::string& name, const std::string& directory) const {
  if (name.empty()) return "";
  std::filesystem::path path(resourcePath_);
  // An absolute directory or name replaces what stands to its left, so the result still has to
  // pass the inside check.
  if (!directory.empty()) path /= directory;
  path /= name;
  path = path.lexically_normal();
  // The bundle answers only for files inside its own folder.
  std::filesystem::path inside = path.lexically_relative(resourcePath_);
  // With the folder /app/res, "../x" normalises to /app/x, whose relative form starts with ".."
  // and is refused.
  if (inside.empty() || *inside.begin() == "..") return "";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  return path.string();
}

std::string Bundle::infoValue(const std::string& key) const {
  auto found = info_.find(key);
  return found == info_.end() ? "" : found->second;
}

void Bundle::setInfoValue(const std::string& key, const std::string& value) { info_[key] = value; }

void Bundle::setShippedInfo(std::map<std::string, std::string> info) {
  shippedInfo_ = std::move(info);
  info_ = shippedInfo_;
}

}  // namespace hostkit
