/*
 * Computes MD5 sums of resource files, either over the bytes as stored or over the deciphered
 * text. Both paths load the file through readResource, which resolves the real name first; a
 * failure to read or decipher is logged and gives an empty string.
 */
#include <cstring>
#include <memory>

#include "crane2d/platform/CCFileUtils.h"
#include "framework/crypto/AESCipher.h"
#include "framework/crypto/PlatformTool.h"
#include "framework/head/AppInformation.h"

namespace {

// The stored bytes of a resource file, or null after logging.
std::unique_ptr<unsigned char[]> readResource(const std::string& name, const std::string& kind, unsigned long& size) {
  AppInformation* info = AppInformation::getInstance();
  std::string path = info->getRealFileName(name, kind);
  std::unique_ptr<unsigned char[]> data(crane2d::CCFileUtils::getFileData(path.c_str(), "rb", &size));
  if (!data) info->log(3, "can not get file data of %s", path.c_str());
  return data;
}

}  // namespace

std::string PlatformTool::md5filecoded(const std::string& name, const std::string& kind) {
  unsigned long size = 0;
  std::unique_ptr<unsigned char[]> data = readResource(name, kind, size);
  return data ? md5sum(data.get(), size) : "";
}

std::string PlatformTool::md5file(const std::string& name, const std::string& kind) {
  unsigned long size = 0;
  std::unique_ptr<unsigned char[]> data = readResource(name, kind, size);
  if (!data) return "";
  std::string key = AppInformation::getInstance()->generate_key();
  unsigned char* plain = nullptr;
  size_t plainLength = 0;
  // AESDecrypt refuses a key that is not 32 bytes, which ends in the same log line as a damaged
  // file.
  AESDecrypt(data.get(), size, reinterpret_cast<const unsigned char*>(key.data()), key.size(), &plain, &plainLength);
  if (!plain) {
    AppInformation::getInstance()->log(3, "can not decipher file data of %s", name.c_str());
    return "";
  }
  // Takes over the new[] buffer so that it is freed on return.
  std::unique_ptr<unsigned char[]> owner(plain);
  // Up to the first zero byte: the update servers' values are made that way.
  const void* zero = std::memchr(plain, 0, plainLength);
  // With 10 bytes of text and a zero at index 4, only the first 4 are hashed.
  if (zero) plainLength = static_cast<size_t>(static_cast<const unsigned char*>(zero) - plain);
  return md5sum(plain, plainLength);
}
