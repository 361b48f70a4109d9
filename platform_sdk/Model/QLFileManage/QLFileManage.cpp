#include "platform_sdk/Model/QLFileManage/QLFileManage.h"

#include <sys/stat.h>

#include "hostkit/foundation/Bundle.h"

std::string QLFileManage::getApplicationDataFilePath(const std::string& name) {
  return hostkit::Bundle::mainBundle().documentsPath() + "/" + name;
}

bool QLFileManage::applicationDataFileExistsAtPath(const std::string& name) {
  struct stat info;
  return stat(getApplicationDataFilePath(name).c_str(), &info) == 0;
}
