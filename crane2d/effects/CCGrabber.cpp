/*
 * Redirects drawing into a texture through a framebuffer object. grab() attaches the texture and
 * records whether the framebuffer is complete; beforeRender() and afterRender() then bracket the
 * drawing and return at once unless that check passed. They share m_oldFBO, which holds the
 * binding to put back, so a beforeRender() needs its afterRender() before the next one.
 */
#include "crane2d/effects/CCGrabber.h"

#include "crane2d/CCConfiguration.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/textures/CCTexture2D.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace crane2d {

CCGrabber::CCGrabber() {
  // Leaving m_fbo at 0 disables the object: grab() refuses and the destructor has nothing to
  // delete.
  if (CCConfiguration::sharedConfiguration()->getGlesVersion() <= GLES_VER_1_0) return;
  const hostkit::OesFramebuffer& fb = hostkit::oes();
  if (fb.loaded) fb.genFramebuffers(1, &m_fbo);
}

CCGrabber::~CCGrabber() {
  if (m_fbo) hostkit::oes().deleteFramebuffers(1, &m_fbo);
}

bool CCGrabber::grab(CCTexture2D* texture) {
  m_bComplete = false;
  if (!m_fbo || !texture) return false;
  const hostkit::OesFramebuffer& fb = hostkit::oes();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_oldFBO);
  fb.bindFramebuffer(GL_FRAMEBUFFER_OES, m_fbo);
  fb.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                          texture->getName(), 0);
  GLenum status = fb.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
  fb.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_oldFBO));
  m_bComplete = status == GL_FRAMEBUFFER_COMPLETE_OES;
  if (!m_bComplete) CCLog("Grabber: the grid's framebuffer is incomplete (0x%x)", status);
  return m_bComplete;
}

void CCGrabber::beforeRender(CCTexture2D*) {
  if (!m_bComplete) return;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_oldFBO);
  hostkit::oes().bindFramebuffer(GL_FRAMEBUFFER_OES, m_fbo);
  glClearColor(0, 0, 0, 1);
  // Cleared while alpha writes are still on, because glClear obeys the colour mask.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The grabbed picture keeps the alpha it was cleared with.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void CCGrabber::afterRender(CCTexture2D*) {
  if (!m_bComplete) return;
  hostkit::oes().bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_oldFBO));
  // Without this, alpha writes would stay off for whatever is drawn next.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace crane2d
