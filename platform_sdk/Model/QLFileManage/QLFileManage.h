#ifndef PLATFORM_SDK_MODEL_QLFILEMANAGE_QLFILEMANAGE_H
#define PLATFORM_SDK_MODEL_QLFILEMANAGE_QLFILEMANAGE_H

#include <string>

// Files of the application's Documents folder, named relative to it.
class QLFileManage {
 public:
  static std::string getApplicationDataFilePath(const std::string& name);
  static bool applicationDataFileExistsAtPath(const std::string& name);
};

#endif
