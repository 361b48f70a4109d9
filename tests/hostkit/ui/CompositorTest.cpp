// The kit drawn over presented GL frames, read back from the capture sink.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/views/HostingView.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/LayerTarget.h"

using namespace hostkit;

namespace testsupport {
namespace {

using KitRgba = std::array<std::uint8_t, 4>;

// A 320 x 480 GL frame (the default screen) cleared blue, presented like
// the GL view presents it.
class CompositorTest : public ::testing::Test {
 protected:
  // The context has to be current before the target is made, since the target creates GL objects
  // in it. The sink is shared by the process and is reset so that no frame of an earlier test is
  // read by mistake.
  void SetUp() override {
    std::string error;
    context_ = GLContext::create(nullptr, &error);
    ASSERT_NE(context_, nullptr) << error;
    ASSERT_TRUE(GLContext::setCurrent(context_.get()));
    GLDrawable layer;
    layer.setBounds(320, 480);
    target_ = std::make_unique<LayerTarget>(*context_, layer);
    ASSERT_TRUE(target_->isStored());
    glViewport(0, 0, 320, 480);
    CaptureSink::shared().resetForTests();
    window_ = std::make_shared<Window>(Rect{0, 0, 320, 480});
  }
  // Taken down in reverse: the target's GL objects belong to the context, so the context goes
  // last.
  void TearDown() override {
    window_.reset();
    CaptureSink::shared().resetForTests();
    target_.reset();
    context_.reset();
  }

  // Clears the target to blue as the game's picture, binds its renderbuffer, which is the one
  // presented, and returns what the sink captured. The result refers to the shared sink, so read
  // it before presenting again.
  const Frame& present() {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    oes().bindRenderbuffer(GL_RENDERBUFFER_OES, target_->renderbuffer());
    EXPECT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER_OES));
    return CaptureSink::shared().lastFrame();
  }

  // The view joins the fixture's window but shows in a frame only once that window is made
  // visible.
  std::shared_ptr<View> addView(const Rect& frame, const Color& color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    window_->addSubview(view);
    return view;
  }

  // Declared first so that it is destroyed last, after the target that uses it.
  std::unique_ptr<GLContext> context_;
  std::unique_ptr<LayerTarget> target_;
  std::shared_ptr<Window> window_;
};

constexpr KitRgba kBlue{0, 0, 255, 255};
constexpr KitRgba kRed{255, 0, 0, 255};

TEST_F(CompositorTest, ShownWindowDrawsOverTheGLFrameAndLeavesGLStateAlone) {
  addView(Rect{10, 20, 50, 40}, Color{1, 0, 0, 1});
  window_->makeKeyAndVisible();
  // Unusual state is set on purpose: a compositor that left its own scissor or blend settings
  // behind would be noticed after the frame.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 320, 480);
  glBlendFunc(GL_SRC_ALPHA, GL_ZERO);
  const Frame& frame = present();
  // The view covers x from 10 to 60 and y from 20 to 60. The samples lie just inside two opposite
  // corners and then just past the right and lower edges.
  EXPECT_EQ(frame.pixel(12, 22), kRed);
  EXPECT_EQ(frame.pixel(58, 58), kRed);
  EXPECT_EQ(frame.pixel(61, 30), kBlue) << "right of the view";
  EXPECT_EQ(frame.pixel(30, 61), kBlue) << "below the view";
  EXPECT_EQ(frame.pixel(5, 5), kBlue);

  // Blending and texturing were off before the present and have to be off after it, while the
  // scissor test, the blend factors, the framebuffer and the current context must be as the test
  // left them.
  GLint bound = 0, source = 0, destination = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(static_cast<GLuint>(bound), target_->framebuffer());
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ZERO);
  EXPECT_EQ(GLContext::current(), context_.get());
}

TEST_F(CompositorTest, HiddenOrUnshownWindowsLeaveTheFrameAsGLDrewIt) {
  addView(Rect{0, 0, 320, 480}, Color{1, 0, 0, 1});
  // Adding views is not enough; the window itself has to be shown before the frame changes.
  EXPECT_EQ(present().pixel(100, 100), kBlue) << "never shown";
  window_->makeKeyAndVisible();
  EXPECT_EQ(present().pixel(100, 100), kRed);
  window_->setHidden(true);
  EXPECT_EQ(present().pixel(100, 100), kBlue) << "hidden";
}

TEST_F(CompositorTest, TranslucentKitBlendsOverTheReadFrameAndTheRenderbufferKeepsTheGameAlone) {
  // Black at half alpha over blue 255 gives 127.5, so the blue may round either way. The captured
  // frame itself stays opaque.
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

// Drawing the kit costs time, so it is skipped while the sink keeps no frame. The draw count shows
// this even when the kit changes between two presents.
TEST_F(CompositorTest, AFrameNoOneReadsNeverDrawsTheKit) {
  const auto view = addView(Rect{0, 0, 320, 480}, Color{1, 0, 0, 1});
  window_->makeKeyAndVisible();
  CaptureSink::shared().setKeepLastFrame(false);
  const std::uint64_t draws = Compositor::shared().drawCount();
  present();
  view->setBackgroundColor(Color{0, 1, 0, 1});
  present();
  EXPECT_EQ(Compositor::shared().drawCount(), draws);
  // Puts back the shared setting and shows that the change made while nobody was reading was not
  // lost: the view comes out green, not red.
  CaptureSink::shared().setKeepLastFrame(true);
  EXPECT_EQ(present().pixel(100, 100), (KitRgba{0, 255, 0, 255})) << "the latest kit when read again";
}

// One device and the way it is held, with the places where the GL frame and a kit square should
// appear. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct ShownScreen {
  const char* name;
  const char* device;
  InterfaceOrientation turned;
  Rect host;          // where the GL view is shown, in screen points
  Rect kit;           // a red kit square, in screen points
  int width, height;  // the captured frame, pixels
};

class ScreenShowing : public CompositorTest, public ::testing::WithParamInterface<ShownScreen> {
 protected:
  // These three are shared by the process and would change the screen for later tests. The base
  // teardown has to be called by hand, as this override replaces it.
  void TearDown() override {
    Compositor::shared().setFrameHost({});
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    Device::shared().usePreset(Device::kDefaultClass);
    CompositorTest::TearDown();
  }
};

// The 320 x 480 GL frame as the device's screen shows it: on the tablet
// scaled evenly into its host's frame on a picture of the screen, black
// around it, the kit drawn evenly over the whole screen; on the phone as it is.
TEST_P(ScreenShowing, TheGLFrameStandsInItsHostAndTheKitIsDrawnEvenlyAcrossTheScreen) {
  const ShownScreen& c = GetParam();
  Device::shared().usePreset(c.device);
  Application::shared().setStatusBarOrientation(c.turned);
  const DeviceFacts& facts = Device::shared().facts();
  // The facts give the upright screen, so width and height change places when the device is
  // turned.
  const bool upright = c.turned == InterfaceOrientation::Portrait;
  const Size screen =
      upright ? Size{facts.screenWidth, facts.screenHeight} : Size{facts.screenHeight, facts.screenWidth};
  const Rect& h = c.host;
  // A window of the device's own size is used here; the fixture's window is 320 x 480 and stays
  // unshown.
  auto root = std::make_shared<Window>(Rect{0, 0, screen.width, screen.height});
  auto host = std::make_shared<HostingView>(h, nullptr);
  root->addSubview(host);
  auto square = std::make_shared<View>(c.kit);
  square->setBackgroundColor(Color{1, 0, 0, 1});
  root->addSubview(square);
  root->makeKeyAndVisible();
  Compositor::shared().setFrameHost(host);

  const Frame& frame = present();
  ASSERT_EQ(frame.width, c.width);
  ASSERT_EQ(frame.height, c.height);
  // Pixels for each screen point: 2048 / 1024 = 2 on the retina tablet and 1 in the other cases.
  // The samples below are given in points and scaled by it.
  const double perPoint = frame.height / screen.height;
  auto at = [&frame, perPoint](double x, double y) {
    return frame.pixel(static_cast<int>(x * perPoint), static_cast<int>(y * perPoint));
  };
  // The 320 x 480 frame keeps its shape, scaled from the host's corner.
  const double fit = std::min(h.width / 320, h.height / 480);
  // The smaller ratio is used so that the frame fits both ways. Turned, the host is 576 x 768: the
  // ratios are 1.8 and 1.6, and the frame takes 512 x 768, which leaves 64 points of the host
  // black.
  const double placedWidth = 320 * fit, placedHeight = 480 * fit;
  const KitRgba black{0, 0, 0, 255};
  EXPECT_EQ(at(h.x + 2, h.y + 2), kBlue) << "the GL frame from its host's corner";
  EXPECT_EQ(at(h.x + placedWidth - 2, h.y + placedHeight - 2), kBlue) << "to its far corner";
  if (placedWidth + 2 < h.width) {
    EXPECT_EQ(at(h.x + placedWidth + 2, h.y + 2), black) << "black where the host is wider";
  }
  // A host at the left edge has nothing beside it to sample.
  if (h.x > 0) {
    EXPECT_EQ(at(h.x - 2, h.y + 2), black) << "black beside the host";
  }
  const Rect& k = c.kit;
  // On the tablets the square lies to the right of the placed GL frame, where the picture is
  // black. Red there shows that the kit is drawn over the whole screen and not scaled into the
  // host. The samples past its right and lower edges would be red if it were stretched.
  EXPECT_EQ(at(k.x + 1, k.y + 1), kRed);
  EXPECT_EQ(at(k.x + k.width - 1, k.y + k.height - 1), kRed) << "as many points down as across";
  EXPECT_NE(at(k.x + k.width + 2, k.y + k.height / 2), kRed);
  EXPECT_NE(at(k.x + k.width / 2, k.y + k.height + 2), kRed);
}

// The tablets expect a capture of the screen's own pixel size, larger than the 320 x 480 GL frame;
// the phone expects the frame's size unchanged.
INSTANTIATE_TEST_SUITE_P(
    Devices, ScreenShowing,
    ::testing::Values(
        ShownScreen{
            "TabletUpright", "ipad", InterfaceOrientation::Portrait, {0, 0, 768, 1024}, {700, 100, 40, 40}, 768, 1024},
        ShownScreen{"TabletTurned",
                    "ipad",
                    InterfaceOrientation::LandscapeRight,
                    {224, 0, 576, 768},
                    {960, 20, 40, 40},
                    1024,
                    768},
        ShownScreen{"RetinaTablet",
                    "ipad-retina",
                    InterfaceOrientation::Portrait,
                    {0, 0, 768, 1024},
                    {700, 100, 40, 40},
                    1536,
                    2048},
        // The phone's frame is its screen: nothing is placed, the kit drawn at the frame's size.
        ShownScreen{
            "Phone", "iphone-retina", InterfaceOrientation::Portrait, {0, 0, 320, 480}, {270, 100, 40, 40}, 320, 480}),
    [](const ::testing::TestParamInfo<ShownScreen>& info) { return std::string(info.param.name); });

TEST_F(CompositorTest, APhoneFrameIsNeitherPlacedNorCopied) {
  // The host covers the whole 320 x 480 screen, so a frame of the same shape needs no placing,
  // whatever its pixel count: 640 x 960 is still 2 to 3. A frame of 320 x 568 is not, and would be
  // distorted.
  auto host = std::make_shared<HostingView>(Rect{0, 0, 320, 480}, nullptr);
  window_->addSubview(host);
  window_->makeKeyAndVisible();
  Compositor::shared().setFrameHost(host);
  EXPECT_FALSE(Compositor::shared().showing(320, 480).placement);
  EXPECT_FALSE(Compositor::shared().showing(640, 960).placement) << "the screen's shape at twice the points";
  EXPECT_TRUE(Compositor::shared().showing(320, 568).placement) << "a frame of another shape";
  // The frame now fits the screen again, but the host leaves the top 40 points free, which alone
  // is enough to call for placing.
  host->setFrame(Rect{0, 40, 320, 440});
  EXPECT_TRUE(Compositor::shared().showing(320, 480).placement) << "a host that leaves part of the screen";
  // The compositor is shared, so the host is let go before the next test.
  Compositor::shared().setFrameHost({});
}

}  // namespace
}  // namespace testsupport
