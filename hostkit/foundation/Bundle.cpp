#include "hostkit/foundation/Bundle.h"

#include <filesystem>
#include <system_error>

#include "hostkit/foundation/WritableFolder.h"

namespace hostkit {
namespace {

const char kDefaultIdentifier[] = "com.vortlane.vesk";
const char kDefaultVersion[] = "24245";

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

Bundle& Bundle::mainBundle() {
  static Bundle bundle;
  return bundle;
}

Bundle::Bundle() { reset(); }

void Bundle::reset() {
  m_info.clear();
  m_info["CFBundleIdentifier"] = kDefaultIdentifier;
  m_info["CFBundleVersion"] = kDefaultVersion;
  m_info["CFBundleShortVersionString"] = "4.4";
  setResourcePath("samples/hello");
  m_documentsPath.clear();
}

void Bundle::setResourcePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  m_resourcePath = withoutTrailingSlash(ec ? path : absolute.lexically_normal().string());
}

std::string Bundle::documentsPath() {
  if (m_documentsPath.empty()) m_documentsPath = defaultWritableFolder(infoValue("CFBundleIdentifier"));
  std::error_code ec;
  std::filesystem::create_directories(m_documentsPath, ec);
  return m_documentsPath;
}

void Bundle::setDocumentsPath(const std::string& path) { m_documentsPath = withoutTrailingSlash(path); }

std::string Bundle::pathForResource(const std::string& name, const std::string& directory) const {
  if (name.empty()) return "";
  std::filesystem::path path(m_resourcePath);
  if (!directory.empty()) path /= directory;
  path /= name;
  path = path.lexically_normal();
  // The bundle answers only for files inside its own folder.
  std::filesystem::path inside = path.lexically_relative(m_resourcePath);
  if (inside.empty() || *inside.begin() == "..") return "";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  return path.string();
}

std::string Bundle::infoValue(const std::string& key) const {
  auto found = m_info.find(key);
  return found == m_info.end() ? "" : found->second;
}

void Bundle::setInfoValue(const std::string& key, const std::string& value) { m_info[key] = value; }

}  // namespace hostkit
