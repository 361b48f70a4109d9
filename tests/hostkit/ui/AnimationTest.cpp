/*
 * Checks view animations and controller transitions against a stepped clock, so that progress
 * depends on refreshes counted by the test and not on real time. A view has two states here: the
 * model value, which changes at once, and the presented value, which moves towards it as the run
 * loop is stepped. Controllers follow the same split: their relations change at once, while
 * appearance calls, completions and the removal of old views wait for the end of the slide. Each
 * test makes its clock before it starts an animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;
using testsupport::SteppedClock;

// Sixty refreshes make one second, so a duration in seconds times 60 gives the count to step.
void step(int refreshes) { RunLoop::main().stepRefreshes(refreshes); }

TEST(ViewAnimationTest, FrameAndAlphaMoveOnTheClockAndCompleteOnceAtTheEnd) {
  SteppedClock clock;
  auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
  int completions = 0;
  Animation::animate(
      1,
      [&] {
        view->setFrame(Rect{100, 50, 200, 100});
        view->setAlpha(0);
      },
      [&] { ++completions; }, AnimationCurve::Linear);
  EXPECT_EQ(view->frame().x, 100) << "the model takes the new value at once";
  EXPECT_EQ(view->presentedFrame().x, 0);

  // Half of the one second on a linear curve: x goes from 0 to 50 of 100, y to 25 of 50, width
  // from 100 to 150, and alpha from 1 to 0.5.
  step(30);
  EXPECT_NEAR(view->presentedFrame().x, 50, 1e-6);
  EXPECT_NEAR(view->presentedFrame().y, 25, 1e-6);
  EXPECT_NEAR(view->presentedFrame().width, 150, 1e-6);
  EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-6);
  // 59 refreshes in all, one short of the end, so the completion must still be waiting.
  step(29);
  EXPECT_EQ(completions, 0);
  step(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(view->presentedFrame().x, 100);
  EXPECT_EQ(view->presentedAlpha(), 0);
  // A further second shows that the finished animation does not complete again.
  step(60);
  EXPECT_EQ(completions, 1);

  // Eased: slow at the ends. Outside an animation a change shows at once.
  Animation::animate(1, [&] { view->setAlpha(1); });
  // A quarter of the way in, a linear curve would show 0.25; the eased one lags behind it. At the
  // halfway point the two meet at 0.5.
  step(15);
  EXPECT_LT(view->presentedAlpha(), 0.25);
  step(15);
  EXPECT_NEAR(view->presentedAlpha(), 0.5, 1e-6);
  // A new animation starts from what is shown, not from the model value.
  Animation::animate(1, [&] { view->setAlpha(0); }, {}, AnimationCurve::Linear);
  // From the shown 0.5 down to 0, half the time gives 0.25. Starting from the model value of 1
  // would give 0.5 instead.
  step(30);
  EXPECT_NEAR(view->presentedAlpha(), 0.25, 1e-6);
  // Set outside an animation while one is still running: the plain change wins and is shown
  // without a step.
  view->setAlpha(0.75);
  EXPECT_EQ(view->presentedAlpha(), 0.75);
}

TEST(ViewAnimationTest, ZeroDurationCompletesOnTheNextTurn) {
  SteppedClock clock;
  auto view = std::make_shared<View>();
  bool done = false;
  Animation::animate(0, [&] { view->setAlpha(0.5); }, [&] { done = true; });
  // The value is already shown, but the completion is held for the run loop, so a caller can rely
  // on it not running inside animate.
  EXPECT_FALSE(done);
  EXPECT_EQ(view->presentedAlpha(), 0.5);
  step(1);
  EXPECT_TRUE(done);
}

// Records the appearance calls it gets.
class Recorder : public ViewController {
 public:
  // Recorders share one log by reference, which keeps calls to different controllers in their real
  // order. The log must outlive them.
  explicit Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void viewDidAppear(bool) override { log_.push_back(name_ + " did appear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + " did disappear"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(TransitionTest, NavigationFinishesAfterItsTransition) {
  SteppedClock clock;
  std::vector<std::string> log;
  auto first = std::make_shared<Recorder>(log, "first");
  auto second = std::make_shared<Recorder>(log, "second");
  auto navigation = std::make_shared<NavigationController>(first);
  // Loads the container's view first and then empties the log, so that the log holds just what the
  // push causes.
  navigation->view();
  log.clear();

  navigation->pushViewController(second, true);
  EXPECT_EQ(second->view()->superview(), navigation->view().get()) << "in place at once";
  EXPECT_EQ(first->view()->superview(), navigation->view().get()) << "still shown while sliding";
  EXPECT_EQ(second->view()->frame().x, 0) << "its place taken at once";
  EXPECT_GT(second->view()->presentedFrame().x, 0) << "shown coming in from the right";
  // 0.35 s is 21 refreshes; after 20 neither controller may have been told.
  step(20);
  EXPECT_TRUE(log.empty());
  step(1);  // 0.35 s
  EXPECT_EQ(second->view()->presentedFrame().x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first did disappear", "second did appear"}));
  EXPECT_EQ(first->view()->superview(), nullptr);

  // Popping back before a push has finished leaves the returning view shown.
  log.clear();
  // No refresh passes between the two calls, so the pop is cut short by the push. Its end must not
  // take away the view that the push has brought back.
  navigation->popViewController(true);
  navigation->pushViewController(second, true);
  step(21);
  EXPECT_EQ(second->view()->superview(), navigation->view().get());
  EXPECT_EQ(first->view()->superview(), nullptr);
}

TEST(TransitionTest, ModalPresentationCompletesAfterItsTransition) {
  SteppedClock clock;
  std::vector<std::string> log;
  auto base = std::make_shared<Recorder>(log, "base");
  auto modal = std::make_shared<Recorder>(log, "modal");
  bool presented = false;
  base->presentViewController(modal, true, [&] { presented = true; });
  EXPECT_EQ(base->presentedViewController(), modal.get());
  EXPECT_EQ(modal->view()->transition("presentation")->subtype, "fromBottom");
  // 0.3 s is 18 refreshes, so 17 leave the presentation unfinished.
  step(17);
  EXPECT_FALSE(presented);
  step(1);  // 0.3 s
  EXPECT_TRUE(presented);
  EXPECT_EQ(log, std::vector<std::string>{"modal did appear"});

  bool dismissed = false;
  modal->dismissViewController(true, [&] { dismissed = true; });
  // The relation ends at once, but the view stays in the base's view until it has slid out.
  EXPECT_EQ(base->presentedViewController(), nullptr);
  EXPECT_EQ(modal->view()->superview(), base->view().get()) << "leaves over the transition";
  step(18);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(modal->view()->superview(), nullptr);

  // Without animation everything happens at once.
  bool now = false;
  base->presentViewController(modal, false, [&] { now = true; });
  EXPECT_TRUE(now);
}

TEST(TransitionTest, AModalGoneOrBackBeforeItsSlideEndsHearsOnlyWhatItIs) {
  SteppedClock clock;
  std::vector<std::string> log;
  auto base = std::make_shared<Recorder>(log, "base");
  auto modal = std::make_shared<Recorder>(log, "modal");

  // Dismissed within its presentation: it never appeared.
  base->presentViewController(modal, true);
  // Six of the 18 refreshes, a third of the slide. The appearance call that belongs to its end
  // must then be dropped, not sent late.
  step(6);
  base->dismissViewController(true);
  step(30);
  EXPECT_EQ(log, std::vector<std::string>{"modal did disappear"});
  EXPECT_EQ(modal->view()->superview(), nullptr);

  // Presented again within its dismissal: it stays, shown.
  log.clear();
  base->presentViewController(modal, false);
  base->dismissViewController(true);
  step(6);
  base->presentViewController(modal, true);
  step(30);
  // One entry from the presentation without animation and one from the second presentation. The
  // interrupted dismissal adds no disappearance and must not remove the view when its time would
  // have come.
  EXPECT_EQ(log, (std::vector<std::string>{"modal did appear", "modal did appear"}));
  EXPECT_EQ(base->presentedViewController(), modal.get());
  EXPECT_EQ(modal->view()->superview(), base->view().get());
  EXPECT_EQ(modal->view()->presentedFrame().y, 0) << "in place";
}

}  // namespace
