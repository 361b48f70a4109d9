/*
 * Exercises controls, observable values, text measuring, text input, view transforms, windows,
 * rotation and child controllers by building small objects and calling them directly. Ownership
 * runs through many of the tests: a weak pointer or a subscriber count shows who keeps an object
 * alive and what happens once it is gone. Several tests work on process-wide state: the text
 * metric, the record of posted notifications, the clock, the application and the device preset.
 * Those steps must keep their order: clear the record before the act being checked, and put the
 * metric, application and preset back at the end, or later tests inherit them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/Observable.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/RotateDriver.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Control.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

struct Target {
  int taps = 0;
  void tap(Control&) { ++taps; }
};

TEST(ControlTest, TargetsAreNotOwnedAndActionsRunPerEventAsOftenAsAdded) {
  auto control = std::make_shared<Control>(Rect{0, 0, 10, 10});
  auto target = std::make_shared<Target>();
  // Adding the same pair twice is deliberate: actions are not merged, so one tap brings `taps` to
  // 2, not 1.
  control->addTarget(target, &Target::tap);
  control->addTarget(target, &Target::tap);
  int changes = 0;
  control->addAction(ControlEvent::ValueChanged, [&changes](Control&) { ++changes; });
  // A tap fires the TouchUpInside actions, which is also the event addTarget uses by default; the
  // ValueChanged action stays silent and `changes` stays 0.
  control->tapped();
  EXPECT_EQ(target->taps, 2);
  EXPECT_EQ(changes, 0);
  control->setEnabled(false);
  control->tapped();
  EXPECT_EQ(target->taps, 2);
  control->setEnabled(true);
  // The control must hold no strong reference: `target` is the test's sole owner, so the weak
  // pointer expires on reset unless the control kept the object alive.
  std::weak_ptr<Target> gone = target;
  target.reset();
  EXPECT_TRUE(gone.expired());
  control->tapped();  // the dead target's actions are skipped
  // Skipping a dead target does not remove its entries, so both are still counted.
  EXPECT_EQ(control->actionCount(ControlEvent::TouchUpInside), 2u);
}

TEST(ControlTest, ASwitchFlipsOnATapAndTellsOnlyThen) {
  auto toggle = std::make_shared<Switch>(Rect{0, 0, 51, 31});
  std::vector<bool> heard;
  // The value is read inside the callback, which shows that the switch flips before it tells.
  // Starting from on, two taps are heard as false, then true; setOn itself is silent. The cast
  // holds because the sender is the switch the action was added to.
  toggle->addAction(ControlEvent::ValueChanged, [&heard](Control& c) { heard.push_back(static_cast<Switch&>(c).isOn()); });
  toggle->setOn(true);
  EXPECT_TRUE(heard.empty());
  toggle->tapped();
  toggle->tapped();
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(ObservableTest, SubscriptionsEndWithEitherSide) {
  // The owner is just a lifetime token: the subscription follows its life, and the int inside is
  // not read.
  auto owner = std::make_shared<int>(0);
  std::vector<int> heard;
  // Declared outside the block so that the handle outlives the property it came from.
  Observable<int>::Subscription kept;
  {
    Observable<int> value(1);
    kept = value.subscribe(owner, [&heard](const int& v) { heard.push_back(v); });
    value.set(2);
    EXPECT_TRUE(kept.isActive());
    owner.reset();  // the owner dies: no more calls
    value.set(3);
    // The single 2 shows two things: subscribing does not deliver the current value 1, and the 3
    // set after the owner died reached nobody.
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(value.subscriberCount(), 0u);

    auto second = std::make_shared<int>(0);
    // Multiplying by ten marks which handler ran: 4 arrives as 40 through this subscription, and
    // the 5 set after cancel() adds nothing.
    kept = value.subscribe(second, [&heard](const int& v) { heard.push_back(v * 10); });
    value.set(4);
    kept.cancel();
    value.set(5);
    EXPECT_EQ(heard, (std::vector<int>{2, 40}));
    kept = value.subscribe(second, [](const int&) {});
  }
  // The property died first: the handle outlives it harmlessly.
  EXPECT_FALSE(kept.isActive());
  // Cancelling a handle whose property is gone must do nothing; it may not reach back into the
  // destroyed property.
  kept.cancel();
}

TEST(TextMeasureTest, TheFixedMetricWrapsByWordOrCharacterWithinTheBox) {
  TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(10, 20));
  const Font font = Font::system(14);
  // `want` is the width of the widest line and the height of the lines kept, not the box. In a box
  // 100 wide ten characters fit: by word "abcd efgh" is nine, hence 90, while by character the
  // first line fills all ten, hence 100. The 26 letters have no space to break at, so they split
  // into 10, 10 and 6; three lines need 60, and a height of 40 keeps two. The Chinese text counts
  // as four characters, not as its UTF-8 bytes.
  struct Case {
    const char* text;
    Size box;
    LineBreak mode;
    Size want;
  } cases[] = {
      {"abcdefghij", {160, 200}, LineBreak::ByWord, {100, 20}},
      {"abcd efgh ijkl", {100, 200}, LineBreak::ByWord, {90, 40}},      // "abcd efgh" / "ijkl"
      {"abcd efgh ijkl", {100, 200}, LineBreak::ByCharacter, {100, 40}},
      {"a\nbb", {100, 200}, LineBreak::ByWord, {20, 40}},
      {"abcdefghijklmnopqrstuvwxyz", {100, 40}, LineBreak::ByWord, {100, 40}},  // cut to whole lines
      {"沃岚账号", {1000, 100}, LineBreak::ByWord, {40, 20}},
      {"", {100, 100}, LineBreak::ByWord, {0, 0}},
      // An unbounded box keeps every line, and one too small still shows one.
      {"abcd efgh ijkl", {100, DBL_MAX}, LineBreak::ByWord, {90, 40}},
      {"abcd efgh ijkl", {DBL_MAX, DBL_MAX}, LineBreak::ByWord, {140, 20}},
      {"abcd\nefgh", {-5, -5}, LineBreak::ByCharacter, {10, 20}},
  };
  for (const Case& c : cases) {
    Size got = TextMeasure::measure(c.text, font, c.box, c.mode);
    EXPECT_EQ(got.width, c.want.width) << c.text;
    EXPECT_EQ(got.height, c.want.height) << c.text;
  }
  // A text view's content is its wrapped text plus the insets.
  TextView view(Rect{0, 0, 100, 30});
  view.setText("abcd efgh ijkl");
  // The text wraps to two lines of 20 as in the table, and the top and bottom insets add 16
  // together.
  EXPECT_EQ(view.contentSize().height, 56);
  // With no metric set, measuring still has to work, so a default takes over from the fixed one.
  TextMeasure::setMetric(nullptr);
  EXPECT_GT(TextMeasure::measure("abc", font, {1000, 1000}).width, 0);
}

TEST(TextInputTest, TypingPostsTextDidChangeForFieldsAndTextViews) {
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto field = std::make_shared<TextField>(Rect{0, 0, 100, 30});
  auto area = std::make_shared<TextView>(Rect{0, 40, 100, 60});
  window->addSubview(field);
  window->addSubview(area);
  // The record must be emptied before setText, not after it: the count of exactly 2 below then
  // also proves that setting text in code posts nothing.
  NotificationCenter::defaultCenter().clearPosted();
  field->setText("set in code");
  ASSERT_TRUE(UiDriver::typeInto(*field, "1"));
  ASSERT_TRUE(UiDriver::typeInto(*area, "x"));
  auto posted = NotificationCenter::defaultCenter().posted();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].name, "UITextFieldTextDidChangeNotification");
  EXPECT_EQ(posted[0].object, field->notificationObject());
  EXPECT_EQ(posted[1].name, "UITextViewTextDidChangeNotification");
  // Gives up the focus while both views are still alive, so that no editing state reaches the next
  // test.
  field->resignFirstResponder();
  area->resignFirstResponder();
}

// Three conditions have to hold together: the button was asked for, the field is being edited, and
// it has text. Each refused press below lacks one of them.
TEST(TextInputTest, TheClearButtonShowsOnlyWhileEditingAFilledFieldAndPostsTheChange) {
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto field = std::make_shared<TextField>(Rect{0, 0, 100, 30});
  window->addSubview(field);
  field->setText("abc");
  EXPECT_FALSE(field->pressClearButton()) << "no clear button asked for";
  field->setClearsWhileEditing(true);
  EXPECT_FALSE(field->pressClearButton()) << "not being edited";
  ASSERT_TRUE(UiDriver::typeInto(*field, "d"));
  // Typing "d" posted a change of its own; without this the count of 1 below would not belong to
  // the clear button.
  NotificationCenter::defaultCenter().clearPosted();
  EXPECT_TRUE(field->pressClearButton());
  EXPECT_EQ(field->text(), "");
  ASSERT_EQ(NotificationCenter::defaultCenter().posted().size(), 1u);
  EXPECT_EQ(NotificationCenter::defaultCenter().posted()[0].name, "UITextFieldTextDidChangeNotification");
  EXPECT_FALSE(field->pressClearButton()) << "nothing left to clear";
  field->resignFirstResponder();
}

TEST(ViewTransformTest, ATransformAnimatesOnTheClockAndLeavesTheFrame) {
  // Created before the animation starts, so that its time moves by the advance() calls below and
  // not by the wall clock.
  testsupport::SteppedClock clock;
  View view(Rect{10, 10, 100, 50});
  Animation::animate(1.0, [&view] { view.setTransform(Transform::rotation(M_PI / 2).concat(Transform::scale(0.5, 0.5))); },
                     {}, AnimationCurve::Linear);
  EXPECT_TRUE(view.presentedTransform().isIdentity());
  Clock::shared().advance(0.5);
  // Halfway, `a` lies midway between the identity's 1 and the target's 0 (cos 90° times 0.5), so
  // the matrix entries are blended directly. Blending angle and scale separately would give 0.75
  // times cos 45°, about 0.53.
  EXPECT_NEAR(view.presentedTransform().a, 0.5, 1e-9);
  Clock::shared().advance(0.5);
  EXPECT_NEAR(view.presentedTransform().angle(), M_PI / 2, 1e-9);
  EXPECT_NEAR(view.presentedTransform().scaleX(), 0.5, 1e-9);
  EXPECT_EQ(view.frame().width, 100);
  RunLoop::main().runOnce();
}

// A controller whose consent to a turn can be switched and which records the turns it was told of,
// so a test can tell a refusal from a turn that was not passed on.
class Turning : public ViewController {
 public:
  bool agrees = true;
  std::vector<InterfaceOrientation> told;
  bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) override { return agrees; }
  void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double) override {
    told.push_back(orientation);
  }
};

TEST(WindowTest, PlainAndSpecialWindowsInLevelOrderAndTheRotateDriver) {
  Application::shared().resetForTests();
  auto game = std::make_shared<Window>(Rect{0, 0, 320, 480});
  auto keyboard = std::make_shared<Window>(Rect{0, 0, 320, 480}, Window::Kind::Special);
  auto sdk = std::make_shared<Window>(Rect{0, 0, 320, 480});
  // The windows are shown in another order than their levels: this one first, then the game
  // window, which keeps the default level. The list goes by level, lowest first, so the keyboard's
  // 2000 puts it at the back.
  sdk->setWindowLevel(1006);
  keyboard->setWindowLevel(2000);
  sdk->makeKeyAndVisible();
  game->makeKeyAndVisible();
  keyboard->makeKeyAndVisible();
  auto windows = Window::windows();
  // At least three, not exactly three, so a window left from elsewhere does not fail the test.
  ASSERT_GE(windows.size(), 3u);
  EXPECT_EQ(windows.back(), keyboard.get());
  EXPECT_FALSE(Window::keyWindow()->isPlain());
  EXPECT_EQ(keyboard->className(), "SpecialWindow");
  // A window hidden after it was shown is no longer among them.
  sdk->setHidden(true);
  windows = Window::windows();
  // `sdk` still owns the window here, so its absence comes from being hidden and not from being
  // destroyed.
  EXPECT_EQ(std::count(windows.begin(), windows.end(), sdk.get()), 0);
  sdk->setHidden(false);

  // The top screen of a stack hears the turn; a root that refuses keeps the bar.
  auto top = std::make_shared<Turning>();
  auto stack = std::make_shared<NavigationController>(std::make_shared<Turning>());
  stack->pushViewController(top, false);
  auto root = std::make_shared<Turning>();
  root->agrees = false;
  game->setRootViewController(root);
  EXPECT_FALSE(RotateDriver::rotate(InterfaceOrientation::LandscapeLeft));
  EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
  root->agrees = true;
  EXPECT_TRUE(RotateDriver::rotate(InterfaceOrientation::LandscapeLeft));
  // Exactly one entry: the refused attempt above must not have told the root of a turn that did
  // not happen.
  EXPECT_EQ(root->told, std::vector<InterfaceOrientation>{InterfaceOrientation::LandscapeLeft});
  EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeLeft);
  // The stack is in no window, so it is called directly to see that it passes the turn on to the
  // pushed controller.
  stack->willRotateToInterfaceOrientation(InterfaceOrientation::Portrait, 0.3);
  EXPECT_EQ(top->told, std::vector<InterfaceOrientation>{InterfaceOrientation::Portrait});
  Application::shared().resetForTests();

  // The idiom and the pixel width come from the device.
  Device::shared().usePreset("ipad-retina");
  EXPECT_TRUE(Device::shared().isPad());
  EXPECT_EQ(Device::shared().pixelWidth(), 2 * Device::shared().facts().screenWidth);
  // The preset is shared by the process; leaving the tablet one would change sizes for later
  // tests.
  Device::shared().usePreset(Device::kDefaultClass);
}

TEST(ViewControllerTest, ChildControllersAreHeldByTheirParentAndFindItsStack) {
  auto parent = std::make_shared<ViewController>();
  auto stack = std::make_shared<NavigationController>(parent);
  auto child = std::make_shared<ViewController>();
  std::weak_ptr<ViewController> weak = child;
  parent->addChildViewController(child);
  child.reset();
  // An assertion that stops the test, because the lines below dereference weak.lock().
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(weak.lock()->parentViewController(), parent.get());
  // The child is not on the stack itself; it finds it by way of its parent, which is the stack's
  // root.
  EXPECT_EQ(weak.lock()->navigationController(), stack.get());
  // The temporary from lock() keeps the child alive through its own removal and lets go at the end
  // of the statement, so it has expired by the next line.
  weak.lock()->removeFromParentViewController();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(parent->childViewControllers().empty());
}

}  // namespace
