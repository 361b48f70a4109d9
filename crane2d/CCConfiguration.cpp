/*
 * Asks the GL driver for its limits and extensions on the first sharedConfiguration call and
 * answers later queries from the stored values. init copies the extensions text before it computes
 * the support flags, because each flag is a search in that copy. The GL version is not stored:
 * getGlesVersion asks the driver each time.
 */
#include "crane2d/CCConfiguration.h"

#include <cstring>

namespace crane2d {

CCConfiguration* CCConfiguration::sharedConfiguration() {
  static CCConfiguration instance;
  if (!instance.m_bInited) {
    instance.init();
    instance.m_bInited = true;
  }
  return &instance;
}

bool CCConfiguration::init() {
  const GLubyte* extensions = glGetString(GL_EXTENSIONS);
  if (extensions) m_glExtensions = reinterpret_cast<const char*>(extensions);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &m_nMaxModelviewStackDepth);
  m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
  m_bSupportsNPOT = checkForGLExtension("GL_APPLE_texture_2D_limited_npot");
  m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
  m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
  return true;
}

bool CCConfiguration::checkForGLExtension(const std::string& searchName) const {
  return m_glExtensions && m_glExtensions->find(searchName) != std::string::npos;
}

CCGlesVersion CCConfiguration::getGlesVersion() const {
  return glesVersionFromText(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

CCGlesVersion CCConfiguration::glesVersionFromText(const char* versionText) {
  if (!versionText) return GLES_VER_INVALID;
  static const struct {
    const char* text;
    CCGlesVersion version;
  } kTests[] = {{" 1.0 ", GLES_VER_1_0}, {" 1.1 ", GLES_VER_1_1}, {" 2.0 ", GLES_VER_2_0},
                {"1.0", GLES_VER_1_0},   {"1.1", GLES_VER_1_1},   {"2.0", GLES_VER_2_0}};
  // The first match wins, so the forms with spaces come first: "OpenGL ES 2.0 build 1.0" matches "
  // 2.0 " before the bare "1.0" is tried.
  for (const auto& test : kTests) {
    if (std::strstr(versionText, test.text)) return test.version;
  }
  return GLES_VER_INVALID;
}

}  // namespace crane2d
