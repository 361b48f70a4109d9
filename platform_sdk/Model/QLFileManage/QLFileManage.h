#ifndef PLATFORM_SDK_MODEL_QLFILEMANAGE_QLFILEMANAGE_H
#define PLATFORM_SDK_MODEL_QLFILEMANAGE_QLFILEMANAGE_H

#include <optional>
#include <string>

#include "hostkit/foundation/PropertyList.h"

// Files of the application's Documents folder, named relative to it.
class QLFileManage {
 public:
  static std::string getApplicationDataFilePath(const std::string& name);
  static bool applicationDataFileExistsAtPath(const std::string& name);
  // The dictionary kept in that property-list file; nothing when the file is
  // missing or holds no dictionary.
  static std::optional<hostkit::PlistValue> readApplicationData(const std::string& name);
  // Writes the dictionary as a property list, whole or not at all; false for
  // anything but a dictionary, a missing Documents folder or a failed write.
  static bool writeApplicationData(const hostkit::PlistValue& dictionary, const std::string& name);
};

#endif
