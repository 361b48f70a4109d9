/*
 * Exercises scrollers that ask for their elements as they are needed: flings, spring-back, paging,
 * element requests, bounds and click handling. The fixture installs a script engine that records
 * the scroller's callbacks and can answer a request by inserting a node. Motion tests feed a
 * synthetic drag straight into the touch methods and then call update by hand in steps of 1/60 s,
 * so distances and step counts can be predicted. The last test sends touches through the GL view
 * instead. Class-wide scroller defaults are shared between tests, so the fixture resets them on
 * both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/display/VLBaseNode.h"
#include "framework/display/ui/VLScrollerWithDelayInit.h"
#include "framework/eventmap/VLEvent.h"
#include "tests/framework/ui/ScrollerDrive.h"
#include "tests/framework/ui/WidgetStage.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

using namespace crane2d;
using namespace vortlane;

namespace {

constexpr double kFrame = 1.0 / 60;
// These two handles are how the engine tells a request from a hidden report, so a test must
// register its callbacks with the same numbers.
constexpr int kRequest = 5;
constexpr int kGone = 6;

// Answers element requests as a script would and records the reports.
class ElementEngine : public testsupport::RecordingScriptEngine {
 public:
  bool executeVLScrollerElementCallback(VLScriptTargetID, int function, int index,
                                        VLScrollerWithDelayInit* scroller) override {
    // The index is recorded before the answer runs, so a request still counts when no answer is
    // set. Other handles are accepted and ignored.
    if (function == kRequest) {
      requested.push_back(index);
      if (answer) answer(scroller, index);
    } else if (function == kGone) {
      hidden.push_back(index);
    }
    return true;
  }
  std::function<void(VLScrollerWithDelayInit*, int)> answer;
  std::vector<int> requested;
  std::vector<int> hidden;
};

// The static type is CCNode, but the object is a VLBaseNode; the click test relies on that when it
// casts the child back.
CCNode* scrollBox(float w, float h) {
  CCNode* node = VLBaseNode::node();
  node->setContentSize(CCSize(w, h));
  return node;
}

// Counts the events of one type on a dispatcher.
class Counter : public CCObject {
 public:
  void onEvent(VLEvent* event) {
    ++count;
    // Events without an integer are counted but leave last untouched, so -1 means that no integer
    // has arrived.
    if (auto* withInt = dynamic_cast<VLEventInt*>(event)) last = withInt->intData;
  }
  int count = 0;
  int last = -1;
};

class OnDemandScrollers : public WidgetStage {
 protected:
  void SetUp() override {
    WidgetStage::SetUp();
    // A test may change the static defaults, so they are reset here and again in TearDown, keeping
    // the outcome independent of test order.
    VLScrollerWithDelayInit::resetForTests();
    engine = new ElementEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    // Gives up the reference from new. The tests go on using the pointer, so the manager must hold
    // the engine until TearDown sets it to null.
    engine->release();
  }
  void TearDown() override {
    CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
    VLScrollerWithDelayInit::resetForTests();
    WidgetStage::TearDown();
  }
  // Steps the scroller's update until it rests; the number of steps taken.
  static int settle(VLScrollerWithDelayInit* scroller, int limit = 600) {
    // Returns 0 for a scroller already at rest. The limit of 600 steps is ten seconds of motion
    // and keeps a scroller that never rests from hanging the test.
    int steps = 0;
    while (scroller->getMotionState() != VLScrollerWithDelayInit::kIdle && steps < limit) {
      scroller->update(kFrame);
      ++steps;
    }
    return steps;
  }
  // A drag of `steps` moves of (dx, dy), then the release.
  static void drag(VLScrollerWithDelayInit* scroller, float dx, float dy, int steps, bool release = true) {
    // With steps at 0 this is a press and a lift without speed, which leaves only the scroller's
    // own return motion. With release false the finger stays down and the distance stays where the
    // moves put it.
    ScrollerDrive<VLScrollerWithDelayInit> finger(scroller);
    finger.press(100, 100);
    scroller->touchDown(finger.event(TOUCH_EVENT_DOWN));
    for (int i = 0; i < steps; ++i) scroller->touchMove(finger.moveBy(dx, dy, TOUCH_EVENT_MOVE_ROLL));
    if (release) scroller->touchUp(finger.event(TOUCH_EVENT_UP_ANYWAY));
  }

  ElementEngine* engine = nullptr;
};

TEST_F(OnDemandScrollers, AFlingIsCappedAndComesToRestAfterASecond) {
  VLScrollerWithDelayInit* scroller = VLScrollerWithDelayInit::node(1, 0, 0, 0, 100, 100, 1, 100, true);
  drag(scroller, -15, 0, 3);  // 900 points per second
  const float released = scroller->getScrollDistance();
  // Three moves of -15 add up to -45; the scroller follows the finger exactly.
  EXPECT_EQ(released, -45);
  EXPECT_EQ(scroller->getMotionState(), VLScrollerWithDelayInit::kFlying);
  scroller->update(kFrame);
  // The 900 is capped at 480, and one frame takes off 8. At that rate 480 / 8 = 60 frames bring it
  // to rest.
  EXPECT_NEAR(scroller->getSpeed(), -480 + 8, 0.01);
  // The 1 counts the update already made above.
  const int steps = 1 + settle(scroller);
  EXPECT_NEAR(steps, 60, 1);
  // Speed falls evenly from 480 to 0 within a second, so the mean is 240 and the fling covers
  // about 240 points.
  EXPECT_NEAR(scroller->getScrollDistance(), released - 240, 1);
}

TEST_F(OnDemandScrollers, SpringsBackAlongAnEaseOut) {
  VLScrollerWithDelayInit* scroller = VLScrollerWithDelayInit::node(1, 0, 0, 0, 100, 100, 1, 10, true);
  scroller->setVisibleRect(CCRect(0, 0, 300, 100), 0, 0, 0);
  // Ten moves of 10 pull the content 100 points past its start. The finger is not lifted, so
  // nothing springs back yet.
  drag(scroller, 10, 0, 10, false);
  drag(scroller, 0, 0, 0);  // pressed again and lifted without speed
  EXPECT_EQ(scroller->getScrollDistance(), 100);
  EXPECT_EQ(scroller->getMotionState(), VLScrollerWithDelayInit::kSpringBack);
  // Steps add up across the samples: 9, 18 and 36 frames. A return lasts 0.6 s, or 36 frames, and
  // the distance left is 100 * (1 - t)^2: at t = 0.25 that is 56.25, at 0.5 it is 25, and at 1 it
  // is 0.
  for (const auto& sample : std::vector<std::pair<int, float>>{{9, 56.25f}, {9, 25}, {18, 0}}) {
    for (int i = 0; i < sample.first; ++i) scroller->update(kFrame);
    EXPECT_NEAR(scroller->getScrollDistance(), sample.second, 0.5);
  }
  settle(scroller);
  EXPECT_EQ(scroller->getScrollDistance(), 0);

  // A fling towards the start stops within the 80-point margin, then comes back.
  drag(scroller, 20, 0, 3);
  float furthest = 0;
  for (int i = 0; i < 200 && scroller->getMotionState() != VLScrollerWithDelayInit::kIdle; ++i) {
    scroller->update(kFrame);
    furthest = std::max(furthest, scroller->getScrollDistance());
  }
  // The drag alone reaches 60, so a larger value proves that the fling carried on after the
  // release.
  EXPECT_GT(furthest, 60);
  EXPECT_LE(furthest, 80);
  EXPECT_EQ(scroller->getScrollDistance(), 0);
  // With the last argument true the margin is allowed and 500 becomes 80. With false the limit is
  // the content's end: ten slots of 100 less the 300 in view gives -700.
  EXPECT_EQ(scroller->getScrollDistanceInBound(500, false, true), 80);
  EXPECT_EQ(scroller->getScrollDistanceInBound(-5000, false, false), -700);
}

TEST_F(OnDemandScrollers, PagerSnapsSprintsAndReportsTheIndex) {
  VLHorPageScroller* pager = VLHorPageScroller::node(0, 3);
  pager->setVisibleRect(CCRect(0, 0, 200, 100), 0, 0, 0);
  for (int i = 0; i < 3; ++i) pager->insertElement(scrollBox(200, 100), i, false);
  Counter changes;
  pager->getEventDispatcher()->addEventListener(EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE, &changes,
                                                vlevent_selector(Counter::onEvent), 0, 0);
  EXPECT_EQ(pager->getScrollIndex(), 0);
  // The cases run in order on one pager, each starting on the page where the previous one ended.
  // Pages are 200 wide, so 80 moves of -1 make 40 %. The swipe covers only 20 points, 10 % of a
  // page, so its speed decides and not its distance.
  const struct {
    const char* name;
    float step;
    int moves;
    int index;
  } cases[] = {
      {"a slow drag of 40 % snaps back", -1, 80, 0},
      {"a slow drag of 60 % snaps on", -1, 120, 1},
      {"a swipe sprints to the next page", -5, 4, 2},
      {"a slow drag back of 30 % snaps back", 1, 60, 2},
  };
  for (const auto& c : cases) {
    drag(pager, c.step, 0, c.moves);
    const int steps = settle(pager);
    EXPECT_EQ(pager->getScrollIndex(), c.index) << c.name;
    EXPECT_EQ(pager->getScrollDistance(), -200.0f * c.index) << c.name;
    // Only the swipe has this step; 0.2 s at 60 frames a second is 12 steps.
    if (c.step == -5) {
      EXPECT_NEAR(steps, 12, 1) << c.name << ": 0.2 s";
    }
  }
  // Only the moves from 0 to 1 and from 1 to 2 are reported. The two drags that snap back raise no
  // event.
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(changes.last, 2);
  // Three pages have indexes 0 to 2, so 3 is refused and neither index nor distance moves.
  EXPECT_FALSE(pager->setToScrollIndex(3, false, false));
  EXPECT_EQ(pager->getScrollIndex(), 2);
  EXPECT_EQ(pager->getScrollDistance(), -400);
  // The counter lives on the stack, so it must leave the dispatcher before it goes out of scope.
  pager->getEventDispatcher()->removeEventListener(EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE, &changes,
                                                   vlevent_selector(Counter::onEvent), 0);
}

TEST_F(OnDemandScrollers, RequestsOneSlotPerCheckAndReportsHiddenOnes) {
  VLScrollerWithDelayInit* list = VLScrollerWithDelayInit::node(2, 0, 0, 0, 100, 20, 1, 100, false);
  list->setVisibleRect(CCRect(0, 0, 100, 100), 0, 0, 0);
  list->setLuaRequestElementCallback(1000, kRequest);
  list->setLuaElementInVisibleNotifyCallback(1000, kGone);
  engine->answer = [](VLScrollerWithDelayInit* s, int index) { s->insertElement(scrollBox(100, 20), index, false); };
  // Each check asks for one slot at most, and an answered slot is not asked for again. Five slots
  // of 20 fill the height of 100 and one more is fetched past the edge, so the last two of the
  // eight checks find nothing to request.
  for (int i = 0; i < 8; ++i) list->checkAndRequestElements(true);
  EXPECT_EQ(engine->requested, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Slots run downwards from the top: 100 - 20 = 80.
  EXPECT_EQ(list->getActualElement(0)->getPosition().y, 80);

  engine->requested.clear();
  ASSERT_TRUE(list->setToScrollIndex(50, false, true));
  // A vertical list scrolls towards positive distances: 50 slots of 20 make 1000.
  EXPECT_EQ(list->getScrollDistance(), 1000);
  // One check: the first empty slot of the new window only.
  EXPECT_EQ(engine->requested, (std::vector<int>{49}));
  EXPECT_EQ(engine->hidden, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(list->getActualElement(3)->getIsVisible());
  for (int i = 0; i < 10; ++i) list->checkAndRequestElements(false);
  // The window reaches one slot before and one past the visible five, 49 to 55. Slot 49 came from
  // the jump, and the ten checks add the other six.
  EXPECT_EQ(engine->requested, (std::vector<int>{49, 50, 51, 52, 53, 54, 55}));
  // Slot 0 sits at 80 when unscrolled, so slot 52 is at 80 - 52 * 20 + 1000 = 40.
  EXPECT_EQ(list->getActualElement(52)->getPosition().y, 40);

  // Kept as specified: a reset shows the window's start to the last slot and slot 0 to its end.
  list->resetNeedVisibleStatus();
  EXPECT_TRUE(list->getActualElement(3)->getIsVisible());
  // The last of 100 slots is 99, so 100 is refused and the distance stays.
  EXPECT_FALSE(list->setToScrollIndex(100, false, false));
  EXPECT_EQ(list->getScrollDistance(), 1000);
}

TEST_F(OnDemandScrollers, WithoutACallbackTheRequestIsAnEvent) {
  VLVerSingleColScroller* list = VLVerSingleColScroller::node(0, 10);
  list->setDefaultElementWidth(50);
  list->setDefaultElementHeight(50);
  list->setVisibleRect(CCRect(0, 0, 50, 100), 0, 0, 1);
  Counter requests;
  list->getEventDispatcher()->addEventListener(EVT_SCROLLER_DELAY_INIT_REQUIRE_ELEMENT, &requests,
                                               vlevent_selector(Counter::onEvent), 0, 0);
  // The event carries the slot index. Nothing answers it here, and a single check raises a single
  // event.
  list->checkAndRequestElements(true);
  EXPECT_EQ(requests.count, 1);
  EXPECT_EQ(requests.last, 0);
  list->getEventDispatcher()->removeEventListener(EVT_SCROLLER_DELAY_INIT_REQUIRE_ELEMENT, &requests,
                                                  vlevent_selector(Counter::onEvent), 0);
}

TEST_F(OnDemandScrollers, MendedEdges) {
  VLHorSingleRowScroller* row = VLHorSingleRowScroller::node(0, 3);
  row->insertElement(scrollBox(50, 10), 0, false);
  row->insertElement(scrollBox(100, 10), 1, false);
  row->insertElement(scrollBox(150, 10), 2, false);
  row->setDefaultElementWidth(0);
  row->setVisibleRect(CCRect(0, 0, 100, 10), 0, 0, 0);
  // Without a default size the cells are searched (cells at 0, 50 and 150).
  EXPECT_EQ(row->getNextIndexWithFavFavAndAtFixedIndex(-60, 0.5f), 1);
  EXPECT_EQ(row->getNextIndexWithFavFavAndAtFixedIndex(-140, 0.5f), 2);
  EXPECT_EQ(row->getNextIndexWithFavFavAndAtFixedIndex(-140, -1), 1);
  EXPECT_EQ(row->getNextIndexWithFavFavAndAtFixedIndex(INFINITY, 0.5f), 0);
  // No infinite or NaN distance reaches a node.
  EXPECT_FALSE(row->setScrollDistance(NAN));
  EXPECT_FALSE(row->setScrollDistance(-INFINITY));
  EXPECT_EQ(row->getScrollDistance(), 0);
  // Durations of 0 place at once.
  row->setSprintDuration(0);
  EXPECT_TRUE(row->setToScrollIndex(2, true, false));
  EXPECT_EQ(row->getScrollDistance(), -150);
  EXPECT_EQ(row->getMotionState(), VLScrollerWithDelayInit::kIdle);
  row->setReturnDuration(0);
  // Puts the row 40 points past its start; the press and lift that follow trigger the return,
  // which lands at 0 at once.
  row->setScrollDistance(40);
  drag(row, 0, 0, 0);
  EXPECT_EQ(row->getScrollDistance(), 0);
  EXPECT_EQ(row->getMotionState(), VLScrollerWithDelayInit::kIdle);
  // A press stops any motion; a release without a press does nothing.
  row->touchUp(nullptr);
  row->touchMove(nullptr);
  EXPECT_EQ(row->getScrollDistance(), 0);
}

TEST_F(OnDemandScrollers, ClassDefaultsApplyToScrollersMadeAfterwards) {
  VLScrollerWithDelayInit* before = VLScrollerWithDelayInit::node(1, 0, 0, 0, 10, 10, 1, 1, false);
  // A scroller takes these values when it is made, so the earlier one keeps 0.6 and 480.
  VLScrollerWithDelayInit::defaultReturnDuration = 1.1f;
  VLScrollerWithDelayInit::maxSpeedDefault = 100;
  VLScrollerWithDelayInit* after = VLScrollerWithDelayInit::node(1, 0, 0, 0, 10, 10, 1, 1, false);
  // Widened to double, 1.1f is about 1.10000002, so comparing with the literal 1.1 would fail.
  EXPECT_EQ(after->getReturnDuration(), static_cast<double>(1.1f));
  EXPECT_EQ(before->getReturnDuration(), static_cast<double>(0.6f));
  EXPECT_EQ(after->getAllowMaxMoveSpeed(), 100);
  EXPECT_EQ(before->getAllowMaxMoveSpeed(), 480);
}

// Through the GL view: a 9-point drag leaves the child its click, a 10-point one does not.
TEST_F(OnDemandScrollers, TenPointsMakeADragAndTakeTheChildsClick) {
  for (float travel : {9.0f, 10.0f}) {
    VLScrollerWithDelayInit* row = VLScrollerWithDelayInit::node(1, 0, 0, 0, 100, 100, 1, 3, true);
    row->setVisibleRect(CCRect(0, 0, 300, 100), 0, 0, 0);
    row->setPosition(CCPoint(50, 50));
    scene->addChild(row);
    CCNode* child = scrollBox(100, 100);
    row->insertElement(child, 0, true);
    Counter clicks;
    VLBaseNode* target = static_cast<VLBaseNode*>(child);
    target->getEventDispatcher()->addEventListener(TOUCH_EVENT_CLICK, &clicks, vlevent_selector(Counter::onEvent), 0,
                                                   0);
    down(100, 100);
    // This move has no travel, so the whole distance arrives in the next one.
    moveTo(100, 100);
    moveTo(100 - travel, 100);
    up(100 - travel, 100);
    EXPECT_EQ(clicks.count, travel < 10 ? 1 : 0) << travel;
    // Once it is a drag, the full 10 points count, including those below the threshold. Three
    // slots of 100 exactly fill the 300 in view, so -10 is already past the end; it is read before
    // a frame can bring it back.
    EXPECT_EQ(row->getScrollDistance(), travel < 10 ? 0 : -travel) << travel;
    EXPECT_TRUE(row->getIsTouchChildren());
    target->getEventDispatcher()->removeEventListener(TOUCH_EVENT_CLICK, &clicks, vlevent_selector(Counter::onEvent),
                                                      0);
    // Takes the row off the scene so that the next pass touches only its own scroller.
    row->removeFromParentAndCleanup(true);
  }
}

}  // namespace
