#ifndef CRANESOUND_CDUTILITIES_H
#define CRANESOUND_CDUTILITIES_H

#include <string>

class CDUtilities {
 public:
  // An absolute path unchanged; otherwise the last component looked up in
  // the bundle (in the directory the other components name), or the path
  // as given when no such resource exists.
  static std::string fullPathFromRelativePath(const std::string& path);
};

#endif
