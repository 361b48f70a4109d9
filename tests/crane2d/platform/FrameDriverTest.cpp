// The director driven by the frame driver on the stepped clock.
#include <cmath>

#include "crane2d/platform/CCApplication.h"
#include "hostkit/app/Clock.h"
#include "tests/support/crane2d/GLViewFixture.h"

using namespace crane2d;

namespace testsupport {
namespace {

// Switches to the stepped clock before the base SetUp and back after the base TearDown, so the
// view lives entirely on stepped time. The animation is stopped first, so that no refresh drives
// the director while the view is being taken down.
class FrameDriverTest : public GLViewFixture {
 protected:
  void SetUp() override {
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    GLViewFixture::SetUp();
  }
  void TearDown() override {
    CCDirector::sharedDirector()->stopAnimation();
    GLViewFixture::TearDown();
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::RealTime);
  }
};

TEST_F(FrameDriverTest, EachRefreshRunsOneFrameOfOneSixtiethSecond) {
  CCDirector* director = CCDirector::sharedDirector();
  director->setAnimationInterval(1.0 / 60);
  director->startAnimation();
  ASSERT_EQ(hostkit::RunLoop::main().displayLinkCount(), 1u);
  // Both counters are compared with their values at this point, since setting up the view already
  // draws a frame.
  const unsigned int framesBefore = director->getFrames();
  const int capturedBefore = hostkit::CaptureSink::shared().frameCount();
  double total = 0;
  // Stepping one refresh at a time lets each delta be checked on its own; the sum then shows that
  // the small errors do not build up over 60 frames.
  for (int i = 0; i < 60; ++i) {
    hostkit::RunLoop::main().stepRefreshes(1);
    // Microsecond wall time: each delta is 1/60 s to the microsecond.
    EXPECT_NEAR(director->getDeltaTime(), 1.0 / 60, 1e-6) << i;
    total += director->getDeltaTime();
  }
  EXPECT_EQ(director->getFrames(), framesBefore + 60);
  EXPECT_EQ(hostkit::CaptureSink::shared().frameCount(), capturedBefore + 60);
  EXPECT_NEAR(total, 1.0, 1e-6);
}

TEST_F(FrameDriverTest, PausedDirectorDrawsEveryFifteenthRefresh) {
  CCDirector* director = CCDirector::sharedDirector();
  director->setAnimationInterval(1.0 / 60);
  director->startAnimation();
  director->pause();
  const unsigned int before = director->getFrames();
  hostkit::RunLoop::main().stepRefreshes(60);
  // While paused, one frame is drawn per 15 refreshes, so 60 refreshes give 60 / 15 = 4.
  EXPECT_EQ(director->getFrames(), before + 4);
  director->resume();
  // Resuming must replace or retune the slow link, not add a fast one beside it.
  EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 1u);
}

}  // namespace
}  // namespace testsupport
