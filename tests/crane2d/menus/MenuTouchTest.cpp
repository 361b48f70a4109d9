/*
 * Checks which touches a menu claims and what its items go through, then how a new menu is set up
 * and how it lines up its items. A touch driver sends fingers through the view, so the whole path
 * from view to dispatcher to menu is exercised. Items log to one shared list, and a claiming
 * receiver registered behind the menu counts what the menu lets through. A test can therefore tell
 * a touch that was swallowed from one that was passed on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/menu_nodes/CCMenu.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/crane2d/menus/MenuTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::Log;
using testsupport::RecordingItem;

// Claims every touch it is offered, to show what the menu leaves through.
class Below : public CCObject, public CCTouchDelegate {
 public:
  // Counts offers of a new touch, so zero means that the menu swallowed it.
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    ++began;
    return true;
  }
  int began = 0;
};

// A running menu at the window's origin holding A (40 x 20 at (100, 100))
// and B (40 x 20 at (200, 100)), with a claiming receiver below it. Fingers
// are given in view points (origin top left, 320 high).
class MenuTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    dispatcher = CCTouchDispatcher::sharedDispatcher();
    dispatcher->removeAllDelegates();
    dispatcher->setDispatchEvents(true);
    // The fixture keeps its own reference next to the dispatcher's, so the counter can be read
    // until TearDown releases it.
    below = new Below();
    dispatcher->addTargetedDelegate(below, 0, true);
    a = RecordingItem::make("A", 40, 20, &log);
    b = RecordingItem::make("B", 40, 20, &log);
    menu = CCMenu::menuWithItems(a, b, nullptr);
    menu->retain();
    // A new menu sits near the window's centre. Moving it to the origin makes item positions equal
    // to window positions.
    menu->setPosition(CCPoint(0, 0));
    a->setPosition(CCPoint(100, 100));
    b->setPosition(CCPoint(200, 100));
    parent = CCNode::node();
    parent->retain();
    parent->addChild(menu);
    // Entering the parent brings the menu on stage, and that is when it registers for touches.
    parent->onEnter();
    driver = new hostkit::TouchDriver(*EAGLView::sharedEGLView());
  }
  void TearDown() override {
    // The driver goes first because it refers to the view and can still deliver to the nodes taken
    // down below.
    delete driver;
    if (parent->getIsRunning()) parent->onExit();
    parent->release();
    menu->release();
    dispatcher->removeAllDelegates();
    below->release();
    testsupport::drainPool();
  }
  // A point at GL (x, y).
  static hostkit::Finger at(double x, double y) { return {1, x, 320 - y}; }

  CCTouchDispatcher* dispatcher = nullptr;
  Below* below = nullptr;
  CCMenu* menu = nullptr;
  CCNode* parent = nullptr;
  RecordingItem* a = nullptr;
  RecordingItem* b = nullptr;
  hostkit::TouchDriver* driver = nullptr;
  Log log;
};

TEST_F(MenuTouch, ClaimsAndSwallowsATouchOnAnItemAndActivatesIt) {
  // The finger is off A's position but within its 40 x 20 area. In view points this is (110, 215),
  // since y is flipped within 320.
  driver->began({at(110, 105)});
  EXPECT_EQ(menu->getState(), kCCMenuStateTrackingTouch);
  driver->ended({at(110, 105)});
  EXPECT_EQ(log, (Log{"A selected", "A unselected", "A activate"}));
  EXPECT_EQ(below->began, 0) << "swallowed";
  EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
}

TEST_F(MenuTouch, MovingFromAToBActivatesBOnly) {
  driver->began({at(100, 100)});
  // The gap belongs to no item, so A is unselected here, before B is reached. The touch stays with
  // the menu, which is why B can still be picked up.
  driver->moved({at(150, 100)});  // between the two
  driver->moved({at(200, 100)});
  driver->ended({at(200, 100)});
  EXPECT_EQ(log, (Log{"A selected", "A unselected", "B selected", "B unselected", "B activate"}));
}

TEST_F(MenuTouch, MovedOffEveryItemActivatesNothing) {
  driver->began({at(100, 100)});
  driver->moved({at(300, 300)});
  driver->ended({at(300, 300)});
  EXPECT_EQ(log, (Log{"A selected", "A unselected"}));
  EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
}

TEST_F(MenuTouch, TouchesTheMenuDoesNotTakeReachTheReceiverBelow) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    double x, y;
  };
  const Case cases[] = {
      {"off every item", [] {}, 300, 300},
      {"disabled item", [this] { a->setIsEnabled(false); }, 100, 100},
      {"invisible item", [this] { a->setIsVisible(false); }, 100, 100},
      {"invisible parent", [this] { parent->setIsVisible(false); }, 100, 100},
      {"non-item child", [this] {
         CCNode* plain = CCNode::node();
         plain->setContentSize(CCSize(500, 500));
         // The child covers (300, 300), so a hit test that accepted plain nodes would claim the
         // touch. It stays in the menu afterwards, which does no harm in the last case.
         menu->addChild(plain, -1);
       }, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one menu, so what an earlier one switched off is switched on again.
    a->setIsEnabled(true);
    a->setIsVisible(true);
    parent->setIsVisible(true);
    below->began = 0;
    log.clear();
    c.arrange();
    driver->began({at(c.x, c.y)});
    driver->ended({at(c.x, c.y)});
    EXPECT_EQ(below->began, 1);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(MenuTouch, LeavingTheSceneMidPressUnselectsWithoutActivating) {
  driver->began({at(100, 100)});
  // Leaving unselects A and resets the menu on its own. The later end of the touch must add
  // nothing to the log.
  parent->onExit();
  EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  driver->ended({at(100, 100)});
  EXPECT_EQ(log, (Log{"A selected", "A unselected"}));
}

// The pressed item leaves the menu and is destroyed before the finger does
// anything more: the rest of the touch never reaches it.
TEST_F(MenuTouch, APressedItemThatLeavesIsForgotten) {
  struct Leave {
    const char* name;
    std::function<void(CCMenu*, CCMenuItem*)> remove;
  };
  // The row that removes all children stands last because it takes A and B out as well. Nothing
  // after it may use the fixture's item pointers.
  const Leave leaves[] = {
      {"removeChild with cleanup", [](CCMenu* m, CCMenuItem* item) { m->removeChild(item, true); }},
      {"removeChild without cleanup", [](CCMenu* m, CCMenuItem* item) { m->removeChild(item, false); }},
      {"removeChildByTag", [](CCMenu* m, CCMenuItem* item) { m->removeChildByTag(item->getTag(), true); }},
      {"removeFromParentAndCleanup", [](CCMenu*, CCMenuItem* item) { item->removeFromParentAndCleanup(true); }},
      {"removeAllChildrenWithCleanup", [](CCMenu* m, CCMenuItem*) { m->removeAllChildrenWithCleanup(true); }},
  };
  using Finish = std::function<void(hostkit::TouchDriver*)>;
  const std::pair<const char*, Finish> finishes[] = {
      {"moved then ended",
       [](hostkit::TouchDriver* d) {
         // The new point is still over where C was, so a menu that kept the pointer would select
         // it again.
         d->moved({at(155, 200)});
         d->ended({at(155, 200)});
       }},
      {"ended", [](hostkit::TouchDriver* d) { d->ended({at(150, 200)}); }},
      {"cancelled", [](hostkit::TouchDriver* d) { d->cancelled({at(150, 200)}); }},
  };
  for (const Leave& leave : leaves) {
    for (const auto& finish : finishes) {
      SCOPED_TRACE(std::string(leave.name) + ", " + finish.first);
      log.clear();
      // Each of the 15 combinations gets a new C, placed away from A and B. Its tag is for the row
      // that removes by tag.
      RecordingItem* item = RecordingItem::make("C", 40, 20, &log);
      item->setPosition(CCPoint(150, 200));
      item->setTag(77);
      menu->addChild(item);
      driver->began({at(150, 200)});
      ASSERT_EQ(menu->getSelectedItem(), item);
      leave.remove(menu, item);
      // The menu has to forget the item during the removal, not at the drain that follows.
      EXPECT_EQ(menu->getSelectedItem(), nullptr);
      // Destroys C, since nothing holds it any more. A menu still pointing at it would now use
      // freed memory.
      testsupport::drainPool();
      finish.second(driver);
      EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
      // The item is unselected once, as it is removed, and the rest of the touch activates
      // nothing.
      EXPECT_EQ(log, (Log{"C selected", "C unselected"}));
    }
  }
}

TEST_F(MenuTouch, ASecondFingerIsNotClaimedWhileFollowingTheFirst) {
  driver->began({at(100, 100)});
  // Written out because at() gives the first finger's id. The point is on B, which would have been
  // claimed had the menu been waiting.
  driver->began({{2, 200, 320 - 100}});
  EXPECT_EQ(below->began, 1);
  driver->ended({at(100, 100)});
}

TEST(Menu, NewMenuIsWindowSizedCentredAndTouchEnabled) {
  ASSERT_TRUE(testsupport::ensureGLView());
  CCMenu* menu = CCMenu::node();
  const CCSize win = CCDirector::sharedDirector()->getWinSize();
  EXPECT_EQ(menu->getContentSize().width, win.width);
  EXPECT_EQ(menu->getPosition().x, win.width / 2);
  EXPECT_LE(menu->getPosition().y, win.height / 2);
  EXPECT_TRUE(menu->getIsTouchEnabled());
  EXPECT_FALSE(menu->getIsRelativeAnchorPoint());
  EXPECT_EQ(menu->getOpacity(), 0);
  testsupport::drainPool();
}

// A negative padding selects the call without a padding argument, which uses the default.
struct AlignCase {
  const char* name;
  bool vertical;
  float padding;
  std::vector<CCSize> sizes;
  std::vector<CCPoint> expected;
};

TEST(Menu, Alignment) {
  ASSERT_TRUE(testsupport::ensureGLView());
  // The column is 3 x 20 + 2 x 5 = 70 high, so the first centre is 35 - 10 = 25 and the others
  // follow 25 apart. The row is 40 + 10 + 60 = 110 wide and starts at -55, giving centres -35 and
  // 25. Centres 15 apart for items 10 wide show a default padding of 5.
  const AlignCase cases[] = {
      {"column", true, 5, {{10, 20}, {10, 20}, {10, 20}}, {{0, 25}, {0, 0}, {0, -25}}},
      {"row", false, 10, {{40, 10}, {60, 10}}, {{-35, 0}, {25, 0}}},
      {"default padding row", false, -1, {{10, 10}, {10, 10}}, {{-7.5f, 0}, {7.5f, 0}}},
  };
  Log log;
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCMenu* menu = CCMenu::node();
    for (const CCSize& size : c.sizes) menu->addChild(RecordingItem::make("x", size.width, size.height, &log));
    if (c.padding < 0) {
      menu->alignItemsHorizontally();
    } else if (c.vertical) {
      menu->alignItemsVerticallyWithPadding(c.padding);
    } else {
      menu->alignItemsHorizontallyWithPadding(c.padding);
    }
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // The children come back in the order in which they were added, which lets the index match
      // the expected list.
      auto* child = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(static_cast<unsigned int>(i)));
      EXPECT_FLOAT_EQ(child->getPosition().x, c.expected[i].x) << i;
      EXPECT_FLOAT_EQ(child->getPosition().y, c.expected[i].y) << i;
    }
  }
  // Scale counts, anchor points do not.
  CCMenu* menu = CCMenu::node();
  RecordingItem* big = RecordingItem::make("big", 10, 20, &log);
  big->setScaleY(2);
  big->setAnchorPoint(CCPoint(0, 0));
  menu->addChild(big);
  menu->alignItemsVertically();
  // The scaled height is 40, centred on 0. If the (0, 0) anchor counted, the position would be
  // -20.
  EXPECT_FLOAT_EQ(big->getPosition().y, 0);
  testsupport::drainPool();
}

}  // namespace
