#ifndef FRAMEWORK_BASE_UTILS_VLRESFILENAMESTR_H
#define FRAMEWORK_BASE_UTILS_VLRESFILENAMESTR_H

#include <string>

#include "crane2d/cocoa/CCObject.h"

namespace vortlane {

// A file name handed from the scripts to the movie-clip library.
class VLResFileNameStr : public crane2d::CCObject {
 public:
  explicit VLResFileNameStr(const char* name) : m_bHasName(name != nullptr), m_sName(name ? name : "") {}

  bool hasName() const { return m_bHasName; }
  const char* getName() const { return m_bHasName ? m_sName.c_str() : nullptr; }

  bool m_bFlag = false;

 private:
  bool m_bHasName;
  std::string m_sName;
};

}  // namespace vortlane

#endif
