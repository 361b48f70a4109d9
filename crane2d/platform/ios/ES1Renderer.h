#ifndef CRANE2D_PLATFORM_IOS_ES1RENDERER_H
#define CRANE2D_PLATFORM_IOS_ES1RENDERER_H

#include <memory>
#include <string>

#include "crane2d/platform/ios/ESRenderer.h"

namespace crane2d {

// The OpenGL ES 1 context and the framebuffers the GL view draws into:
// a default framebuffer whose colour renderbuffer takes its storage from the
// view's layer, an optional depth buffer and optional multisampling.
class ES1Renderer : public ESRenderer {
 public:
  // Null when the context cannot be made or made current. `sharegroup`: a
  // context to share GL objects with, or null.
  static std::unique_ptr<ES1Renderer> create(GLuint depthFormat, GLuint pixelFormat, hostkit::GLContext* sharegroup,
                                             bool multiSampling, unsigned int requestedSamples);
  ~ES1Renderer() override;

  bool resizeFromLayer(hostkit::GLDrawable& layer) override;
  hostkit::GLContext* context() override { return context_.get(); }
  CCSize backingSize() const override {
    return CCSize(static_cast<float>(backingWidth_), static_cast<float>(backingHeight_));
  }

  GLuint colorRenderBuffer() const override { return colorRenderbuffer_; }
  GLuint defaultFrameBuffer() const override { return defaultFramebuffer_; }
  GLuint msaaFrameBuffer() const override { return msaaFramebuffer_; }
  GLuint msaaColorBuffer() const override { return msaaColorbuffer_; }
  bool multiSampling() const { return multiSampling_; }

  // "<ES1Renderer = ADDRESS | size = WxH>"
  std::string description() const;

 private:
  ES1Renderer() = default;
  bool init(GLuint depthFormat, GLuint pixelFormat, hostkit::GLContext* sharegroup, bool multiSampling,
            unsigned int requestedSamples);

  int backingWidth_ = 0;
  int backingHeight_ = 0;
  unsigned int samplesToUse_ = 0;
  bool multiSampling_ = false;
  GLuint depthFormat_ = 0;
  GLuint pixelFormat_ = 0;
  GLuint defaultFramebuffer_ = 0;
  GLuint colorRenderbuffer_ = 0;
  GLuint depthBuffer_ = 0;
  GLuint msaaFramebuffer_ = 0;
  GLuint msaaColorbuffer_ = 0;
  std::unique_ptr<hostkit::GLContext> context_;
};

}  // namespace crane2d

#endif
