/*
 * Keeps a framebuffer object with its own renderbuffers to draw into and read back. The
 * constructor makes the names and leaves the rest to resize, which gives them storage, attaches
 * them and records whether the result is complete. Resizing, binding and reading all leave this
 * framebuffer bound; the caller's earlier binding is not restored.
 */
#include "hostkit/gl/OffscreenFramebuffer.h"

#include <GLES/glext.h>

#include "hostkit/gl/OesFramebuffer.h"

namespace hostkit {

OffscreenFramebuffer::OffscreenFramebuffer(int width, int height, bool withDepth) : withDepth_(withDepth) {
  const OesFramebuffer& f = oes();
  // Without the entry points the names stay 0 and the object is never complete.
  if (!f.loaded) return;
  f.genFramebuffers(1, &framebuffer_);
  f.genRenderbuffers(1, &color_);
  if (withDepth_) f.genRenderbuffers(1, &depth_);
  resize(width, height);
}

OffscreenFramebuffer::~OffscreenFramebuffer() {
  const OesFramebuffer& f = oes();
  if (!f.loaded) return;
  if (depth_) f.deleteRenderbuffers(1, &depth_);
  if (color_) f.deleteRenderbuffers(1, &color_);
  if (framebuffer_) f.deleteFramebuffers(1, &framebuffer_);
}

bool OffscreenFramebuffer::resize(int width, int height) {
  const OesFramebuffer& f = oes();
  // Cleared first, so a refused size leaves the object incomplete while width_ and height_ keep
  // their last values.
  complete_ = false;
  if (!f.loaded || width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, color_);
  f.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, width, height);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, color_);
  if (withDepth_) {
    f.bindRenderbuffer(GL_RENDERBUFFER_OES, depth_);
    f.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, width, height);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth_);
  }
  // Asked once the attachments have their new storage, as completeness depends on both.
  complete_ = f.checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
  glViewport(0, 0, width, height);
  return complete_;
}

void OffscreenFramebuffer::bind() const {
  oes().bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  glViewport(0, 0, width_, height_);
}

Frame OffscreenFramebuffer::read() const {
  oes().bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  return readFramebuffer(0, 0, width_, height_);
}

}  // namespace hostkit
