/*
 * Checks which pages a pop takes off a navigation stack, and that taps made during a pop's slide
 * are dropped. The first test pops without animation and compares the returned pages, the
 * remaining stack and a log that the pages write into. The second puts a stack over a button that
 * counts taps, then taps the same place before, during and after a slide, moving time on by
 * stepped refreshes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

// Writes its appearance calls to a log shared by all pages, which shows their order across pages.
// The log is held by reference and must outlive them.
class Page : public ViewController {
 public:
  explicit Page(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void viewWillAppear(bool) override { log_.push_back(name_ + " appears"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + " leaves"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(NavigationPop, PopsToATargetOrTheRoot) {
  std::vector<std::string> log;
  auto a = std::make_shared<Page>(log, "a");
  auto b = std::make_shared<Page>(log, "b");
  auto c = std::make_shared<Page>(log, "c");
  auto d = std::make_shared<Page>(log, "d");
  auto navigation = std::make_shared<NavigationController>(a);
  Window window(Rect{0, 0, 320, 480});
  window.setRootViewController(navigation);
  for (auto& page : {b, c, d}) navigation->pushViewController(page, false);
  // Drops the entries of the set-up, so the log compared below holds only what the pops cause.
  log.clear();

  EXPECT_TRUE(navigation->popToViewController(d.get(), false).empty()) << "already on top";
  ViewController stranger;
  EXPECT_TRUE(navigation->popToViewController(&stranger, false).empty());
  // The target stays and the pages above it are returned from the lower to the upper, so c comes
  // before d.
  auto popped = navigation->popToViewController(b.get(), false);
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c, d}));
  EXPECT_EQ(navigation->topViewController(), b.get());
  EXPECT_EQ(log, (std::vector<std::string>{"d leaves", "b appears"})) << "only the shown page hears of it";
  // A popped page loses its link to the stack even while the test still holds it.
  EXPECT_EQ(c->navigationController(), nullptr);

  // A popped page can be pushed again. The stack is then a, b, c, so popping to the root returns
  // two pages and a second call returns none.
  navigation->pushViewController(c, false);
  EXPECT_EQ(navigation->popToRootViewController(false).size(), 2u);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_TRUE(navigation->popToRootViewController(false).empty());
}

// A page with a back button at its top left that pops its stack.
std::shared_ptr<ViewController> pageWithBack() {
  auto page = std::make_shared<ViewController>();
  auto back = std::make_shared<Button>(Rect{10, 10, 80, 30});
  back->setTitle("返回");
  // The page's view holds the button and the button holds this closure, so a strong pointer here
  // would keep the page alive for good.
  std::weak_ptr<ViewController> weak = page;
  back->addTarget([weak](Button&) {
    if (auto alive = weak.lock(); alive && alive->navigationController())
      alive->navigationController()->popViewController(true);
  });
  page->view()->addSubview(back);
  return page;
}

TEST(NavigationPop, ATapWhilePagesSlideReachesNothing) {
  constexpr int kSlideFrames = 21;  // 0.35 s of refreshes at 60 a second
  testsupport::SteppedClock clock;
  // The slide's start, about its middle, and the last step before its 21 frames are over.
  for (int framesIn : {0, 10, 20}) {
    SCOPED_TRACE("the second tap " + std::to_string(framesIn) + " frames into the slide");
    // The game under the stack, taking every tap that reaches it.
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    auto game = std::make_shared<Button>(window->bounds());
    int gameTaps = 0;
    game->addTarget([&](Button&) { ++gameTaps; });
    window->addSubview(game);
    auto root = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    navigation->view()->setFrame(Rect{20, 40, 280, 400});
    // Two pages over the root make three, so a wrongly accepted second tap would show as one page
    // left instead of two.
    for (int i = 0; i < 2; ++i) navigation->pushViewController(pageWithBack(), false);
    window->addSubview(navigation->view());
    window->makeKeyAndVisible();
    // The button's middle, 10 + 80 / 2 and 10 + 30 / 2, moved by the stack's origin to (70, 65).
    // It holds for both pushed pages, as the bar is hidden.
    const Point back{20 + 50, 40 + 25};

    testsupport::tapKit(back);
    RunLoop::main().stepRefreshes(framesIn);
    testsupport::tapKit(back);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a double tap pops one screen";
    // A full slide's worth on top of the frames already run, so the slide is over in each case.
    RunLoop::main().stepRefreshes(kSlideFrames);
    testsupport::tapKit(back);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "after the slide a tap reaches the page again";
    EXPECT_EQ(gameTaps, 0) << "nothing falls through to the game";
  }
}

}  // namespace
