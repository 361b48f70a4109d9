#ifndef CRANE2D_CCCONFIGURATION_H
#define CRANE2D_CCCONFIGURATION_H

#include <GLES/gl.h>

#include <optional>
#include <string>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

enum CCGlesVersion {
  GLES_VER_INVALID = 0,
  GLES_VER_1_0 = 1,
  GLES_VER_1_1 = 2,
  GLES_VER_2_0 = 3,
};

// Major, minor and patch in the top three bytes.
enum cciOSVersion {
  kCCiOSVersion_3_0 = 0x03000000,
  kCCiOSVersion_3_1 = 0x03010000,
  kCCiOSVersion_3_1_1 = 0x03010100,
  kCCiOSVersion_3_1_2 = 0x03010200,
  kCCiOSVersion_3_1_3 = 0x03010300,
  kCCiOSVersion_3_2 = 0x03020000,
  kCCiOSVersion_3_2_1 = 0x03020100,
  kCCiOSVersion_4_0 = 0x04000000,
  kCCiOSVersion_4_0_1 = 0x04000100,
  kCCiOSVersion_4_1 = 0x04010000,
  kCCiOSVersion_4_2 = 0x04020000,
  kCCiOSVersion_4_3 = 0x04030000,
  kCCiOSVersion_4_3_1 = 0x04030100,
  kCCiOSVersion_4_3_2 = 0x04030200,
  kCCiOSVersion_4_3_3 = 0x04030300,
};

// The GL driver's limits and extensions, asked once. The first
// sharedConfiguration call needs a current GL context.
class CCConfiguration : public CCObject {
 public:
  static CCConfiguration* sharedConfiguration();

  bool init();

  GLint getMaxTextureSize() const { return m_nMaxTextureSize; }
  GLint getMaxModelviewStackDepth() const { return m_nMaxModelviewStackDepth; }
  bool isSupportsPVRTC() const { return m_bSupportsPVRTC; }
  bool isSupportsNPOT() const { return m_bSupportsNPOT; }
  bool isSupportsBGRA8888() const { return m_bSupportsBGRA8888; }
  bool isSupportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
  unsigned int getOSVersion() const { return m_uOSVersion; }
  CCGlesVersion getGlesVersion() const;
  // Whether the name occurs in the extensions text; false without one.
  bool checkForGLExtension(const std::string& searchName) const;

  // Classifies a GL_VERSION text (null: invalid).
  static CCGlesVersion glesVersionFromText(const char* versionText);

 private:
  CCConfiguration() = default;

  GLint m_nMaxTextureSize = 0;
  GLint m_nMaxModelviewStackDepth = 0;
  bool m_bSupportsPVRTC = false;
  bool m_bSupportsNPOT = false;
  bool m_bSupportsBGRA8888 = false;
  bool m_bSupportsDiscardFramebuffer = false;
  bool m_bInited = false;
  unsigned int m_uOSVersion = 0;
  // A copy: the context's own string goes with the context.
  std::optional<std::string> m_glExtensions;
};

}  // namespace crane2d

#endif
