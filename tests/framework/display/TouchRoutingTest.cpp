/*
 * Sends finger events through the touch driver into a live scene and checks which nodes hear which
 * touch events, and in what order. The fixture builds a panel P with the siblings A and B and puts
 * a Recorder on each node; all recorders write to one log, which the tests compare with an
 * expected sequence. Events go from a node up to its ancestors. UP and the roll events follow the
 * node under the finger, while MOVE, UP_ANYWAY and CLICK stay with the node that was pressed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "framework/display/VLBaseNode.h"
#include "framework/display/VLTouchDelegate.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/display/VLTouchable.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "hostkit/app/Clock.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/support/crane2d/SharedGLView.h"

using namespace crane2d;
using namespace vortlane;

namespace {

// Turns GL's upward y into the view's downward y: 20 becomes 300.
constexpr float kViewHeight = 320;

std::string typeName(int type) {
  const std::map<int, std::string> names = {
      {TOUCH_EVENT_DOWN, "DOWN"},
      {TOUCH_EVENT_UP, "UP"},
      {TOUCH_EVENT_UP_ANYWAY, "UP_ANYWAY"},
      {TOUCH_EVENT_CLICK, "CLICK"},
      {TOUCH_EVENT_CLICK_ACCURATE, "CLICK_ACCURATE"},
      {TOUCH_EVENT_MOVE, "MOVE"},
      {TOUCH_EVENT_MOVE_SENSITIVE, "MOVE_SENSITIVE"},
      {TOUCH_EVENT_MOVE_ROLL, "MOVE_ROLL"},
      {TOUCH_EVENT_MOVE_ROLL_OUT, "MOVE_ROLL_OUT"},
      {TOUCH_EVENT_MOVE_ROLL_IN, "MOVE_ROLL_IN"},
  };
  auto found = names.find(type);
  // An unknown type shows up in the log as "?" and so fails the comparison visibly.
  return found == names.end() ? "?" : found->second;
}

// Shared by all recorders, since the order between nodes is what matters. Tests clear it part way
// to keep only the later events.
std::vector<std::string> g_log;

// Listens for every touch event on one node and logs "name:EVENT".
class Recorder : public CCObject {
 public:
  explicit Recorder(std::string name) : m_name(std::move(name)) {}
  void onEvent(VLEvent* event) {
    g_log.push_back(m_name + ":" + typeName(event->eventType));
    // Logged before stopping, so the node that stops the event still appears.
    if (event->eventType == stopOn) event->stopstopPropagation();
  }
  std::string m_name;
  int stopOn = 0;
};

class TouchRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    driver.emplace(*EAGLView::sharedEGLView());
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    // Drops delegates left by earlier tests, so that only this scene answers touches.
    CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    g_log.clear();
    scene = CCScene::node();
    VLTouchDelegate* layer = VLTouchDelegate::instance();
    layer->setIsTouchEnable(false);  // window-sized: let misses fall to the scene
    scene->addChild(layer);
    panel = make("P", scene, 0, 0, 200, 200);
    a = make("A", panel, 10, 10, 50, 50);
    b = make("B", panel, 100, 10, 50, 50);
    CCDirector::sharedDirector()->runWithScene(scene);
    // The scene must be running before the first touch; the director takes it up in this pass.
    frame();
  }
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    // SetUp adds this shared instance to a new scene each time, so it has to leave the old one
    // first.
    VLTouchDelegate::instance()->removeFromParentAndCleanup(true);
    director->replaceScene(CCScene::node());
    // Lets the director switch to the empty scene before the recorders are released.
    frame();
    for (Recorder* recorder : recorders) recorder->release();
    CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    CCPoolManager::getInstance()->pop();
  }
  void frame() {
    hostkit::Clock::shared().stepRefreshes(1);
    CCDirector::sharedDirector()->mainLoop();
  }
  // Positions are relative to the parent. A covers x 10 to 60 and B x 100 to 150, so the tests use
  // x 20 for A and x 110 for B.
  VLBaseNode* make(const std::string& name, CCNode* parent, float x, float y, float w, float h, int z = 0) {
    VLBaseNode* node = VLBaseNode::node();
    node->setPosition(CCPoint(x, y));
    node->setContentSize(CCSize(w, h));
    parent->addChild(node, z);
    auto* recorder = new Recorder(name);
    // Keeps the reference from new, which TearDown releases.
    recorders.push_back(recorder);
    recorderOf[node] = recorder;
    // Relies on the touch event types being consecutive numbers from DOWN to MOVE_ROLL_IN.
    for (int type = TOUCH_EVENT_DOWN; type <= TOUCH_EVENT_MOVE_ROLL_IN; ++type) {
      node->getEventDispatcher()->addEventListener(type, recorder, vlevent_selector(Recorder::onEvent), 0, 0);
    }
    return node;
  }
  // GL coordinates in, view coordinates to the driver.
  static std::vector<hostkit::Finger> at(float x, float y) { return {{0, x, kViewHeight - y}}; }
  void tap(float x, float y) {
    driver->began(at(x, y));
    driver->ended(at(x, y));
  }

  // Optional because the driver needs the GL view, which SetUp makes sure of first.
  std::optional<hostkit::TouchDriver> driver;
  CCScene* scene = nullptr;
  VLBaseNode* panel = nullptr;
  VLBaseNode* a = nullptr;
  VLBaseNode* b = nullptr;
  std::vector<Recorder*> recorders;
  // Lets a test find a node's recorder, for example to set stopOn.
  std::map<CCNode*, Recorder*> recorderOf;
};

using Log = std::vector<std::string>;

TEST_F(TouchRoutingTest, TapBubblesEveryPhaseFromTheHitNodeUp) {
  tap(20, 20);
  // Each phase climbs from A to P before the next one starts.
  EXPECT_EQ(g_log, (Log{"A:DOWN", "P:DOWN", "A:UP", "P:UP", "A:UP_ANYWAY", "P:UP_ANYWAY",
                        "A:CLICK_ACCURATE", "P:CLICK_ACCURATE", "A:CLICK", "P:CLICK"}));
}

TEST_F(TouchRoutingTest, MovingFromOneSiblingToAnotherRollsOutAndIn) {
  driver->began(at(20, 20));
  driver->moved(at(25, 20));  // first move: no roll events
  g_log.clear();
  driver->moved(at(110, 20));
  // Rolling out and in skips P, which is under both points. MOVE_SENSITIVE reaches only P, the one
  // pressed node still under the finger, MOVE_ROLL starts from B, now under it, and MOVE from A,
  // which was pressed.
  EXPECT_EQ(g_log, (Log{"A:MOVE_ROLL_OUT", "B:MOVE_ROLL_IN", "P:MOVE_SENSITIVE", "B:MOVE_ROLL",
                        "P:MOVE_ROLL", "A:MOVE", "P:MOVE"}));
  g_log.clear();
  driver->ended(at(110, 20));  // up outside A
  // B gets UP without ever having been pressed. A, left behind, gets UP_ANYWAY and CLICK but no
  // CLICK_ACCURATE, which goes only to P.
  EXPECT_EQ(g_log, (Log{"B:UP", "P:UP", "A:UP_ANYWAY", "P:UP_ANYWAY", "P:CLICK_ACCURATE", "A:CLICK",
                        "P:CLICK"}));
}

TEST_F(TouchRoutingTest, HitTestTable) {
  // Lies behind the panel and reaches beyond it, from -50 to 350 across and -50 to 250 up. So
  // (300, 240) hits N alone, while (180, 180) lies in both and must go to P.
  VLBaseNode* under = make("N", panel, -50, -50, 400, 300, -1);
  (void)under;
  // In the clipping case (110, 20) is inside B but outside the 60 by 60 box, so the panel and all
  // its children miss the touch. Switching A off or hiding it only hands the touch to P.
  const struct {
    const char* name;
    float x, y;
    std::function<void()> arrange;
    const char* hit;  // first node logged, or "" for the scene
  } cases[] = {
      {"child in front", 20, 20, nullptr, "A"},
      {"parent before its negative-z child", 180, 180, nullptr, "P"},
      {"negative-z child outside the parent", 300, 240, nullptr, "N"},
      {"panel refusing touches for children", 20, 20, [this] { panel->setIsTouchChildren(false); }, "P"},
      {"clipping parent hides a child outside it",
       110, 20, [this] { panel->setScissorRect(CCRect(0, 0, 60, 60)); }, ""},
      {"touch-off child passes to its parent", 20, 20, [this] { a->setIsTouchEnable(false); }, "P"},
      {"invisible child passes to its parent", 20, 20, [this] { a->setIsVisible(false); }, "P"},
  };
  for (const auto& c : cases) {
    // The cases share one tree, so whatever an earlier one changed is put back first.
    panel->setIsTouchChildren(true);
    panel->setHaveScissorRect(false);
    a->setIsTouchEnable(true);
    a->setIsVisible(true);
    if (c.arrange) c.arrange();
    g_log.clear();
    driver->began(at(c.x, c.y));
    driver->ended(at(c.x, c.y));
    // The first entry is the DOWN of the hit node; its ancestors come later.
    const std::string first = g_log.empty() ? "" : g_log.front();
    // A miss expects an empty log, not a bare ":DOWN".
    EXPECT_EQ(first, std::string(c.hit).empty() ? "" : std::string(c.hit) + ":DOWN") << c.name;
  }
}

TEST_F(TouchRoutingTest, StopOnDownKeepsItFromTheAncestorsOnly) {
  // Stopping covers that one event: P misses DOWN but still hears each later phase.
  recorderOf[a]->stopOn = TOUCH_EVENT_DOWN;
  tap(20, 20);
  EXPECT_EQ(g_log, (Log{"A:DOWN", "A:UP", "P:UP", "A:UP_ANYWAY", "P:UP_ANYWAY", "A:CLICK_ACCURATE",
                        "P:CLICK_ACCURATE", "A:CLICK", "P:CLICK"}));
}

TEST_F(TouchRoutingTest, RemovedNodeStillClicksATouchFlagOffNodeDoesNot) {
  driver->began(at(20, 20));
  a->removeFromParentAndCleanup(true);  // the touch's track keeps it alive
  g_log.clear();
  driver->ended(at(20, 20));
  // UP finds P, since A is no longer in the tree. A still gets UP_ANYWAY and CLICK, and P follows
  // it although A has no parent now, so the chain dates from the start of the touch.
  EXPECT_EQ(g_log, (Log{"P:UP", "A:UP_ANYWAY", "P:UP_ANYWAY", "P:CLICK_ACCURATE", "A:CLICK", "P:CLICK"}));

  driver->began(at(110, 20));
  // The flag is looked at again on delivery: B was pressed, yet it hears none of the closing
  // events, while P hears them all.
  b->setIsTouchEnable(false);
  g_log.clear();
  driver->ended(at(110, 20));
  EXPECT_EQ(g_log, (Log{"P:UP", "P:UP_ANYWAY", "P:CLICK_ACCURATE", "P:CLICK"}));
}

TEST_F(TouchRoutingTest, CancelledTouchSendsNothing) {
  driver->began(at(20, 20));
  g_log.clear();
  driver->cancelled(at(20, 20));
  // Not even UP_ANYWAY is sent, so a node cannot count on it to end every press.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(TouchRoutingTest, TouchEventKeepsItsOriginAndLocation) {
  // Listens on the panel while A is hit, to tell the two targets apart: the origin stays A, and
  // the node target is the panel now being called.
  struct Keeper : CCObject {
    void onEvent(VLEvent* event) {
      auto* touch = static_cast<VLTouchEvent*>(event);
      origin = touch->getPOriginTarget();
      current = touch->getNodeTarget();
      location = touch->getTouchLocation();
      local = touch->getTouchLocationLocal(touch->getNodeTarget());
      className = event->scriptClassName();
    }
    CCNode* origin = nullptr;
    CCNode* current = nullptr;
    CCPoint location, local;
    std::string className;
  } keeper;
  panel->getEventDispatcher()->addEventListener(TOUCH_EVENT_DOWN, &keeper, vlevent_selector(Keeper::onEvent), 0, 0);
  driver->began(at(20, 30));
  driver->ended(at(20, 30));
  // The keeper lives on the stack and the panel outlives it, so it must be removed before the test
  // returns.
  panel->getEventDispatcher()->removeEventListener(TOUCH_EVENT_DOWN, &keeper, vlevent_selector(Keeper::onEvent), 0);
  EXPECT_EQ(keeper.origin, a);
  EXPECT_EQ(keeper.current, panel);
  EXPECT_FLOAT_EQ(keeper.location.x, 20);
  // Went to the driver as view y 290 and comes back in GL coordinates as 30.
  EXPECT_FLOAT_EQ(keeper.location.y, 30);
  EXPECT_EQ(keeper.className, "VLTouchEvent");
}

}  // namespace
