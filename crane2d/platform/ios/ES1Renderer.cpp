/*
 * Builds and tears down an OpenGL ES 1 context with its framebuffer objects. Creation makes the
 * context current, generates the framebuffer names and attaches a colour renderbuffer that has no
 * storage yet. A later call to resizeFromLayer gives that buffer storage from the drawable, reads
 * back the size in pixels and sizes the other buffers to match, so it has to run before drawing
 * and again when the drawable changes size. GL calls act on the current context, so this
 * renderer's context must be current throughout. A GL name of zero means the object was not
 * created, and the destructor relies on that.
 */
#include "crane2d/platform/ios/ES1Renderer.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "crane2d/platform/CCCommon.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace crane2d {
namespace {

void checkGLError(const char* operation) {
  // glGetError returns a recorded error and clears it, so the fault may come from an earlier GL
  // call than the operation named in the message.
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) std::printf("OpenGL error 0x%04X in %s\n", error, operation);
}

}  // namespace

std::unique_ptr<ES1Renderer> ES1Renderer::create(GLuint depthFormat, GLuint pixelFormat,
                                                 hostkit::GLContext* sharegroup, bool multiSampling,
                                                 unsigned int requestedSamples) {
  // The constructor is private, so std::make_unique cannot reach it. When init fails, the
  // unique_ptr runs the destructor, which copes with a null context and zero names.
  std::unique_ptr<ES1Renderer> renderer(new ES1Renderer);
  if (!renderer->init(depthFormat, pixelFormat, sharegroup, multiSampling, requestedSamples)) return nullptr;
  return renderer;
}

bool ES1Renderer::init(GLuint depthFormat, GLuint pixelFormat, hostkit::GLContext* sharegroup, bool multiSampling,
                       unsigned int requestedSamples) {
  std::string error;
  context_ = hostkit::GLContext::create(sharegroup, &error);
  // The context has to be current before the driver's functions are used below, since GL calls
  // without one have no object to act on.
  if (!context_ || !hostkit::GLContext::setCurrent(context_.get())) {
    CCLog("cannot make the OpenGL ES 1 context: %s", error.c_str());
    context_.reset();
    return false;
  }
  const hostkit::OesFramebuffer& f = hostkit::oes();
  if (!f.loaded) {
    CCLog("the GL driver has no framebuffer objects");
    // Stop using the context before destroying it, so that the thread is not left with a current
    // context that no longer exists.
    hostkit::GLContext::setCurrent(nullptr);
    context_.reset();
    return false;
  }
  f.genFramebuffers(1, &defaultFramebuffer_);
  f.genRenderbuffers(1, &colorRenderbuffer_);
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, defaultFramebuffer_);
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, colorRenderbuffer_);
  // The attachment is by name and outlasts new storage, so resizeFromLayer can reallocate this
  // buffer without attaching it again.
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colorRenderbuffer_);

  depthFormat_ = depthFormat;
  pixelFormat_ = pixelFormat;
  multiSampling_ = multiSampling;
  if (multiSampling_) {
    if (!hostkit::appleMultisample().loaded) {
      // Not on this driver: draw without rather than into a broken buffer.
      CCLog("multisampling is not available; drawing without it");
      multiSampling_ = false;
    } else {
      GLint maxSamples = 0;
      glGetIntegerv(GL_MAX_SAMPLES_APPLE, &maxSamples);
      // The request is capped by the driver's limit: with a limit of 4, asking for 8 gives 4 and
      // asking for 2 gives 2. A negative limit is raised to 0 first, because the cast to unsigned
      // would turn it into a huge number.
      samplesToUse_ = std::min(static_cast<unsigned int>(std::max(maxSamples, 0)), requestedSamples);
      f.genFramebuffers(1, &msaaFramebuffer_);
      f.bindFramebuffer(GL_FRAMEBUFFER_OES, msaaFramebuffer_);
    }
  }
  checkGLError("ES1Renderer init");
  return true;
}

bool ES1Renderer::resizeFromLayer(hostkit::GLDrawable& layer) {
  const hostkit::OesFramebuffer& f = hostkit::oes();
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, colorRenderbuffer_);
  // A failure here is only logged. The return value is decided by the framebuffer completeness
  // checks further down.
  if (!context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer)) CCLog("failed to call context");
  // The size is read back from the driver, not computed from the view, because the drawable
  // decides it. The buffers below use the same numbers, as ES 1 framebuffers need attachments of
  // equal size.
  f.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &backingWidth_);
  f.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &backingHeight_);
  CCLog("crane2d: surface size: %dx%d", backingWidth_, backingHeight_);

  if (multiSampling_) {
    const hostkit::AppleMultisample& msaa = hostkit::appleMultisample();
    if (msaaColorbuffer_) f.deleteRenderbuffers(1, &msaaColorbuffer_);
    f.genRenderbuffers(1, &msaaColorbuffer_);
    f.bindRenderbuffer(GL_RENDERBUFFER_OES, msaaColorbuffer_);
    msaa.renderbufferStorageMultisample(GL_RENDERBUFFER_OES, samplesToUse_, pixelFormat_, backingWidth_,
                                        backingHeight_);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, msaaColorbuffer_);
    const GLenum status = f.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
      CCLog("Failed to make complete framebuffer object %x", status);
      return false;
    }
  }

  if (depthFormat_) {
    // The depth name is generated on the first resize and kept; later calls only replace its
    // storage.
    if (!depthBuffer_) f.genRenderbuffers(1, &depthBuffer_);
    f.bindRenderbuffer(GL_RENDERBUFFER_OES, depthBuffer_);
    // Depth must have the same number of samples as the colour buffer it is paired with, or the
    // framebuffer is incomplete.
    if (multiSampling_) {
      hostkit::appleMultisample().renderbufferStorageMultisample(GL_RENDERBUFFER_OES, samplesToUse_, depthFormat_,
                                                                  backingWidth_, backingHeight_);
    } else {
      f.renderbufferStorage(GL_RENDERBUFFER_OES, depthFormat_, backingWidth_, backingHeight_);
    }
    f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthBuffer_);
    f.bindRenderbuffer(GL_RENDERBUFFER_OES, colorRenderbuffer_);
  }

  f.bindFramebuffer(GL_FRAMEBUFFER_OES, defaultFramebuffer_);
  const GLenum status = f.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    CCLog("Failed to make complete framebuffer object %x", status);
    return false;
  }
  checkGLError("resizeFromLayer");
  return true;
}

std::string ES1Renderer::description() const {
  char text[96];
  // The address is cut to its low 32 bits to fit eight hex digits, so on a 64-bit platform it may
  // not be the whole pointer.
  std::snprintf(text, sizeof text, "<%s = %08X | size = %ix%i>", "ES1Renderer",
                static_cast<unsigned int>(reinterpret_cast<uintptr_t>(this)), backingWidth_, backingHeight_);
  return text;
}

ES1Renderer::~ES1Renderer() {
  CCLog("crane2d: deallocing %s", description().c_str());
  // GL names belong to a context, so this one is made current for the deletions and the caller's
  // context is put back afterwards.
  hostkit::GLContext* previous = hostkit::GLContext::current();
  if (context_) hostkit::GLContext::setCurrent(context_.get());
  const hostkit::OesFramebuffer& f = hostkit::oes();
  if (f.loaded) {
    if (defaultFramebuffer_) f.deleteFramebuffers(1, &defaultFramebuffer_);
    if (colorRenderbuffer_) f.deleteRenderbuffers(1, &colorRenderbuffer_);
    if (depthBuffer_) f.deleteRenderbuffers(1, &depthBuffer_);
    if (msaaFramebuffer_) f.deleteFramebuffers(1, &msaaFramebuffer_);
    if (msaaColorbuffer_) f.deleteRenderbuffers(1, &msaaColorbuffer_);
  }
  // If this context was the current one, nothing is left current, because the next line destroys
  // it. Otherwise the earlier context, possibly null, is restored.
  hostkit::GLContext::setCurrent(previous == context_.get() ? nullptr : previous);
  context_.reset();
}

}  // namespace crane2d
