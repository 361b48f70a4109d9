// Platform touches through the GL view into engine touch slots.
#include <set>
#include <string>
#include <vector>

#include "crane2d/cocoa/CCSet.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/support/crane2d/GLViewFixture.h"

using namespace crane2d;

namespace testsupport {
namespace {

// One callback as seen by the delegate. slots holds each touch's x coordinate cut to an int, which
// equals the finger id when the finger was placed with at().
struct Dispatch {
  std::string phase;
  std::set<int> slots;  // the touch slots of the set, found through the view
};

// Delegate that adds one log entry per callback, so the size of log counts dispatches.
// lastLocations and lastPrevious describe the latest set only and share their indices.
class RecordingDelegate : public EGLTouchDelegate {
 public:
  std::vector<Dispatch> log;
  std::vector<CCPoint> lastLocations;
  std::vector<CCPoint> lastPrevious;

  void touchesBegan(CCSet* set, CCEvent* event) override { record("began", set, event); }
  void touchesMoved(CCSet* set, CCEvent* event) override { record("moved", set, event); }
  void touchesEnded(CCSet* set, CCEvent* event) override { record("ended", set, event); }
  void touchesCancelled(CCSet* set, CCEvent* event) override { record("cancelled", set, event); }

 private:
  void record(const char* phase, CCSet* set, CCEvent* event) {
    // The view passes no event object with its touches.
    EXPECT_EQ(event, nullptr);
    // The touches are reduced to plain values here, since their slots may be gone or reused by the
    // time a test looks. As slots is a std::set, the order of touches does not matter, but two
    // touches with the same whole x would merge.
    Dispatch d{phase, {}};
    lastLocations.clear();
    lastPrevious.clear();
    for (CCObject* object : *set) {
      auto* touch = static_cast<CCTouch*>(object);
      lastLocations.push_back(touch->locationInView());
      lastPrevious.push_back(touch->previousLocationInView());
      // Ended touches have left their slot: identify them by location.
      d.slots.insert(static_cast<int>(touch->locationInView().x));
    }
    log.push_back(d);
  }
};

class TouchMappingTest : public GLViewFixture {
 protected:
  // The base fixture runs first because the driver needs view_. The recorder then takes the place
  // of the normal touch dispatcher.
  void SetUp() override {
    GLViewFixture::SetUp();
    CCEGLView::sharedOpenGLView().setTouchDelegate(&recorder_);
    driver_ = std::make_unique<hostkit::TouchDriver>(*view_);
  }
  // The driver refers to view_, so it goes before the base fixture. The shared dispatcher is put
  // back so that the shared GL view does not keep a pointer to recorder_, which dies with this
  // test.
  void TearDown() override {
    driver_.reset();
    CCEGLView::sharedOpenGLView().setTouchDelegate(CCTouchDispatcher::sharedDispatcher());
    GLViewFixture::TearDown();
  }

  // Finds the index the view gave to a finger by looking up the driver's platform touch in the
  // view's map. Returns -1 for a finger the view does not track.
  int slotOf(int finger) const {
    const hostkit::Touch* touch = driver_->touch(finger);
    auto found = view_->touchesIntergerDict().find(touch);
    return found == view_->touchesIntergerDict().end() ? -1 : found->second;
  }
  // Fingers are placed at x = their id so dispatched sets can be read back.
  static hostkit::Finger at(int finger) { return {finger, static_cast<double>(finger), 100}; }

  RecordingDelegate recorder_;
  std::unique_ptr<hostkit::TouchDriver> driver_;
};

TEST_F(TouchMappingTest, LowestFreeIndexIsReused) {
  driver_->began({at(1)});
  EXPECT_EQ(slotOf(1), 0);
  driver_->ended({at(1)});
  EXPECT_EQ(view_->indexBitsUsed(), 0u);
  driver_->began({at(2)});
  EXPECT_EQ(slotOf(2), 0);
  driver_->began({at(3)});
  EXPECT_EQ(slotOf(3), 1);
  // Finger 3 still holds index 1, so the gap at 0 is filled before a new index is used. Both low
  // bits are then set, giving 0b11.
  driver_->ended({at(2)});
  driver_->began({at(4)});
  EXPECT_EQ(slotOf(4), 0);
  EXPECT_EQ(view_->indexBitsUsed(), 0b11u);
  driver_->cancelled({at(3), at(4)});
  EXPECT_EQ(view_->indexBitsUsed(), 0u);
  EXPECT_TRUE(view_->touchesIntergerDict().empty());
  ASSERT_EQ(recorder_.log.back().phase, "cancelled");
  // Both fingers were cancelled in one event, so they arrive in one set, although their indices
  // are already free.
  EXPECT_EQ(recorder_.log.back().slots, (std::set<int>{3, 4}));
}

TEST_F(TouchMappingTest, LocationsKeepTheirPreviousValue) {
  // Real coordinates are used here instead of at(), so this test reads the recorded points and not
  // slots.
  driver_->began({{1, 10, 20}});
  EXPECT_EQ(recorder_.lastLocations[0].x, 10);
  EXPECT_EQ(recorder_.lastPrevious[0].y, 0) << "previous of a fresh touch is (0, 0), then the first location";
  driver_->moved({{1, 15, 25}});
  EXPECT_EQ(recorder_.lastLocations[0].y, 25);
  EXPECT_EQ(recorder_.lastPrevious[0].x, 10);
  // While the finger is down, index 0 gives the live engine touch with its latest location.
  EXPECT_EQ(EAGLView::touchAtIndex(0)->locationInView().x, 15);
  driver_->ended({{1, 16, 26}});
  // The ended set still carries the touch with its last move as the previous location, although
  // index 0 is already empty. Indices 11 and -1 lie outside the table and give null as well.
  EXPECT_EQ(recorder_.lastPrevious[0].x, 15);
  EXPECT_EQ(EAGLView::touchAtIndex(0), nullptr);
  EXPECT_EQ(EAGLView::touchAtIndex(11), nullptr);
  EXPECT_EQ(EAGLView::touchAtIndex(-1), nullptr);
}

TEST_F(TouchMappingTest, IndexTableEdges) {
  // Asking for an unused index also claims it, which is why repeated calls count up from 0 and
  // then return -1 once all are taken.
  for (int i = 0; i < kMaxTouches; ++i) EXPECT_EQ(view_->getUnUsedIndex(), i);
  EXPECT_EQ(view_->getUnUsedIndex(), -1);
  // Indices outside the table leave the mask as it is: 0x7FF is eleven set bits, for indices 0 to
  // 10.
  view_->removeUsedIndexBit(11);
  view_->removeUsedIndexBit(-1);
  EXPECT_EQ(view_->indexBitsUsed(), 0x7FFu);
  view_->removeUsedIndexBit(5);
  EXPECT_EQ(view_->getUnUsedIndex(), 5);
  // These indices were claimed without any touch behind them, so no ended event would free them;
  // the mask is cleared by hand.
  view_->setIndexBitsUsed(0);
}

// Twelve fingers: the twelfth is not tracked, but the other fingers lose no
// event, whether they share an event with it or not.
TEST_F(TouchMappingTest, TwelfthFingerIsIgnoredWithoutLosingTheOthers) {
  std::vector<hostkit::Finger> eleven;
  for (int f = 0; f < kMaxTouches; ++f) eleven.push_back(at(f));
  // All eleven fingers begin in a single event and so give a single dispatch.
  driver_->began(eleven);
  ASSERT_EQ(recorder_.log.size(), 1u);
  EXPECT_EQ(recorder_.log[0].slots.size(), 11u);

  driver_->began({at(11)});
  EXPECT_EQ(recorder_.log.size(), 1u) << "nothing to report for the untracked finger alone";
  EXPECT_EQ(slotOf(11), -1);

  // The untracked finger sits between two tracked ones, so this fails if handling stops at the
  // first unknown touch.
  driver_->moved({at(3), at(11), at(4)});
  ASSERT_EQ(recorder_.log.size(), 2u);
  EXPECT_EQ(recorder_.log[1].phase, "moved");
  EXPECT_EQ(recorder_.log[1].slots, (std::set<int>{3, 4}));

  // The unknown finger comes first, and finger 0 must still be reported and its index released.
  driver_->ended({at(11), at(0)});
  ASSERT_EQ(recorder_.log.size(), 3u);
  EXPECT_EQ(recorder_.log[2].slots, std::set<int>{0});
  EXPECT_EQ(view_->indexBitsUsed() & 1u, 0u) << "finger 0's index is free again";

  driver_->began({at(12)});
  EXPECT_EQ(slotOf(12), 0);
}

TEST_F(TouchMappingTest, BeganWithMoreNewFingersThanFreeIndicesDispatchesThoseThatFit) {
  std::vector<hostkit::Finger> ten;
  for (int f = 0; f < 10; ++f) ten.push_back(at(f));
  // Indices 0 to 9 are now taken. Of the two fingers that follow, the first gets index 10 and the
  // second gets none, yet the event is still dispatched for the first.
  driver_->began(ten);
  driver_->began({at(20), at(21)});
  ASSERT_EQ(recorder_.log.size(), 2u);
  EXPECT_EQ(recorder_.log[1].slots, std::set<int>{20});
  EXPECT_EQ(slotOf(20), 10);
  EXPECT_EQ(slotOf(21), -1);
}

TEST_F(TouchMappingTest, UnknownTouchesDispatchNothing) {
  // A second driver on the same view owns touches that the view has not seen begin, so its finger
  // 7 has no entry in the map.
  hostkit::TouchDriver other(*view_);
  other.moved({at(7)});
  other.ended({at(7)});
  other.cancelled({at(7)});
  EXPECT_TRUE(recorder_.log.empty());
}

TEST_F(TouchMappingTest, AMovedEventWithoutTouchesIsDispatchedAsAnEmptySet) {
  // Unlike an event whose touches are all unknown, an event that is empty from the start does
  // reach the delegate.
  driver_->moved({});
  ASSERT_EQ(recorder_.log.size(), 1u);
  EXPECT_EQ(recorder_.log[0].phase, "moved");
  EXPECT_TRUE(recorder_.log[0].slots.empty());
}

TEST_F(TouchMappingTest, NoDelegateMeansTouchesAreDroppedQuietly) {
  CCEGLView::sharedOpenGLView().setTouchDelegate(nullptr);
  driver_->began({at(1)});
  driver_->ended({at(1)});
  EXPECT_TRUE(recorder_.log.empty());
  // With no delegate set, a finger that comes and goes must still leave no index in use.
  EXPECT_EQ(view_->indexBitsUsed(), 0u);
}

}  // namespace
}  // namespace testsupport
