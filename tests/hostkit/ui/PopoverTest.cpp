/*
 * Presents a popover from a button in a window and checks where its panel stands, who gets the
 * touches and who hears of its closing. The fixture builds window, panel, button and content
 * controller; a test presents from the button's frame, given in the panel's coordinates, and then
 * closes the popover by a tap outside, from code or by destroying it. A tap outside runs the
 * dismiss handler, while closing from code does not. In either case the layer has to leave the
 * window so that the page can be touched again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/ui/containers/Popover.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

// Records the appearance calls in order, so a test can tell that the content appeared once and was
// told when it went.
class Content : public ViewController {
 public:
  void viewWillAppear(bool) override { calls.push_back("willAppear"); }
  void viewDidDisappear(bool) override { calls.push_back("didDisappear"); }
  std::vector<std::string> calls;
};

class PopoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 768, 1024});
    window->makeKeyAndVisible();
    panel = std::make_shared<View>(Rect{100, 200, 400, 400});
    window->addSubview(panel);
    button = std::make_shared<Button>(Rect{10, 10, 80, 80});
    button->setTitle("Avatar");
    panel->addSubview(button);
    content = std::make_shared<Content>();
    // Owned by a unique_ptr so that a test can destroy the controller while its popover is shown.
    popover = std::make_unique<PopoverController>(content);
    popover->setContentSize(300, 400);
    popover->setDidDismiss([this](PopoverController&) { ++outsideCloses; });
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<View> panel;
  std::shared_ptr<Button> button;
  std::shared_ptr<Content> content;
  std::unique_ptr<PopoverController> popover;
  int outsideCloses = 0;
};

TEST_F(PopoverTest, StandsUnderItsAnchorAndHoldsTheTouches) {
  ASSERT_TRUE(popover->presentFromRect(button->frame(), *panel, kPopoverArrowUp, true));
  EXPECT_TRUE(popover->isPopoverVisible());
  EXPECT_FALSE(popover->presentFromRect(button->frame(), *panel, kPopoverArrowUp, true)) << "already shown";
  // The anchor is in window coordinates: the panel's origin (100, 200) plus the button's (10, 10)
  // gives (110, 210).
  Rect anchor = popover->anchorRect();
  EXPECT_DOUBLE_EQ(anchor.x, 110);
  EXPECT_DOUBLE_EQ(anchor.y, 210);
  Rect frame = popover->panelFrame();
  // The anchor's top edge at 210 plus its height of 80 gives 290.
  EXPECT_DOUBLE_EQ(frame.y, 290) << "under the anchor, the arrow pointing up";
  EXPECT_DOUBLE_EQ(frame.x, 0) << "kept inside the window";
  EXPECT_DOUBLE_EQ(frame.width, 300);
  EXPECT_EQ(content->calls, std::vector<std::string>{"willAppear"});
  EXPECT_FALSE(UiDriver::isTappable(*button)) << "the layer outside the panel takes the touch";

  // A touch outside closes it and tells the handler; the page underneath gets none.
  ASSERT_EQ(UiDriver::findByClass("PopoverLayer").size(), 1u);
  EXPECT_TRUE(UiDriver::tap(*UiDriver::findByClass("PopoverLayer").front()));
  EXPECT_FALSE(popover->isPopoverVisible());
  EXPECT_EQ(outsideCloses, 1);
  EXPECT_EQ(content->calls, (std::vector<std::string>{"willAppear", "didDisappear"}));
  EXPECT_TRUE(UiDriver::isTappable(*button));
  // Once closed, another tap outside is refused, so the handler cannot run twice for one showing.
  EXPECT_FALSE(popover->tapOutside());
}

TEST_F(PopoverTest, ClosedFromCodeTellsNobody) {
  ASSERT_TRUE(popover->presentFromRect(button->frame(), *panel, kPopoverArrowAny, false));
  popover->dismiss(true);
  // Gone at once although dismiss was asked to animate.
  EXPECT_FALSE(popover->isPopoverVisible());
  EXPECT_EQ(outsideCloses, 0);
  EXPECT_TRUE(UiDriver::findByClass("PopoverLayer").empty());
  // Shown again, then dropped with its owner: nothing is left on the window.
  ASSERT_TRUE(popover->presentFromRect(button->frame(), *panel, kPopoverArrowDown, false));
  // An arrow pointing down puts the panel above its anchor: 210 - 400 = -190. With this as the
  // only direction allowed, the panel may reach past the window's top.
  EXPECT_DOUBLE_EQ(popover->panelFrame().y, 210 - 400);
  popover.reset();
  EXPECT_TRUE(UiDriver::findByClass("PopoverLayer").empty());
}

TEST_F(PopoverTest, RefusesWithoutWindowOrDirection) {
  View loose(Rect{0, 0, 10, 10});
  EXPECT_FALSE(popover->presentFromRect(Rect{}, loose, kPopoverArrowUp, false));
  // The directions are a set of flags; 0 allows none, so there is no side to stand on even though
  // the panel is in a window.
  EXPECT_FALSE(popover->presentFromRect(Rect{}, *panel, 0, false));
  EXPECT_FALSE(popover->isPopoverVisible());
}

}  // namespace
