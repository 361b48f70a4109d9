/*
 * Sends simulated fingers through the shared GL view and counts what reaches a delegate registered
 * with the shared dispatcher, checking that a finger beyond the tracked number costs the others
 * nothing. The dispatcher outlives the test, so its delegates are cleared before the run and again
 * at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

// Claims every touch and counts what it is told.
class Counter : public CCObject, public CCTouchDelegate {
 public:
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    ++began;
    return true;
  }
  void ccTouchMoved(CCTouch* touch, CCEvent*) override {
    ++moved;
    lastMove = touch->locationInView();
  }
  void ccTouchEnded(CCTouch*, CCEvent*) override { ++ended; }
  int began = 0;
  int moved = 0;
  int ended = 0;
  CCPoint lastMove;
};

// Ids run from 0 and x is 10 plus the id, so fingers(12, 150) holds the eleven tracked fingers and
// also id 11, the one refused.
std::vector<hostkit::Finger> fingers(int count, double y) {
  std::vector<hostkit::Finger> result;
  for (int i = 0; i < count; ++i) result.push_back({i, 10.0 + i, y});
  return result;
}

// The view tracks eleven fingers; a twelfth must not cost the others any event.
TEST(TouchFromView, TwelfthFingerDoesNotSwallowTheOtherFingersEvents) {
  ASSERT_TRUE(testsupport::ensureGLView());
  CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
  dispatcher->removeAllDelegates();
  auto* counter = new Counter();
  dispatcher->addTargetedDelegate(counter, 0, true);

  hostkit::TouchDriver driver(*EAGLView::sharedEGLView());
  driver.began(fingers(11, 100));
  driver.began({{11, 300, 300}});
  EXPECT_EQ(counter->began, 11);

  driver.moved(fingers(12, 150));
  EXPECT_EQ(counter->moved, 11);
  EXPECT_FLOAT_EQ(counter->lastMove.y, 150);

  driver.ended(fingers(12, 150));
  EXPECT_EQ(counter->ended, 11);

  // Every index is free again.
  driver.began({{20, 5, 5}});
  // A new id can only be claimed if the earlier ends gave their slots back: 11 + 1 = 12.
  EXPECT_EQ(counter->began, 12);
  driver.ended({{20, 5, 5}});

  dispatcher->removeAllDelegates();
  counter->release();
  testsupport::drainPool();
}

}  // namespace
