// Key-frame animations: a delayed stretch, key frames over their shares of it.
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/KeyframeAnimation.h"
#include "hostkit/ui/views/View.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;
using testsupport::SteppedClock;

// A refresh is a sixtieth of a second under these tests, so 30 of them make the half second of
// delay.
void stepRefreshes(int refreshes) { RunLoop::main().stepRefreshes(refreshes); }

TEST(KeyframeAnimationTest, KeyFramesRunInTheirSharesAfterTheDelay) {
  SteppedClock clock;
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  int completions = 0;
  // Duration 1 after a delay of 0.5: the move takes the first half, from 0.5 to 1.0 seconds, and
  // the fade the second, from 1.0 to 1.5.
  KeyframeAnimation::animate(
      1, 0.5,
      [&] {
        KeyframeAnimation::addKeyframe(0, 0.5, [&] { view->setFrame(Rect{100, 0, 10, 10}); });
        KeyframeAnimation::addKeyframe(0.5, 0.5, [&] { view->setAlpha(0); });
      },
      [&] { ++completions; });
  EXPECT_EQ(view->frame().x, 100) << "the model takes the new value at once";
  EXPECT_EQ(view->alpha(), 0);
  stepRefreshes(30);
  EXPECT_EQ(view->presentedFrame().x, 0) << "nothing moves during the delay";
  // Now at 0.75 seconds, halfway through the move's share, while the fade's share has not begun.
  stepRefreshes(15);
  EXPECT_NEAR(view->presentedFrame().x, 50, 1e-6) << "linear over the first half";
  EXPECT_EQ(view->presentedAlpha(), 1);
  // Now at 1.25 seconds: the move is over and holds its end value, and the fade is halfway.
  stepRefreshes(30);
  EXPECT_EQ(view->presentedFrame().x, 100);
  EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-6);
  EXPECT_EQ(completions, 0);
  // 90 refreshes in all make 1.5 seconds, the end of the stretch.
  stepRefreshes(15);
  EXPECT_EQ(completions, 1) << "done at delay plus duration";
  EXPECT_EQ(view->presentedAlpha(), 0);
}

TEST(KeyframeAnimationTest, PlainChangesSpanTheStretchAndKeyFramesOutsideShowAtOnce) {
  SteppedClock clock;
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  // A change made without a key frame takes the full two seconds, so 60 refreshes bring the fade
  // to half.
  KeyframeAnimation::animate(2, 0, [&] { view->setAlpha(0); });
  stepRefreshes(60);
  EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-6);
  // Called outside an animate() block there is no stretch to take a share of, so the change
  // applies unanimated even though the fade is still running.
  KeyframeAnimation::addKeyframe(0, 1, [&] { view->setFrame(Rect{40, 0, 10, 10}); });
  EXPECT_EQ(view->presentedFrame().x, 40);
}

}  // namespace
