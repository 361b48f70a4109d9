/*
 * Exercises the widgets that switch between views: a stack that shows one view in a container, a
 * tab control that keeps one button selected, and a controller that joins both and remembers
 * scroll positions. The tests compare indices, the container's children and the change events.
 * They also check reference counts and that listeners go away with their owner. Edits to a list
 * must keep the current index meaningful, so many cases remove, insert or swap entries around it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/display/VLBaseNode.h"
#include "framework/display/ui/VLBaseButton.h"
#include "framework/display/ui/VLScroller.h"
#include "framework/display/ui/VLStackView.h"
#include "framework/display/ui/VLTabControl.h"
#include "framework/display/ui/VLViewNavController.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "framework/movieclip/VLMovieClipFactory.h"
#include "tests/framework/ui/WidgetStage.h"
#include "tests/support/crane2d/PoolDrain.h"

using namespace crane2d;
using namespace vortlane;

namespace {

// The cast is unchecked, so this may be registered just for events that carry an int, as the tab
// change event does here.
class Changes : public CCObject {
 public:
  void onEvent(VLEvent* event) { seen.push_back(static_cast<VLEventInt*>(event)->intData); }
  std::vector<int> seen;
};

// The array is autoreleased: whoever needs the views past the next pool drain must hold them.
CCArray* views(int count) {
  CCArray* array = CCArray::array();
  for (int i = 0; i < count; ++i) array->addObject(VLBaseNode::node());
  return array;
}

class Navigation : public WidgetStage {
 protected:
  CCArray* buttons(int count) {
    CCArray* array = CCArray::array();
    for (int i = 0; i < count; ++i) array->addObject(VLMovieClipFactory::getButtonByName("btnPics"));
    return array;
  }
  // One flag for each button in order, so a comparison shows both which button is selected and
  // that no other one is.
  static std::vector<bool> selection(VLTabControl* tabs) {
    std::vector<bool> out;
    for (unsigned int i = 0; i < tabs->getButtons()->count(); ++i)
      out.push_back(tabs->getBtnByIndex(i)->getIsSelected());
    return out;
  }
};

TEST_F(Navigation, StackViewTable) {
  const struct {
    const char* name;
    int shown;
    int removed;
    int expected;
  } cases[] = {
      {"kept as specified: showing 2 of 3, removing 0 shows 0", 2, 0, 0},
      {"removing the shown last view shows the new last", 2, 2, 1},
      {"removing a view after the shown one keeps it", 0, 2, 0},
      {"removing the shown first view shows the next", 0, 0, 0},
      {"an index outside the views changes nothing", 1, 5, 1},
  };
  for (const auto& c : cases) {
    CCNode* container = CCNode::node();
    CCArray* list = views(3);
    VLStackView* stack = VLStackView::node(container, list, 0);
    stack->setCurrentShowIndex(c.shown);
    stack->removeElement(c.removed);
    EXPECT_EQ(stack->getCurrentShowIndex(), c.expected) << c.name;
    // Whatever was removed, exactly one view stays in the container.
    EXPECT_EQ(container->getChildrenCount(), 1u) << c.name;
  }
  CCNode* container = CCNode::node();
  container->retain();
  // Draining drops the autoreleased reference, so the count taken next is a stable base for the
  // checks below.
  testsupport::drainPool();
  const unsigned int held = container->retainCount();
  // Made with new and not through node(), so that release() further down ends it at a known point.
  VLStackView* stack = new VLStackView(container, views(2), 1);
  EXPECT_EQ(container->retainCount(), held + 1);  // the container is held
  // An index outside the views is accepted here and shows nothing.
  stack->setCurrentShowIndex(9);
  EXPECT_EQ(container->getChildrenCount(), 0u);
  stack->setCurrentShowIndex(1);
  CCNode* inserted = VLBaseNode::node();
  stack->addElement(inserted, 0);
  // View 1 is pushed to position 2 by the insert at 0, and the index follows it.
  EXPECT_EQ(stack->getCurrentShowIndex(), 2);  // the same view stays shown
  stack->setCurrentShowIndex(0);
  stack->addElement(VLBaseNode::node(), 0);
  EXPECT_EQ(stack->getCurrentShowIndex(), 0);  // at 0 the inserted view shows
  // Removes the view just added at 0, so the one inserted earlier is first again and is shown; the
  // null that follows changes nothing.
  stack->removeElement(stack->getViewAt(0));
  stack->removeElement(nullptr);
  EXPECT_EQ(container->getChildren()->objectAtIndex(0), inserted);
  stack->release();
  testsupport::drainPool();
  // Back at the base count, so the stack has given up its hold on the container.
  EXPECT_EQ(container->retainCount(), held);
  container->release();
}

TEST_F(Navigation, TabControlSelectsLikeRadioButtons) {
  auto* tabs = new VLTabControl(buttons(3), 1, 0);
  EXPECT_EQ(selection(tabs), (std::vector<bool>{false, true, false}));
  Changes changes;
  // No dispatcher yet: no event.
  tabs->changeSelected(2);
  // The selection did change to 2, but asking for a change must not create a dispatcher as a side
  // effect.
  EXPECT_FALSE(VLObjectEventDispathcerCenter::instance()->haveEventDispatcherByNode(tabs));
  VLBaseEventDispatcher* dispatcher = VLObjectEventDispathcerCenter::instance()->createOrGetEventDispatcherByNode(tabs);
  dispatcher->addEventListener(EVT_TABCONTROL_CHANGE_SELECT, &changes, vlevent_selector(Changes::onEvent), 0, 0);
  tabs->changeSelected(2);   // already current
  // Moves from 2 to 1 silently, which makes the later change to button 2 a real one that sends an
  // event.
  tabs->setCurrentIndex(1);  // never an event
  tabs->changeSelected(7);   // outside
  EXPECT_TRUE(changes.seen.empty());
  tabs->changeSelected(tabs->getBtnByIndex(2));
  EXPECT_EQ(changes.seen, (std::vector<int>{2}));
  // The current button removed: the default (0) is taken, with an event.
  tabs->removeElement(2);
  EXPECT_EQ(tabs->getCurrentIndex(), 0);
  EXPECT_EQ(changes.seen, (std::vector<int>{2, 0}));
  tabs->unselectAll();
  EXPECT_EQ(tabs->getCurrentIndex(), VLTabControl::kAllUnselected);
  EXPECT_EQ(selection(tabs), (std::vector<bool>{false, false}));
  // Two buttons were left, so the new one gets index 2.
  EXPECT_EQ(tabs->addElement(VLMovieClipFactory::getButtonByName("btnPics")), 2);
  tabs->setCurrentIndex(0);
  // The index follows the selected button from 0 to 2, so the same button stays current.
  tabs->exchangeElements(0, 2);
  EXPECT_EQ(tabs->getCurrentIndex(), 2);
  EXPECT_EQ(tabs->getBtnByIndex(5), nullptr);
  // The recorder is a local, so it is unregistered while it still exists.
  dispatcher->removeEventListener(EVT_TABCONTROL_CHANGE_SELECT, &changes, vlevent_selector(Changes::onEvent), 0);
  tabs->release();

  VLTabControl* empty = VLTabControl::node();
  EXPECT_EQ(empty->getCurrentIndex(), -1);
  EXPECT_EQ(empty->getDefaultIndex(), -1);
  EXPECT_EQ(empty->addElement(VLMovieClipFactory::getButtonByName("btnPics")), 0);
}

TEST_F(Navigation, ClicksSwitchViewsAndPositionsAreRemembered) {
  // Two buttons but three pages: the last page can be reached by index alone.
  CCArray* tabButtons = buttons(2);
  CCArray* pages = CCArray::array();
  for (int i = 0; i < 2; ++i) pages->addObject(VLScroller::node(views(5), CCRect(0, 0, 100, 100), true, 1, 1, 50, 50));
  pages->addObject(VLBaseNode::node());  // no drag scroller: nothing to remember
  CCNode* container = CCNode::node();
  scene->addChild(container);
  for (int i = 0; i < 2; ++i) {
    auto* button = static_cast<VLBaseButton*>(tabButtons->objectAtIndex(i));
    // Buttons 60 points apart and 8 x 4 = 32 wide do not overlap, so a tap hits just one.
    button->setPosition(CCPoint(300 + 60 * i, 250));
    button->setScale(4);
    scene->addChild(button);
  }
  auto* nav = new VLViewNavController(container, tabButtons, pages, 0, true);
  auto* first = static_cast<VLScroller*>(pages->objectAtIndex(0));
  auto* second = static_cast<VLScroller*>(pages->objectAtIndex(1));
  EXPECT_EQ(container->getChildren()->objectAtIndex(0), first);
  EXPECT_TRUE(nav->getTabControl()->getBtnByIndex(0)->getIsSelected());
  // Moved while shown; this position should be stored when the controller leaves the page.
  first->setContainerPosition(CCPoint(-70, 0));

  CCRect bounds;
  // Valid once the buttons are scaled, placed and on the scene, because it converts through their
  // transforms.
  auto centreOf = [&](int i) {
    auto* button = static_cast<VLBaseButton*>(tabButtons->objectAtIndex(i));
    button->getBoundRectSelf(bounds, true);
    return button->convertToWorldSpace(
        CCPoint(bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2));
  };
  const CCPoint one = centreOf(1);
  tap(one.x, one.y);
  EXPECT_EQ(nav->getCurrentSelectIndex(), 1);
  EXPECT_EQ(container->getChildren()->objectAtIndex(0), second);
  second->setContainerPosition(CCPoint(-20, 0));
  // Changed while the page is hidden, so finding -70 again after the tap proves that the
  // controller restored it.
  first->setContainerPosition(CCPoint(0, 0));
  const CCPoint zero = centreOf(0);
  tap(zero.x, zero.y);
  EXPECT_EQ(nav->getCurrentSelectIndex(), 0);
  EXPECT_EQ(first->getContainerPosition().x, -70);
  nav->changeSelectIndex(2);  // a plain view: shown, no position kept
  nav->changeSelectIndex(1);
  EXPECT_EQ(second->getContainerPosition().x, -20);
  EXPECT_FALSE(nav->getTabControl()->getBtnByIndex(0)->getIsSelected());
  // Without new parts the controller keeps its current page.
  nav->changeNav(nullptr);
  EXPECT_EQ(nav->getCurrentSelectIndex(), 1);
  nav->release();
  frame();
  // Its click listeners went with it.
  tap(zero.x, zero.y);
  // Button and container are still on the scene, so a listener left behind would have brought the
  // first page back.
  EXPECT_EQ(container->getChildren()->objectAtIndex(0), second);
}

}  // namespace
