// An animated change of a navigation stack slides the leaving page out as
// the entering one comes in: in every frame of the slide one page or the
// other fills the stack's view, nothing of it is drawn beyond that view, and
// a shown bar stays put in front. However changes follow one another within
// a slide, each page that left goes once, and only a page still shown when
// the last change that moved it ends hears that it appeared.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;
using testsupport::colourNear;
using testsupport::KitFrame;
using testsupport::KitRgb;

constexpr KitRgb kGame{0, 160, 0};
constexpr KitRgb kFirst{200, 0, 0};
constexpr KitRgb kSecond{230, 200, 0};
constexpr KitRgb kThird{160, 0, 160};
// The stack's view inside the window, with the game's colour around it.
constexpr Rect kStack{20, 40, 280, 400};
// 0.35 s of refreshes at 60 a second.
constexpr int kSlideFrames = 21;

Color colourOf(const KitRgb& rgb) { return Color{rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1}; }

using Pages = std::vector<std::shared_ptr<ViewController>>;

// Pages of the first, second and third colours.
Pages solidPages() {
  Pages pages;
  for (const KitRgb& colour : {kFirst, kSecond, kThird}) {
    pages.push_back(std::make_shared<ViewController>());
    pages.back()->view()->setBackgroundColor(colourOf(colour));
  }
  return pages;
}

// A window of the game's colour showing a stack of `pages` in kStack.
struct Stage {
  Stage(const Pages& pages, bool barShown) : navigation(std::make_shared<NavigationController>(pages.front())) {
    window->setBackgroundColor(colourOf(kGame));
    navigation->setNavigationBarHidden(!barShown);
    navigation->view()->setFrame(kStack);
    for (size_t i = 1; i < pages.size(); ++i) navigation->pushViewController(pages[i], false);
    window->addSubview(navigation->view());
    window->makeKeyAndVisible();
  }
  // Where the pages start, under the bar when it shows.
  double top() const { return kStack.y + (navigation->isNavigationBarHidden() ? 0 : NavigationController::kBarHeight); }

  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  std::shared_ptr<NavigationController> navigation;
};

// Across the pages' room, on a few lines, nothing of the game shows; just
// beside the stack's view, only the game.
::testing::AssertionResult filledAndBounded(const KitFrame& screen, const Stage& stage) {
  for (double y : {stage.top() + 2, stage.top() + 180, kStack.y + kStack.height - 2}) {
    for (double x = kStack.x; x < kStack.x + kStack.width; ++x) {
      if (colourNear(screen.at(x, y), kGame, 40))
        return ::testing::AssertionFailure() << "the game shows at " << x << ", " << y;
    }
    for (double x : {kStack.x - 2, kStack.x + kStack.width + 2}) {
      if (!colourNear(screen.at(x, y), kGame))
        return ::testing::AssertionFailure() << "drawn beyond the stack's view at " << x << ", " << y;
    }
  }
  return ::testing::AssertionSuccess();
}

struct Change {
  const char* name;
  bool barShown;
  // The stack before the change, from the first, second and third pages.
  std::function<Pages(const Pages&)> before;
  std::function<void(NavigationController&, const Pages&)> change;
  KitRgb leaving, entering;
  // Whether the entering page comes from the left (a pop).
  bool fromLeft;
};

TEST(NavigationTransition, TheLeavingPageSlidesOutAsTheEnteringOneComesIn) {
  const Change changes[] = {
      {"push", false, [](const Pages& p) { return Pages{p[0]}; },
       [](NavigationController& n, const Pages& p) { n.pushViewController(p[1], true); }, kFirst, kSecond, false},
      {"pop", true,
       [](const Pages& p) {
         return Pages{p[0], p[1]};
       },
       [](NavigationController& n, const Pages&) { n.popViewController(true); }, kSecond, kFirst, true},
      {"pop-to", false,
       [](const Pages& p) {
         return Pages{p[0], p[1], p[2]};
       },
       [](NavigationController& n, const Pages& p) { n.popToViewController(p[0].get(), true); }, kThird, kFirst, true},
      {"replace", true,
       [](const Pages& p) {
         return Pages{p[0], p[1]};
       },
       [](NavigationController& n, const Pages& p) { n.setViewControllers({p[2]}, true); }, kSecond, kThird, false},
  };
  KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  testsupport::SteppedClock clock;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const Pages pages = solidPages();
    Stage stage(c.before(pages), c.barShown);
    screen.present();
    const KitRgb barLeft = screen.at(kStack.x + 5, kStack.y + 20), barRight = screen.at(kStack.x + 275, kStack.y + 20);
    ASSERT_TRUE(colourNear(screen.at(kStack.x + 140, stage.top() + 100), c.leaving));

    c.change(*stage.navigation, pages);
    for (int frame = 0; frame < kSlideFrames; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      screen.present();
      ASSERT_TRUE(filledAndBounded(screen, stage));
      if (c.barShown) {
        ASSERT_TRUE(colourNear(screen.at(kStack.x + 5, kStack.y + 20), barLeft)) << "the bar stays put";
        ASSERT_TRUE(colourNear(screen.at(kStack.x + 275, kStack.y + 20), barRight));
      }
      if (frame == kSlideFrames / 2) {
        const KitRgb& left = c.fromLeft ? c.entering : c.leaving;
        const KitRgb& right = c.fromLeft ? c.leaving : c.entering;
        for (double y : {stage.top() + 10, stage.top() + 200}) {
          EXPECT_TRUE(colourNear(screen.at(kStack.x + 30, y), left)) << "half way, on the left";
          EXPECT_TRUE(colourNear(screen.at(kStack.x + 250, y), right)) << "half way, on the right";
        }
      }
      RunLoop::main().stepRefreshes(1);
    }
    screen.present();
    for (double x : {kStack.x + 5, kStack.x + 140, kStack.x + 275})
      EXPECT_TRUE(colourNear(screen.at(x, stage.top() + 100), c.entering)) << "only the entering page at the end";
    EXPECT_EQ(stage.navigation->view()->subviews().size(), 2u) << "the leaving page gone, the bar kept";
  }
}

TEST(NavigationTransition, APageSentBackAndForthWithinASlideLeavesOnlyWhenItsLastSlideEnds) {
  KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  testsupport::SteppedClock clock;
  const Pages pages = solidPages();
  Stage stage({pages[0]}, false);
  // The first page leaves, comes back, and leaves again while its first
  // slide still runs: that slide's end must not take it away mid-way.
  stage.navigation->pushViewController(pages[1], true);
  RunLoop::main().stepRefreshes(5);
  stage.navigation->popViewController(true);
  RunLoop::main().stepRefreshes(5);
  stage.navigation->pushViewController(pages[1], true);
  for (int frame = 10; frame < 10 + kSlideFrames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    screen.present();
    ASSERT_TRUE(filledAndBounded(screen, stage));
    RunLoop::main().stepRefreshes(1);
  }
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(kStack.x + 5, kStack.y + 100), kSecond));
  EXPECT_EQ(pages[0]->view()->superview(), nullptr) << "gone once it has slid out";
  EXPECT_EQ(pages[1]->view()->superview(), stage.navigation->view().get());
}

// Counts the appearance calls it hears: will-appear, did-appear,
// will-disappear, did-disappear.
class CountedPage : public ViewController {
 public:
  void viewWillAppear(bool) override { ++heard[0]; }
  void viewDidAppear(bool) override { ++heard[1]; }
  void viewWillDisappear(bool) override { ++heard[2]; }
  void viewDidDisappear(bool) override { ++heard[3]; }
  std::array<int, 4> heard{};
};

TEST(NavigationTransition, TwoChangesWithinOneSlideLeaveOnlyTheTopPageAndEachLeaverHearsItOnce) {
  using CountedPages = std::vector<std::shared_ptr<CountedPage>>;
  using Change = std::function<void(NavigationController&, const CountedPages&)>;
  using Heard = std::array<int, 4>;  // will-appear, did-appear, will-disappear, did-disappear
  struct TwoChanges {
    const char* name;
    size_t stacked;  // the first pages on the stack before
    Change first, second;
    size_t top;
    std::array<Heard, 3> heard;  // by each page
  };
  const Change pop = [](NavigationController& n, const CountedPages&) { n.popViewController(true); };
  const Change pushSecond = [](NavigationController& n, const CountedPages& p) { n.pushViewController(p[1], true); };
  // A page sent out by the second change hears no did-appear when the first slide ends.
  const TwoChanges cases[] = {
      {"pop-pop", 3, pop, pop, 0, {{{1, 1, 0, 0}, {1, 0, 1, 1}, {0, 0, 1, 1}}}},
      {"push-push",
       1,
       pushSecond,
       [](NavigationController& n, const CountedPages& p) { n.pushViewController(p[2], true); },
       2,
       {{{0, 0, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 0}}}},
      {"push-replace",
       1,
       pushSecond,
       [](NavigationController& n, const CountedPages& p) { n.setViewControllers({p[2]}, true); },
       2,
       {{{0, 0, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 0}}}},
      // The third page left at once before its slide ends: it heard of it then.
      {"pop, then a push and a pop at once",
       3,
       pop,
       [](NavigationController& n, const CountedPages& p) {
         n.pushViewController(p[2], false);
         n.popViewController(false);
       },
       1,
       {{{0, 0, 0, 0}, {2, 1, 1, 1}, {1, 1, 2, 1}}}},
      // The pushed page left at once, detached before the push's slide ends.
      {"push, then a pop at once",
       1,
       pushSecond,
       [](NavigationController& n, const CountedPages&) { n.popViewController(false); },
       0,
       {{{1, 1, 1, 0}, {1, 0, 1, 1}, {0, 0, 0, 0}}}},
  };
  testsupport::SteppedClock clock;
  for (double width : {280.0, 320.0, 480.0}) {
    for (int framesBetween : {1, 7, 14, 20}) {
      for (const TwoChanges& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + " wide, the second change " +
                     std::to_string(framesBetween) + " frames into the slide");
        const CountedPages pages{std::make_shared<CountedPage>(), std::make_shared<CountedPage>(),
                                 std::make_shared<CountedPage>()};
        auto navigation = std::make_shared<NavigationController>(pages[0]);
        navigation->view()->setFrame(Rect{0, 0, width, 400});
        for (size_t i = 1; i < c.stacked; ++i) navigation->pushViewController(pages[i], false);
        for (const auto& page : pages) page->heard = {};

        c.first(*navigation, pages);
        RunLoop::main().stepRefreshes(framesBetween);
        c.second(*navigation, pages);
        RunLoop::main().stepRefreshes(kSlideFrames);

        EXPECT_EQ(navigation->view()->subviews().size(), 2u) << "the top page and the bar";
        for (size_t i = 0; i < pages.size(); ++i) {
          EXPECT_EQ(pages[i]->view()->superview(), i == c.top ? navigation->view().get() : nullptr) << "page " << i;
          EXPECT_EQ(pages[i]->heard, c.heard[i]) << "page " << i << ": will-appear, did-appear, will-disappear, "
                                                 << "did-disappear";
        }
      }
    }
  }
}

}  // namespace
