/*
 * Wraps file checks, folder creation and removal, and copying in calls that return integer codes.
 * The filesystem calls take an error_code, so their failures come back as a value; removal and
 * copying also log the reason.
 */
#include "framework/base/utils/VLFileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "crane2d/cocoa/CCString.h"
#include "framework/crypto/MD5.h"
#include "framework/head/AppInformation.h"
#include "hostkit/foundation/SystemLog.h"

namespace fs = std::filesystem;

namespace vortlane {

const char* VLFileUtils::getActualFullPathFromRelativePath(const char* name) {
  std::string path = AppInformation::getInstance()->getRealFileName(name ? name : "", "asset");
  crane2d::CCString* text = new crane2d::CCString(path);
  text->autorelease();
  return text->c_str();
}

int VLFileUtils::fileExists(const char* path, long size, const char* md5) {
  if (!path) return -4;
  FILE* file = std::fopen(path, "rb");
  if (!file) return -4;
  int result = 1;
  // A size of -1 asks only whether the file opens, so the MD5 is not checked either.
  if (size != -1) {
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length < 0) {
      result = -1;
    } else if (length != size) {
      // With 500 expected, a 320-byte file returns 320, but a 1-byte file returns -2 because 1
      // already means a match.
      result = length == 1 ? -2 : static_cast<int>(length);
    } else if (md5 && *md5) {
      std::rewind(file);
      MD5 digest(file);  // reads and closes the file
      // Cleared so that the fclose below does not close it a second time.
      file = nullptr;
      result = digest.hex_digest() == md5 ? 1 : -3;
    }
  }
  if (file) std::fclose(file);
  return result;
}

int VLFileUtils::createDirectoryIfNotExits(const char* path) {
  if (!path || !*path) return -1;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return 0;
  fs::create_directories(path, ec);
  // The folder is looked up again instead of trusting ec, so one that appeared in the meantime
  // still counts as success.
  return fs::is_directory(path, ec) ? 0 : -1;
}

int VLFileUtils::removeDirectory(const char* path) {
  std::error_code ec;
  if (!path || !fs::exists(path, ec)) {
    hostkit::systemLog("%s", std::strerror(ENOENT));
    return -1;
  }
  fs::remove_all(path, ec);
  if (ec) {
    hostkit::systemLog("%s", ec.message().c_str());
    return -1;
  }
  return 0;
}

int VLFileUtils::copyFile(const char* source, const char* destination, int overwrite) {
  std::error_code ec;
  if (!source || !destination) {
    hostkit::systemLog("Error: %s", "no path given");
    return -1;
  }
  if (overwrite && fs::exists(destination, ec)) fs::remove(destination, ec);
  ec.clear();
  // With no options set, copying onto an existing file fails, so without overwrite the old
  // destination is kept.
  fs::copy_file(source, destination, fs::copy_options::none, ec);
  if (ec) {
    hostkit::systemLog("Error: %s", ec.message().c_str());
    return -1;
  }
  return 0;
}

}  // namespace vortlane
