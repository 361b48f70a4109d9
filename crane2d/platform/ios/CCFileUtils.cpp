/*
 * Maps asset names to paths in the main bundle, applies the device-dependent file name suffixes
 * and reads whole files into memory. A relative name is looked up through the bundle and comes
 * back unchanged when it is not found. The suffixes, the path conversion hook and the failure
 * popup switch are file-wide settings, read at each call without a lock. Paths returned as C
 * strings are either the caller's own pointer or text inside an autoreleased string.
 */
#include "crane2d/platform/CCFileUtils.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/ios/CCFileUtilsDevice.h"
#include "hostkit/foundation/Bundle.h"

namespace crane2d {
namespace {

CustomAssetFilePathConvertFunc s_customAssetFilePathConvertFunc = nullptr;
std::string s_iPhoneRetinaDisplaySuffix = "-hd";
std::string s_iPadSuffix = "-ipad";
std::string s_iPadRetinaDisplaySuffix = "-ipadhd";
bool s_popupNotify = true;

// The text lives only as long as the autoreleased holder, so a caller that needs it longer must
// copy it.
const char* autoreleasedText(const std::string& text) {
  CCString* holder = new CCString(text);
  holder->autorelease();
  return holder->c_str();
}

bool isRegularFile(const std::string& path) {
  // With an error_code a missing or unreachable path reads as false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string resolve(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  // "ui/hero.png" is looked up as "hero.png" in directory "ui"; a bare "hero.png" has an empty
  // directory.
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string directory = slash == std::string::npos ? "" : path.substr(0, slash);
  std::string found = hostkit::Bundle::mainBundle().pathForResource(name, directory);
  return found.empty() ? path : found;
}

// Only the last component changes: with "-hd", "art-hd/hero-hd.png" becomes "art-hd/hero.png".
void removeSuffix(std::string& path, const std::string& suffix) {
  if (suffix.empty()) return;
  size_t slash = path.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string last = path.substr(start);
  if (last.find(suffix) == std::string::npos) return;
  // The search resumes where text was erased, so back-to-back copies go too. An empty suffix,
  // refused above, would loop here forever.
  for (size_t at = last.find(suffix); at != std::string::npos; at = last.find(suffix, at))
    last.erase(at, suffix.size());
  path = path.substr(0, start) + last;
}

// Splits the extension off the last path component ("" when it has none).
void splitExtension(const std::string& path, std::string& stem, std::string& extension) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  // A dot in a directory name or at the start of the last component does not count: "v1.2/readme"
  // and ".config" have no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    stem = path;
    extension.clear();
    return;
  }
  stem = path.substr(0, dot);
  extension = path.substr(dot + 1);
}

std::string lastComponent(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool suffixedFileExists(const char* path, const std::string& suffix) {
  std::string resolved = resolve(path ? path : "");
  // An empty suffix counts as found without a look at the disk, as does a name that already
  // carries the suffix.
  if (suffix.empty()) return true;
  std::string stem, extension;
  splitExtension(resolved, stem, extension);
  if (lastComponent(stem).find(suffix) != std::string::npos) return true;
  // Compressed files keep both extensions behind the suffix: "hero.pvr.ccz" with "-hd" is looked
  // for as "hero-hd.pvr.ccz".
  if (extension == "ccz" || extension == "gz") {
    std::string innerStem, inner;
    splitExtension(stem, innerStem, inner);
    if (!inner.empty()) {
      extension = inner + "." + extension;
      stem = innerStem;
    }
  }
  std::string candidate = stem + suffix;
  if (!extension.empty()) candidate += "." + extension;
  return isRegularFile(candidate);
}

}  // namespace

void CCFileUtils::setCustomAssetFilePathConvertFunc(CustomAssetFilePathConvertFunc func) {
  s_customAssetFilePathConvertFunc = func;
}

std::string CCFileUtils::getAssetFileFullPath(const std::string& name, const std::string& type) {
  return s_customAssetFilePathConvertFunc ? s_customAssetFilePathConvertFunc(name, type) : name;
}

std::string CCFileUtils::getResourcePath() { return hostkit::Bundle::mainBundle().resourcePath(); }

std::string CCFileUtils::getWriteablePath() { return hostkit::Bundle::mainBundle().documentsPath() + "/"; }

const char* CCFileUtils::fullPathFromRelativePath(const char* path) { return fullPathFromRelativePath(path, nullptr); }

const char* CCFileUtils::fullPathFromRelativePath(const char* path, ccResolutionType* resolution) {
  // Set before the early returns, so null and absolute paths report it as well.
  if (resolution) *resolution = kCCResolutioniPhone;
  if (!path) return path;
  if (path[0] == '/') return path;
  std::string resolved = resolve(path);
  // An unchanged path returns the caller's own pointer, which lives only as long as the caller
  // keeps it.
  return resolved == path ? path : autoreleasedText(resolved);
}

// Places fileName in the directory of relativeFile without checking that it exists: "a.png" with
// "/data/ui/menu.plist" gives "/data/ui/a.png".
const char* CCFileUtils::fullPathFromRelativeFile(const char* fileName, const char* relativeFile) {
  std::string name = fileName ? fileName : "";
  std::string resolved = resolve(relativeFile ? relativeFile : "");
  size_t slash = resolved.rfind('/');
  return autoreleasedText(slash == std::string::npos ? name : resolved.substr(0, slash + 1) + name);
}

std::string& CCFileUtils::removeSuffixFromFile(std::string& path) {
  float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  // Pads lose one of two suffixes depending on the scale; other devices lose theirs only at scale
  // 2, so "hero-hd.png" stays as it is at scale 1.
  if (deviceHasPadIdiom()) {
    removeSuffix(path, scale != 2 ? s_iPadSuffix : s_iPadRetinaDisplaySuffix);
  } else if (scale == 2) {
    removeSuffix(path, s_iPhoneRetinaDisplaySuffix);
  }
  return path;
}

void CCFileUtils::setiPhoneRetinaDisplaySuffix(const char* suffix) { s_iPhoneRetinaDisplaySuffix = suffix ? suffix : ""; }

// Null becomes an empty suffix, which removes nothing and makes iPadFileExistsAtPath true for
// whatever path.
void CCFileUtils::setiPadSuffix(const char* suffix) { s_iPadSuffix = suffix ? suffix : ""; }

void CCFileUtils::setiPadRetinaDisplaySuffix(const char* suffix) { s_iPadRetinaDisplaySuffix = suffix ? suffix : ""; }

bool CCFileUtils::iPadFileExistsAtPath(const char* path) { return suffixedFileExists(path, s_iPadSuffix); }

bool CCFileUtils::iPadRetinaDisplayFileExistsAtPath(const char* path) {
  return suffixedFileExists(path, s_iPadRetinaDisplaySuffix);
}

// The caller owns the returned array and frees it with delete[]. On failure the result is null and
// *size is left untouched.
unsigned char* CCFileUtils::getFileData(const char* path, const char* mode, unsigned long* size) {
  FILE* file = nullptr;
  // The regular-file test keeps directories out, which fopen may open for reading.
  if (path && mode && isRegularFile(path)) file = std::fopen(path, mode);
  if (!file) {
    if (s_popupNotify) {
      std::string message = std::string("Get data from file(") + (path ? path : "") + ") failed!";
      CCMessageBox(message.c_str(), "Notification");
    }
    return nullptr;
  }
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  std::rewind(file);
  // A failed seek or tell counts as length 0, so the caller gets an empty array, not null.
  if (length < 0) length = 0;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[static_cast<size_t>(length)]);
  size_t read = std::fread(buffer.get(), 1, static_cast<size_t>(length), file);
  std::fclose(file);
  if (size) *size = static_cast<unsigned long>(read);
  return buffer.release();
}

bool CCFileUtils::getIsPopupNotify() { return s_popupNotify; }

void CCFileUtils::setIsPopupNotify(bool notify) { s_popupNotify = notify; }

}  // namespace crane2d
