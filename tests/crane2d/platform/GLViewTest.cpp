// The GL view and renderer on Mesa: layout, content scale, swap, read-back.
#include <GLES/gl.h>

#include <array>
#include <cmath>
#include <string>

#include "crane2d/platform/ios/ES1Renderer.h"
#include "crane2d/platform/ios/glu.h"
#include "hostkit/gl/GLContext.h"
#include "tests/support/crane2d/GLViewFixture.h"

using namespace crane2d;

namespace testsupport {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Adds nothing to the fixture, which supplies a 320x480 view already laid out; the class only
// gives these tests their own group name.
class GLViewTest : public GLViewFixture {};

TEST_F(GLViewTest, LayoutSizesTheSurfaceAndSwapPresentsIt) {
  EXPECT_EQ(EAGLView::sharedEGLView(), view_.get());
  EXPECT_EQ(view_->surfaceSize().width, 320);
  EXPECT_EQ(view_->surfaceSize().height, 480);
  EXPECT_EQ(CCEGLView::sharedOpenGLView().getSize().width, 320);
  EXPECT_EQ(CCEGLView::sharedOpenGLView().getSize().height, 480);
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  EXPECT_EQ(sink.frameCount(), 1) << "layout draws one frame at once";

  // The scene is cleared with whatever clear colour GL holds, so blue here marks the frame drawn
  // next. It is set back to black at once because it stays in the context.
  glClearColor(0, 0, 1, 1);
  CCDirector::sharedDirector()->drawScene();
  glClearColor(0, 0, 0, 1);
  // The size is asserted first because the pixel reads below reach the far corner. Opposite
  // corners together show that the clear covered the whole surface.
  ASSERT_EQ(sink.lastFrame().width, 320);
  ASSERT_EQ(sink.lastFrame().height, 480);
  EXPECT_EQ(sink.lastFrame().pixel(0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(sink.lastFrame().pixel(319, 479), (Rgba{0, 0, 255, 255}));
}

TEST_F(GLViewTest, ContentScaleResizesBuffersOnTheNextLayoutAndRedraws) {
  hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  const int framesBefore = sink.frameCount();
  // The factor changes at once but the buffers do not: they are rebuilt by the layout that pump()
  // lets run, giving 320 * 2 = 640 by 480 * 2 = 960 pixels and exactly one new frame.
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  EXPECT_EQ(view_->contentScaleFactor(), 2);
  EXPECT_EQ(view_->surfaceSize().width, 320) << "layout waits for the run loop";
  pump();
  EXPECT_EQ(view_->surfaceSize().width, 640);
  EXPECT_EQ(view_->surfaceSize().height, 960);
  EXPECT_EQ(sink.frameCount(), framesBefore + 1);
  EXPECT_EQ(sink.lastFrame().width, 640);
  EXPECT_EQ(sink.lastFrame().height, 960);
  EXPECT_EQ(CCEGLView::sharedOpenGLView().getSize().width, 320) << "the view's size stays in points";
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 640);
  EXPECT_EQ(viewport[3], 960);
  // Points are multiplied by the factor 2 to get surface pixels: y 20 becomes 40, and a height of
  // 4 becomes 8.
  EXPECT_EQ(view_->convertPointFromViewToSurface(CCPoint(10, 20)).y, 40);
  EXPECT_EQ(view_->convertRectFromViewToSurface(CCRect(1, 2, 3, 4)).size.height, 8);
}

TEST_F(GLViewTest, ScissorAndViewportAreTruncatedNotScaled) {
  CCEGLView& facade = CCEGLView::sharedOpenGLView();
  // The fractions are cut off, not rounded: 1.9 gives 1 and 100.7 gives 100, where rounding would
  // give 2 and 101.
  facade.setViewPortInPoints(1.9f, 2.5f, 100.7f, 50.2f);
  GLint box[4] = {};
  glGetIntegerv(GL_VIEWPORT, box);
  EXPECT_EQ(box[0], 1);
  EXPECT_EQ(box[1], 2);
  EXPECT_EQ(box[2], 100);
  EXPECT_EQ(box[3], 50);
  facade.setScissorInPoints(10.9f, 0, 20.5f, 30.99f);
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[0], 10);
  EXPECT_EQ(box[2], 20);
  EXPECT_EQ(box[3], 30);
  CCDirector::sharedDirector()->reshapeProjection(CCSize(0, 0));
}

TEST_F(GLViewTest, ScissoredDrawIsReadBackTopDown) {
  // The engine's origin is bottom left, the read-back's top left.
  glClearColor(0, 0, 0, 1);
  // The first clear paints the whole surface black. glClear respects the scissor box, so the
  // second one paints only the 10x10 corner yellow.
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  CCEGLView::sharedOpenGLView().setScissorInPoints(0, 0, 10, 10);
  glClearColor(1, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  CCEGLView::sharedOpenGLView().swapBuffers();
  const hostkit::Frame& frame = hostkit::CaptureSink::shared().lastFrame();
  // Row 475 from the top is row 479 - 475 = 4 from the bottom, inside the box. Row 5 from the top
  // lies far above it, and x = 15 is to its right.
  EXPECT_EQ(frame.pixel(5, 475), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(frame.pixel(5, 5), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(frame.pixel(15, 475), (Rgba{0, 0, 0, 255}));
}

TEST_F(GLViewTest, FacadeReportsDeviceFacts) {
  CCEGLView& facade = CCEGLView::sharedOpenGLView();
  EXPECT_TRUE(facade.isOpenGLReady());
  EXPECT_TRUE(facade.canSetContentScaleFactor());
  EXPECT_FALSE(facade.isIpad());
  // This is the scale of the device's screen, separate from the view's content scale, which is
  // still 1 while this reports 2.
  EXPECT_EQ(facade.getMainScreenScale(), 2);
  hostkit::Device::shared().usePreset("ipad");
  // The same facade object now answers differently, so it must look at the device on each call and
  // not remember the first answer.
  EXPECT_TRUE(facade.isIpad());
  EXPECT_EQ(facade.getMainScreenScale(), 1);
}

TEST_F(GLViewTest, ReleaseStopsTheFrameDriverAndTakesTheViewOffScreen) {
  // Started explicitly so that the zero after release() is a real change from one link.
  CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
  EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 1u);
  CCEGLView::sharedOpenGLView().release();
  EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 0u);
  // The fixture still holds the view, so it can be asked after release(), which only takes it off
  // the screen.
  EXPECT_FALSE(view_->isInSuperview());
}

TEST_F(GLViewTest, RendererDescribesItself) {
  // The cast is unchecked and relies on the view having created an ES1Renderer.
  auto* renderer = static_cast<ES1Renderer*>(view_->renderer());
  const std::string text = renderer->description();
  EXPECT_EQ(text.rfind("<ES1Renderer = ", 0), 0u) << text;
  EXPECT_NE(text.find("| size = 320x480>"), std::string::npos) << text;
  EXPECT_NE(renderer->defaultFrameBuffer(), 0u);
  EXPECT_NE(renderer->colorRenderBuffer(), 0u);
  // Zero means that no multisampling buffer was created.
  EXPECT_EQ(renderer->msaaFrameBuffer(), 0u);
}

TEST(GLViewFormatTest, ColourFormatNames) {
  EXPECT_EQ(EAGLView::convertPixelFormat("EAGLColorFormat565"), 36194u);
  EXPECT_EQ(EAGLView::convertPixelFormat("EAGLColorFormatRGBA8"), 32856u);
  // An unknown name falls back to the same value as RGBA8 instead of failing.
  EXPECT_EQ(EAGLView::convertPixelFormat("anything"), 32856u);
}

TEST(GLViewFormatTest, Rgb565ViewWithMultisamplingRequestStillDraws) {
  hostkit::SystemLogCapture quiet;
  // Mesa's GLES 1.1 has no Apple multisampling: the view draws without it.
  auto view = EAGLView::viewWithFrame(CCRect(0, 0, 64, 32), kEAGLColorFormatRGB565, 0, false, nullptr, true, 4);
  ASSERT_NE(view, nullptr);
  // This view is made without the fixture, so the layout that creates its surface has to be
  // triggered by hand before anything is drawn.
  view->layoutIfNeeded();
  EXPECT_EQ(view->surfaceSize().width, 64);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  view->swapBuffers();
  EXPECT_EQ(hostkit::CaptureSink::shared().lastFrame().pixel(3, 3), (Rgba{255, 0, 0, 255}));
  // The sink is shared, so the frame captured here must not remain for later tests.
  hostkit::CaptureSink::shared().resetForTests();
}

// Reads the current matrix of a mode after loading identity and calling `apply`.
template <typename Apply>
std::array<GLfloat, 16> matrixAfter(GLenum mode, GLenum query, Apply apply) {
  // `mode` and `query` must name the same matrix stack. Push and pop keep the caller's matrix
  // intact, so the result is read before the pop; the mode ends as GL_MODELVIEW whatever it was
  // before.
  glMatrixMode(mode);
  glPushMatrix();
  glLoadIdentity();
  apply();
  std::array<GLfloat, 16> m{};
  glGetFloatv(query, m.data());
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return m;
}

TEST(GluTest, PerspectiveAndLookAtMatchHandComputedMatrices) {
  auto context = hostkit::GLContext::create();
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(hostkit::GLContext::setCurrent(context.get()));
  // fovy 90, aspect 2, near 1, far 3: ymax 1, xmax 2.
  auto p = matrixAfter(GL_PROJECTION, GL_PROJECTION_MATRIX, [] { gluPerspective(90, 2, 1, 3); });
  // Stored column by column: near / xmax = 1 / 2 = 0.5, near / ymax = 1, -(3 + 1) / (3 - 1) = -2
  // and -2 * 3 * 1 / (3 - 1) = -3.
  const std::array<GLfloat, 16> expectedP = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(p[i], expectedP[i], 1e-5) << i;

  // Eye on +x looking at the origin, y up: world x becomes view +z.
  auto m = matrixAfter(GL_MODELVIEW, GL_MODELVIEW_MATRIX, [] { gluLookAt(5, 0, 0, 0, 0, 0, 0, 1, 0); });
  // Also by columns: world z becomes view -x, and the last column moves the origin to z = -5, five
  // units in front of the eye.
  const std::array<GLfloat, 16> expectedM = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -5, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expectedM[i], 1e-5) << i;

  // An eye on the centre leaves the direction unnormalised (zero) rather than NaN.
  auto degenerate = matrixAfter(GL_MODELVIEW, GL_MODELVIEW_MATRIX, [] { gluLookAt(1, 1, 1, 1, 1, 1, 0, 1, 0); });
  for (GLfloat v : degenerate) EXPECT_FALSE(std::isnan(v));
  // Released before `context` is destroyed at the end of the test.
  hostkit::GLContext::setCurrent(nullptr);
}

}  // namespace
}  // namespace testsupport
