// The kit drawn over presented GL frames, read back from the capture sink.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <array>
#include <memory>
#include <string>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/Window.h"

using namespace hostkit;

namespace testsupport {
namespace {

using KitRgba = std::array<std::uint8_t, 4>;

// A 320 x 480 GL frame (the default screen) cleared blue, presented like
// the GL view presents it.
class CompositorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = GLContext::create(nullptr, &error);
    ASSERT_NE(context_, nullptr) << error;
    ASSERT_TRUE(GLContext::setCurrent(context_.get()));
    const OesFramebuffer& f = oes();
    GLDrawable layer;
    layer.setBounds(320, 480);
    f.genFramebuffers(1, &framebuffer_);
    f.genRenderbuffers(1, &renderbuffer_);
    f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
    f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_);
    ASSERT_TRUE(context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer));
    f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer_);
    glViewport(0, 0, 320, 480);
    CaptureSink::shared().resetForTests();
    window_ = std::make_shared<Window>(Rect{0, 0, 320, 480});
  }
  void TearDown() override {
    window_.reset();
    CaptureSink::shared().resetForTests();
    oes().deleteRenderbuffers(1, &renderbuffer_);
    oes().deleteFramebuffers(1, &framebuffer_);
    context_.reset();
  }

  const Frame& present() {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    oes().bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_);
    EXPECT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER_OES));
    return CaptureSink::shared().lastFrame();
  }

  std::shared_ptr<View> addView(const Rect& frame, const Color& color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    window_->addSubview(view);
    return view;
  }

  std::unique_ptr<GLContext> context_;
  GLuint framebuffer_ = 0;
  GLuint renderbuffer_ = 0;
  std::shared_ptr<Window> window_;
};

constexpr KitRgba kBlue{0, 0, 255, 255};
constexpr KitRgba kRed{255, 0, 0, 255};

TEST_F(CompositorTest, ShownWindowDrawsOverTheGLFrameAndLeavesGLStateAlone) {
  addView(Rect{10, 20, 50, 40}, Color{1, 0, 0, 1});
  window_->makeKeyAndVisible();
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 320, 480);
  glBlendFunc(GL_SRC_ALPHA, GL_ZERO);
  const Frame& frame = present();
  EXPECT_EQ(frame.pixel(12, 22), kRed);
  EXPECT_EQ(frame.pixel(58, 58), kRed);
  EXPECT_EQ(frame.pixel(61, 30), kBlue) << "right of the view";
  EXPECT_EQ(frame.pixel(30, 61), kBlue) << "below the view";
  EXPECT_EQ(frame.pixel(5, 5), kBlue);

  GLint bound = 0, source = 0, destination = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(static_cast<GLuint>(bound), framebuffer_);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ZERO);
  EXPECT_EQ(GLContext::current(), context_.get());
}

TEST_F(CompositorTest, HiddenOrUnshownWindowsLeaveTheFrameAsGLDrewIt) {
  addView(Rect{0, 0, 320, 480}, Color{1, 0, 0, 1});
  EXPECT_EQ(present().pixel(100, 100), kBlue) << "never shown";
  window_->makeKeyAndVisible();
  EXPECT_EQ(present().pixel(100, 100), kRed);
  window_->setHidden(true);
  EXPECT_EQ(present().pixel(100, 100), kBlue) << "hidden";
}

TEST_F(CompositorTest, TranslucentKitBlendsOverTheReadFrameAndTheRenderbufferKeepsTheGameAlone) {
  addView(Rect{0, 0, 320, 240}, Color{0, 0, 0, 0.5});
  window_->makeKeyAndVisible();
  const Frame& frame = present();
  const KitRgba dimmed = frame.pixel(100, 100);
  EXPECT_EQ(dimmed[0], 0);
  EXPECT_NEAR(dimmed[2], 128, 1) << "half the blue shows through";
  EXPECT_EQ(dimmed[3], 255);
  EXPECT_EQ(frame.pixel(100, 300), kBlue) << "below the dim";
  // GL rows count from the bottom: (100, 379) is the top-down (100, 100).
  EXPECT_EQ(readFramebuffer(100, 379, 1, 1).pixel(0, 0), kBlue) << "the GL frame is not drawn on";
}

TEST_F(CompositorTest, AFrameNoOneReadsNeverDrawsTheKit) {
  const auto view = addView(Rect{0, 0, 320, 480}, Color{1, 0, 0, 1});
  window_->makeKeyAndVisible();
  CaptureSink::shared().setKeepLastFrame(false);
  const std::uint64_t draws = Compositor::shared().drawCount();
  present();
  view->setBackgroundColor(Color{0, 1, 0, 1});
  present();
  EXPECT_EQ(Compositor::shared().drawCount(), draws);
  CaptureSink::shared().setKeepLastFrame(true);
  EXPECT_EQ(present().pixel(100, 100), (KitRgba{0, 255, 0, 255})) << "the latest kit when read again";
}

}  // namespace
}  // namespace testsupport
