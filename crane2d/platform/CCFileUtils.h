#ifndef CRANE2D_PLATFORM_CCFILEUTILS_H
#define CRANE2D_PLATFORM_CCFILEUTILS_H

#include <string>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// The resolution class a path lookup reports; the lookup always reports the
// standard one.
typedef enum {
  kCCResolutionUnknown = 0,
  kCCResolutioniPhone = 1,
  kCCResolutioniPhoneRetinaDisplay = 2,
  kCCResolutioniPad = 3,
  kCCResolutioniPadRetinaDisplay = 4,
} ccResolutionType;

// The asset-path hook: (asset name, asset type) -> path.
typedef std::string (*CustomAssetFilePathConvertFunc)(const std::string& name, const std::string& type);

// Resource names to paths, whole-file reads, property lists to dictionaries,
// the writable folder and the asset-path hook. Static functions only.
class CCFileUtils {
 public:
  static void setCustomAssetFilePathConvertFunc(CustomAssetFilePathConvertFunc func);
  // The hook's answer, or the name unchanged without a hook.
  static std::string getAssetFileFullPath(const std::string& name, const std::string& type);

  // The bundle's resource folder, without a trailing slash.
  static std::string getResourcePath();
  // The Documents folder, with a trailing slash.
  static std::string getWriteablePath();

  // Absolute paths unchanged; else the bundle's file or the path unchanged.
  // The text stays valid until the current autorelease pool drains.
  static const char* fullPathFromRelativePath(const char* path);
  static const char* fullPathFromRelativePath(const char* path, ccResolutionType* resolution);
  // The file name in the folder of the resolved relative file (autoreleased text).
  static const char* fullPathFromRelativeFile(const char* fileName, const char* relativeFile);

  // Strips the device-resolution suffix from the last path component, in place.
  static std::string& removeSuffixFromFile(std::string& path);
  static void setiPhoneRetinaDisplaySuffix(const char* suffix);
  static void setiPadSuffix(const char* suffix);
  static void setiPadRetinaDisplaySuffix(const char* suffix);
  static bool iPadFileExistsAtPath(const char* path);
  static bool iPadRetinaDisplayFileExistsAtPath(const char* path);

  // The whole file in a new[] buffer (no terminating zero) and its size, or
  // null (size untouched) when it cannot be opened.
  static unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);
  static bool getIsPopupNotify();
  static void setIsPopupNotify(bool notify);

  // A property-list file's top-level dictionary, owned by the caller; empty
  // for a missing, unreadable or non-dictionary file.
  static CCMutableDictionary<std::string, CCObject*>* dictionaryWithContentsOfFileThreadSafe(const char* path);
  // The same, autoreleased.
  static CCMutableDictionary<std::string, CCObject*>* dictionaryWithContentsOfFile(const char* path);
};

}  // namespace crane2d

#endif
