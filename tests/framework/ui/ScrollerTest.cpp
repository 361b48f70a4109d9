/*
 * Tests a paged scroller that keeps its items in a moving container and attaches just those near
 * the current cell. Drags are either handed straight to the scroller's touch methods or sent
 * through the stage, and frames are then stepped to let it glide or snap back. The tests compare
 * container positions, attached counts and clicks. Scrolling forward makes the container's x
 * negative, so the far end of a row is a negative number.
 */
#include <gtest/gtest.h>

#include "framework/display/VLBaseNode.h"
#include "framework/display/ui/VLScroller.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "tests/framework/ui/ScrollerDrive.h"
#include "tests/framework/ui/WidgetStage.h"

using namespace crane2d;
using namespace vortlane;

namespace {

// Counts calls, whatever the event holds.
class Clicks : public CCObject {
 public:
  void onClick(VLEvent*) { ++count; }
  int count = 0;
};

CCArray* items(int count) {
  CCArray* array = CCArray::array();
  for (int i = 0; i < count; ++i) {
    VLBaseNode* item = VLBaseNode::node();
    item->setContentSize(CCSize(10, 10));
    array->addObject(item);
  }
  return array;
}

// Scrollers run on the stage because gliding and snapping back happen as frames pass.
class DragScrollers : public WidgetStage {
 protected:
  // A horizontal row of 50-point cells on the stage.
  VLScroller* row(int count) {
    VLScroller* scroller = VLScroller::node(items(count), CCRect(0, 0, 150, 50), true, 1, 1, 50, 50);
    scene->addChild(scroller);
    return scroller;
  }
  // Drags the container by `steps` moves of dx GL points, then lifts.
  static void drag(VLScroller* scroller, float dx, int steps) {
    // Calls the touch methods directly, without hit testing, so the finger's place on the stage
    // does not matter; the distance moved does.
    ScrollerDrive<VLScroller> finger(scroller);
    finger.press(100, 100);
    for (int i = 0; i < steps; ++i) scroller->touchMove(finger.moveBy(dx, 0, TOUCH_EVENT_MOVE_SENSITIVE));
    scroller->touchUp(finger.event(TOUCH_EVENT_UP_ANYWAY));
  }
};

TEST_F(DragScrollers, GridPositionsAndTheAttachedWindow) {
  // Two rows and three columns of 50 x 40 cells, filled column by column from the top. Index 5 is
  // column 2, row 1, so (100, 0); index 6 starts column 3 at (150, 40).
  VLScroller* grid = VLScroller::node(items(40), CCRect(0, 0, 150, 80), true, 2, 3, 50, 40);
  const struct {
    int index;
    float x, y;
  } cases[] = {{0, 0, 40}, {1, 0, 0}, {2, 50, 40}, {5, 100, 0}, {6, 150, 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(grid->calcPosition(c.index).x, c.x) << c.index;
    EXPECT_EQ(grid->calcPosition(c.index).y, c.y) << c.index;
  }
  // Three pages of 2 x 3 cells are attached out of 40 items.
  EXPECT_EQ(grid->getAttachedCount(), 18);
  EXPECT_EQ(grid->getContainer()->getChildrenCount(), 18u);
  // A vertical scroller fills row by row instead: index 3 is row 1, column 1, so (50, 0).
  VLScroller* column = VLScroller::node(items(4), CCRect(0, 0, 100, 80), false, 2, 2, 50, 40);
  EXPECT_EQ(column->calcPosition(0).y, 40);
  EXPECT_EQ(column->calcPosition(3).x, 50);
  EXPECT_EQ(column->calcPosition(3).y, 0);
}

TEST_F(DragScrollers, AStepOfTenGlidesSevenSecondsOver2380Points) {
  VLScroller* scroller = row(200);
  drag(scroller, -10, 1);
  EXPECT_EQ(scroller->getContainerPosition().x, -10);
  // Seven seconds at 60 frames a second are 420 frames: 415 end just short of the target, and ten
  // more pass it. The target is -10 - 2380.
  frame(415);
  EXPECT_GT(scroller->getContainerPosition().x, -2390);
  frame(10);
  EXPECT_NEAR(scroller->getContainerPosition().x, -2390, 0.01);
  // The window follows: the items around the current one are attached.
  EXPECT_EQ(scroller->getCurrentIndex(), 47);
  EXPECT_EQ(scroller->getFirstAttached(), 46);
  EXPECT_EQ(scroller->getContainer()->getChildrenCount(), 3u);
}

TEST_F(DragScrollers, NoGlideBelowTheInertiaAndNoneWithoutInertia) {
  VLScroller* scroller = row(200);
  drag(scroller, -0.5f, 1);  // 0.5 x 30 = 15 < 20
  frame(5);
  EXPECT_EQ(scroller->getContainerPosition().x, -0.5f);
  scroller->setInertia(0);
  drag(scroller, -10, 1);
  frame(5);
  // The earlier -0.5 plus the drag of -10, with no glide added.
  EXPECT_EQ(scroller->getContainerPosition().x, -10.5f);
}

TEST_F(DragScrollers, SnapsBackToTheStartAtTheNextFrame) {
  VLScroller* scroller = row(10);
  drag(scroller, 10, 3);
  // While dragged, the container may pass the start; the correction waits for the next frame.
  EXPECT_EQ(scroller->getContainerPosition().x, 30);
  frame();
  EXPECT_EQ(scroller->getContainerPosition().x, 0);
  // And to the end: the last page starts at -(450 - 0).
  scroller->move(1000);
  frame(40);
  // Ten cells of 50 points, one to a page: nine lie before the last, so 9 x 50.
  EXPECT_EQ(scroller->getContainerPosition().x, -450);
}

TEST_F(DragScrollers, ItemChangesKeepTheWindow) {
  VLScroller* scroller = row(10);
  EXPECT_EQ(scroller->getAttachedCount(), 3);
  // Indices outside the items are ignored, on either side.
  scroller->removeItem(42);
  scroller->removeItem(-1);
  EXPECT_EQ(scroller->getItems()->count(), 10u);
  // Removing a detached item keeps three attached.
  scroller->removeItem(8);
  EXPECT_EQ(scroller->getAttachedCount(), 3);
  EXPECT_EQ(scroller->getContainer()->getChildrenCount(), 3u);
  scroller->addItem(VLBaseNode::node(), 0);
  EXPECT_EQ(scroller->getItems()->count(), 10u);
  EXPECT_EQ(scroller->getAttachedCount(), 3);
  scroller->exchangeItems(0, 1);
  // Exchanging also moves the nodes, so the new first item stands in the first cell.
  EXPECT_EQ(static_cast<CCNode*>(scroller->getItems()->objectAtIndex(0))->getPosition().x, 0);
  // A drag scroller made without arguments is an empty one-cell row.
  VLScroller* empty = new VLScroller();
  empty->initScroller();
  EXPECT_EQ(empty->getInertia(), VLScroller::kInertiaWithout);
  // The index comes from dividing by the cell size, so a size of zero needs its own answer, 0.
  EXPECT_EQ(empty->getCurrentIndex(), 0);  // zero cell size
  // Null events must be tolerated by both touch methods.
  empty->touchMove(nullptr);
  empty->touchUp(nullptr);
  empty->addItem(VLBaseNode::node());
  EXPECT_EQ(empty->getAttachedCount(), 1);
  empty->release();
}

TEST_F(DragScrollers, ADragTakesTheItemsClick) {
  VLScroller* scroller = row(3);
  auto* item = static_cast<VLBaseNode*>(scroller->getItems()->objectAtIndex(0));
  Clicks clicks;
  item->getEventDispatcher()->addEventListener(TOUCH_EVENT_CLICK, &clicks, vlevent_selector(Clicks::onClick), 0, 0);
  tap(5, 5);
  EXPECT_EQ(clicks.count, 1);
  // The finger goes down and up on the same item as the tap before, but the 3 points in between
  // turn it into a drag, so the count stays at 1.
  down(5, 5);
  moveTo(5, 5);
  moveTo(8, 5);
  up(8, 5);
  EXPECT_EQ(clicks.count, 1);
  // After the lift the items must accept touches again, or later taps would be lost.
  EXPECT_TRUE(scroller->getContainer()->getIsTouchChildren());
  item->getEventDispatcher()->removeEventListener(TOUCH_EVENT_CLICK, &clicks, vlevent_selector(Clicks::onClick), 0);
}

}  // namespace
