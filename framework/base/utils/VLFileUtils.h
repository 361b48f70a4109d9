#ifndef FRAMEWORK_BASE_UTILS_VLFILEUTILS_H
#define FRAMEWORK_BASE_UTILS_VLFILEUTILS_H

namespace vortlane {

class VLFileUtils {
 public:
  // The resource library's path for an asset name, in an autoreleased engine
  // string: valid until the current autorelease pool drains.
  static const char* getActualFullPathFromRelativePath(const char* name);

  // -4 cannot open; 1 present (size -1), or size and MD5 (lower-case hex, when
  // given and non-empty) match; -3 MD5 differs; -1 length unreadable; -2 the
  // file is 1 byte but another size was expected; else the actual length.
  static int fileExists(const char* path, long size, const char* md5);

  // 0, or -1 when the folder (with missing parents) cannot be made.
  static int createDirectoryIfNotExits(const char* path);
  // 0, or -1 after logging why.
  static int removeDirectory(const char* path);
  // 0, or -1 after logging "Error: ..." when the copy failed. With `overwrite`
  // an existing destination is deleted first.
  static int copyFile(const char* source, const char* destination, int overwrite);
};

}  // namespace vortlane

#endif
