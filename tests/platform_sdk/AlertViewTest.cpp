// The SDK's own alert card: layout, button images, its window, and the
// index the delegate hears.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/View/QLAlertView/QLAlertView.h"
#include "platform_sdk/View/QLAlertView/QLAlertViewManager.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

// Builds alert cards, moves time on by whole refreshes and reads back layout, animation and
// delegate calls. Showing a card puts it in the manager's own window, which takes the key from the
// game's window. A tap on a button starts the fade out; when that ends the delegate hears the
// index, the card leaves its superview, and with the last card the window hides and the key moves
// on. A test must therefore step past the fade before it reads the delegate or the window.
void step(int refreshes) { RunLoop::main().stepRefreshes(refreshes); }

class Recorder : public QLAlertViewDelegate {
 public:
  // Indexes are kept in the order heard, so comparing the whole vector also proves that the
  // delegate was told no more often than expected.
  void alertViewDismissWithButtonIndex(QLAlertView&, long index) override { indexes.push_back(index); }
  std::vector<long> indexes;
};

class AlertViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed metric makes text sizes exact: 10 points a character and 17 a line, whatever fonts
    // the machine has. The heights expected below depend on it.
    TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(10, 17));
    Application::shared().resetForTests();
    // The window was built with the fixture's members, before the reset ran. It takes the key
    // after the reset, so that each test starts with the game's window as the one to hand the key
    // back to.
    game->makeKeyAndVisible();
  }
  testsupport::SteppedClock clock;
  std::shared_ptr<Window> game = std::make_shared<Window>(Rect{0, 0, 320, 480});
  std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
};

TEST_F(AlertViewTest, HeightsGrowByPart) {
  auto bare = QLAlertView::initWithTitile(std::nullopt, std::nullopt, delegate);
  EXPECT_EQ(bare->height, 0) << "no top rule without title or message";
  bare->addBUttonWithTtile(std::string("OK"));
  bare->addBUttonWithTtile(std::nullopt);
  EXPECT_EQ(bare->height, 44) << "a missing title adds nothing";
  EXPECT_EQ(bare->buttons.size(), 1u);

  auto titled = QLAlertView::initWithTitile(std::string("T"), std::nullopt, delegate);
  // A title alone gives 42, and nothing is added for the absent message.
  EXPECT_EQ(titled->height, 42);
  // 39 characters at 10 points wrap at 270 into two 17-point lines.
  const std::string words = "mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm";
  // Eight words of four letters and seven spaces make 39 characters. A line of 270 points holds
  // 27, so five words (24 characters) fit and a sixth (29) does not: five words on the first line,
  // three on the second.
  auto full = QLAlertView::initWithTitile(std::string("T"), words, delegate);
  EXPECT_EQ(QLAlertView::heightWithText(words, Font{"Helvetica", 15}), 34);
  // 42 for the title and 68 for the message, of which 34 is its measured text: 110 together.
  EXPECT_EQ(full->height, 42 + 34 + 34);
  // Absent text measures 0, not one empty line of 17.
  EXPECT_EQ(QLAlertView::heightWithText(std::nullopt, Font::system(15)), 0);
}

TEST_F(AlertViewTest, OnlyTheLastOfSeveralButtonsIsDownAndOwnImagesStay) {
  auto alert = QLAlertView::initWithTitile(std::string("T"), std::nullopt, delegate);
  alert->addBUttonWithTtile(std::string("a"));
  // A button on its own is up, although it is also the last one.
  EXPECT_EQ(alert->buttons[0]->backgroundImage(), "greenUp.png");
  alert->addBUttonWithTtile(std::string("b"));
  alert->addButtonWithTitle(std::string("c"), std::string("mine.png"), std::string("pressed.png"));
  alert->addBUttonWithTtile(std::string("d"));
  std::vector<std::string> images;
  for (const auto& button : alert->buttons) images.push_back(button->backgroundImage());
  // "b" was last when it was added and must be up once others follow. "c" keeps its own image,
  // though it too was last for a while; "d" ends as the last and is down.
  EXPECT_EQ(images, (std::vector<std::string>{"greenUp.png", "greenUp.png", "mine.png", "greenDown.png"}));
  EXPECT_TRUE(alert->buttons[2]->hasBackImage);
  EXPECT_EQ(alert->buttons[2]->backgroundImage(ControlState::Highlighted), "pressed.png");
  // Tags count up from 201404 by index, so the fourth button has 201407.
  EXPECT_EQ(alert->buttons[3]->tag(), 201404 + 3);
  // From -3 to -3 + 306 = 303: the button reaches 3 points past each side of the 300-point card.
  EXPECT_EQ(alert->buttons[3]->frame().x, -3);
  EXPECT_EQ(alert->buttons[3]->frame().width, 306);
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "b");
  // With four buttons, 4 is one past the end. It and -1 give no title instead of reading outside
  // the list.
  EXPECT_EQ(alert->buttonTitleAtIndex(4), std::nullopt);
  EXPECT_EQ(alert->buttonTitleAtIndex(-1), std::nullopt);
}

TEST_F(AlertViewTest, ShowsCentredInItsOwnWindowAndHandsTheKeyBack) {
  auto alert = QLAlertView::initWithTitile(std::string("T"), std::string("m"), delegate);
  alert->addBUttonWithTtile(std::string("cancel"));
  alert->addBUttonWithTtile(std::string("ok"));
  alert->show();
  QLAlertViewManager& manager = QLAlertViewManager::shareManager();
  EXPECT_TRUE(manager.alertWindow->isKeyWindow());
  EXPECT_FALSE(manager.alertWindow->isHidden());
  const Rect frame = alert->frame();
  EXPECT_EQ(frame.width, 300);
  // 150 is half the card's width, so this compares the two centres.
  EXPECT_EQ(frame.x + 150, manager.alertWindow->bounds().width / 2);
  EXPECT_EQ(frame.y + frame.height / 2, manager.alertWindow->bounds().height / 2);
  // Read before the first refresh: the card starts clear and enlarged to 1.2, and 18 refreshes
  // later it is opaque at its true size.
  EXPECT_EQ(alert->presentedAlpha(), 0);
  EXPECT_EQ(alert->presentedTransform().a, 1.2);
  step(18);
  EXPECT_EQ(alert->presentedAlpha(), 1);
  EXPECT_TRUE(alert->presentedTransform().isIdentity());

  ASSERT_TRUE(UiDriver::tap(*alert->buttons[1]));
  EXPECT_TRUE(delegate->indexes.empty()) << "told once the card has faded";
  step(18);
  // Indexes count from 0 in the order the buttons were added, so "ok" is 1.
  EXPECT_EQ(delegate->indexes, std::vector<long>{1});
  EXPECT_EQ(alert->superview(), nullptr);
  EXPECT_TRUE(manager.alertWindow->isHidden());
  EXPECT_TRUE(game->isKeyWindow());
}

TEST_F(AlertViewTest, TheWindowHidesWithItsLastCardOnly) {
  auto first = QLAlertView::initWithTitile(std::string("one"), std::nullopt, delegate);
  first->addBUttonWithTtile(std::string("ok"));
  auto second = QLAlertView::initWithTitile(std::string("two"), std::nullopt, delegate);
  second->addBUttonWithTtile(std::string("ok"));
  first->show();
  // The alert window is already key when the second card shows. Whatever remembers the former key
  // window must not take the alert window for it, or the key would never get back to the game.
  second->show();
  step(18);
  QLAlertViewManager& manager = QLAlertViewManager::shareManager();
  ASSERT_TRUE(UiDriver::tap(*second->buttons[0]));
  step(18);
  EXPECT_FALSE(manager.alertWindow->isHidden()) << "the first card still shows";
  EXPECT_TRUE(manager.alertWindow->isKeyWindow());
  ASSERT_TRUE(UiDriver::tap(*first->buttons[0]));
  step(18);
  EXPECT_TRUE(manager.alertWindow->isHidden());
  EXPECT_TRUE(game->isKeyWindow()) << "the game's window, not the alert window, is key again";
  EXPECT_EQ(delegate->indexes, (std::vector<long>{0, 0}));
}

// A window that was key when the card showed (the welcome banner's, say)
// and hid while it showed stays hidden when the card goes: the key goes to
// the front-most window shown, not back to the hidden one.
TEST_F(AlertViewTest, AKeyWindowHiddenMeanwhileIsNotShownAgain) {
  auto banner = std::make_shared<Window>(Rect{0, 0, 320, 60});
  banner->setWindowLevel(10);
  // The banner takes the key from the game before the card shows, so it is the window the card
  // would hand the key back to.
  banner->makeKeyAndVisible();
  auto alert = QLAlertView::initWithTitile(std::string("T"), std::nullopt, delegate);
  alert->addBUttonWithTtile(std::string("ok"));
  alert->show();
  step(18);
  banner->setHidden(true);
  ASSERT_TRUE(UiDriver::tap(*alert->buttons[0]));
  step(18);
  EXPECT_TRUE(banner->isHidden()) << "the hidden window was shown again";
  EXPECT_TRUE(game->isKeyWindow());
}

TEST_F(AlertViewTest, InLandscapeTheCentreIsSwapped) {
  Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
  auto alert = QLAlertView::initWithTitile(std::string("T"), std::nullopt, delegate);
  alert->show();
  const Rect root = QLAlertViewManager::shareManager().rootView().bounds();
  // The axes are exchanged: for a root of 320 by 480 the centre would be at x 240, y 160, not x
  // 160, y 240.
  EXPECT_EQ(alert->center().x, root.height / 2);
  EXPECT_EQ(alert->center().y, root.width / 2);
  // This card has no button to tap, so it is taken down by hand; the manager is shared and would
  // carry it into later tests.
  alert->removeFromSuperview();
  QLAlertViewManager::shareManager().dismissAlert();
}

}  // namespace
