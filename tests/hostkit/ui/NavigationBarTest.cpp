// The bar above a navigation stack shows the top page's title in its middle,
// in an ink that reads on its tint, and, while a page lies under the top, a
// back control at its left that pops the top page with the stack's slide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/forms/FormController.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;
using testsupport::colourNear;
using testsupport::KitFrame;
using testsupport::KitRgb;

// 0.35 s of refreshes at 60 a second, and one more.
constexpr int kBarSlideFrames = 22;
// The two form colours differ by 200 in green, so the tolerance of 4 used on them below can't take
// one page for the other.
constexpr KitRgb kRootFormColour{200, 0, 0};
constexpr KitRgb kPushedFormColour{230, 200, 0};
// The bar's middle, where a short title is drawn, and its left, where the back control is.
constexpr Rect kBarMiddle{100, 6, 120, 32};
// Covers x 0 to 79 and so ends short of kBarMiddle at 100: title ink inside the middle box can't
// be counted as a back control.
constexpr Rect kBarLeft{0, 1, 80, 42};
// Window coordinates, which are also the stack's, since BarStage lays the stack over the whole
// window from its origin.
constexpr Point kBackControlPlace{30, 22};

// A form titled `title`; its rows are drawn over `colour` when one is given.
std::shared_ptr<FormController> titledForm(const std::string& title, std::optional<KitRgb> colour = std::nullopt) {
  // An empty title is allowed, and the test of the bar's items uses one to see what the back
  // control then reads.
  FormRoot root;
  root.title = title;
  auto page = std::make_shared<FormController>(root);
  if (colour) {
    // The result is dropped: the call is made for its effect, before the table view is
    // dereferenced on the next line. Keep this order.
    page->view();
    // Dividing by 255.0 keeps the fraction, so 200 becomes about 0.784; dividing by a whole 255
    // would turn it into 0.
    page->tableView()->setBackgroundColor(Color{(*colour)[0] / 255.0, (*colour)[1] / 255.0, (*colour)[2] / 255.0, 1});
  }
  return page;
}

// Whether some pixel in the rectangle is within `tolerance` of `colour`.
bool barInkIn(const KitFrame& screen, const Rect& box, const KitRgb& colour, int tolerance = 40) {
  for (double y = box.y; y < box.y + box.height; ++y)
    for (double x = box.x; x < box.x + box.width; ++x)
      if (colourNear(screen.at(x, y), colour, tolerance)) return true;
  return false;
}

// Whether every pixel in the rectangle is the bar's fill.
bool onlyBarFill(const KitFrame& screen, const Rect& box, const KitRgb& fill) {
  for (double y = box.y; y < box.y + box.height; ++y)
    for (double x = box.x; x < box.x + box.width; ++x)
      if (!colourNear(screen.at(x, y), fill, 4)) return false;
  return true;
}

// A window showing a stack over all of it.
struct BarStage {
  // The body can use the window because its default initializer has run by then. The frame is set
  // by hand because the stack's view is added as a plain subview, not through a root view
  // controller.
  explicit BarStage(std::shared_ptr<ViewController> root) : navigation(std::make_shared<NavigationController>(root)) {
    navigation->view()->setFrame(window->bounds());
    window->addSubview(navigation->view());
    window->makeKeyAndVisible();
  }
  // Declared before the stack, so it is destroyed after it.
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  std::shared_ptr<NavigationController> navigation;
};

TEST(NavigationBar, TheTopTitleReadsOnTheTintAndTheBackControlPopsWithASlide) {
  struct Case {
    const char* name;
    std::optional<Color> tint;
    // The fill is the tint scaled to 255, so 0.9 gives 229.5, written as 230. The back ink is blue
    // with a black title, but white like the title on the dark tint.
    KitRgb fill, title, back;
  };
  const Case cases[] = {
      {"the default bar", std::nullopt, KitRgb{247, 247, 247}, KitRgb{0, 0, 0}, KitRgb{0, 122, 255}},
      {"the forms' dark tint", Color{75 / 255.0, 26 / 255.0, 4 / 255.0, 1}, KitRgb{75, 26, 4}, KitRgb{255, 255, 255},
       KitRgb{255, 255, 255}},
      {"a light tint", Color{0.8, 0.9, 0.8, 1}, KitRgb{204, 230, 204}, KitRgb{0, 0, 0}, KitRgb{0, 122, 255}},
  };
  KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  // Outlives the stage of each case, as the slides are moved on only by the stepped refreshes
  // below.
  testsupport::SteppedClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarStage stage(titledForm("Forms", kRootFormColour));
    NavigationController& navigation = *stage.navigation;
    navigation.navigationBar().setTintColor(c.tint);
    screen.present();
    EXPECT_TRUE(barInkIn(screen, kBarMiddle, c.title)) << "the root's title in the middle";
    // Together with the ink found there after the push, this shows that the control comes and goes
    // with the page below the top.
    EXPECT_TRUE(onlyBarFill(screen, kBarLeft, c.fill)) << "no back control over the root";

    navigation.pushViewController(titledForm("Second", kPushedFormColour), true);
    // No refresh has run since the push, so the slide is at its very start. Were the tap let
    // through, the stack would be back to one page.
    testsupport::tapKit(kBackControlPlace);
    EXPECT_EQ(navigation.viewControllers().size(), 2u) << "no tap while the pages slide";
    // 0.35 s at 60 a second is 21 refreshes, so 22 end the slide before the pixels are read and
    // the next tap is made.
    RunLoop::main().stepRefreshes(kBarSlideFrames);
    screen.present();
    EXPECT_TRUE(barInkIn(screen, kBarMiddle, c.title)) << "the pushed page's title";
    EXPECT_TRUE(barInkIn(screen, kBarLeft, c.back)) << "a back control at the left";

    testsupport::tapKit(kBackControlPlace);
    // The stack is shorter at once, while both pages are still to be seen sliding. The checks
    // below make sense only after a pop, hence the assert.
    ASSERT_EQ(navigation.viewControllers().size(), 1u) << "the back control pops the top page";
    // 22 / 2 is 11 of the slide's 21 frames, a little past the middle, so each page still covers
    // one edge of the window.
    RunLoop::main().stepRefreshes(kBarSlideFrames / 2);
    screen.present();
    EXPECT_TRUE(colourNear(screen.at(5, 300), kRootFormColour, 4)) << "half way, the root comes in from the left";
    EXPECT_TRUE(colourNear(screen.at(315, 300), kPushedFormColour, 4)) << "as the popped page leaves to the right";
    RunLoop::main().stepRefreshes(kBarSlideFrames);
    screen.present();
    EXPECT_TRUE(colourNear(screen.at(315, 300), kRootFormColour, 4)) << "the root in place";
    EXPECT_TRUE(barInkIn(screen, kBarMiddle, c.title));
    EXPECT_TRUE(onlyBarFill(screen, kBarLeft, c.fill)) << "the root again shows no back control";
  }
}

// What the bar shows: the title in its middle and the back control's text
// (none while it shows none).
struct BarItems {
  std::string title;
  // Kept apart from an empty string, so a control with no text doesn't compare equal to no
  // control.
  std::optional<std::string> back;
  bool operator==(const BarItems& o) const { return title == o.title && back == o.back; }
};

// GoogleTest finds this by argument lookup and prints readable items when a comparison fails.
std::ostream& operator<<(std::ostream& out, const BarItems& items) {
  return out << '"' << items.title << "\" back " << (items.back ? '"' + *items.back + '"' : std::string("none"));
}

// Reads the items from the bar's direct subviews by class name. Hidden ones are skipped, so a
// control that is kept but hidden counts as none. With no visible label the title stays empty, and
// with several the last one wins.
BarItems shownBarItems(NavigationController& navigation) {
  BarItems items;
  for (const auto& view : navigation.navigationBar().subviews()) {
    if (view->isHidden()) continue;
    if (view->className() == "Label") items.title = view->displayedText();
    if (view->className() == "Button") items.back = view->displayedText();
  }
  return items;
}

TEST(NavigationBar, ItsItemsFollowTheStackAsItChanges) {
  // The test holds every page itself, so a page can still be given a title after it has left the
  // stack.
  const auto a = titledForm("A"), b = titledForm("B"), untitled = titledForm(""), d = titledForm("D"),
             x = titledForm("X"), y = titledForm("Y");
  struct Step {
    const char* name;
    std::function<void(NavigationController&)> change;
    BarItems shown;
  };
  // The steps share one stack and each starts from what the last one left, so their order matters.
  // After the pushes it holds A, B, the untitled page and D; the pop to B leaves A and B, and the
  // pop to the root leaves X, by then titled Z. Popping that only page changes nothing.
  const Step steps[] = {
      {"the root", [](NavigationController&) {}, {"A", std::nullopt}},
      {"a push", [&](NavigationController& n) { n.pushViewController(b, false); }, {"B", "A"}},
      {"a sliding push of an untitled page",
       [&](NavigationController& n) { n.pushViewController(untitled, true); },
       {"", "B"}},
      {"over an untitled page", [&](NavigationController& n) { n.pushViewController(d, true); }, {"D", "返回"}},
      {"a pop to a page", [&](NavigationController& n) { n.popToViewController(b.get(), true); }, {"B", "A"}},
      {"new pages under the same top",
       [&](NavigationController& n) {
         // The top page stays the same, so only the back text can show that the page under it was
         // exchanged.
         n.setViewControllers({x, b}, false);
       },
       {"B", "X"}},
      {"a new title under the top", [&](NavigationController&) { x->setTitle("Z"); }, {"B", "Z"}},
      {"a new title on top", [&](NavigationController&) { b->setTitle("B2"); }, {"B2", "Z"}},
      {"a pop to the root", [&](NavigationController& n) { n.popViewController(true); }, {"Z", std::nullopt}},
      {"a new title off the stack", [&](NavigationController&) { b->setTitle("gone"); }, {"Z", std::nullopt}},
      {"a pop of the only page", [&](NavigationController& n) { n.popViewController(true); }, {"Z", std::nullopt}},
      {"a replacement", [&](NavigationController& n) { n.setViewControllers({y}, true); }, {"Y", std::nullopt}},
  };
  testsupport::SteppedClock clock;
  BarStage stage(a);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(*stage.navigation);
    // Read before any refresh, so the items must change with the stack and not wait for the slide.
    // The second reading catches a slide's end that puts old items back.
    EXPECT_EQ(shownBarItems(*stage.navigation), step.shown) << "at once";
    RunLoop::main().stepRefreshes(kBarSlideFrames);
    EXPECT_EQ(shownBarItems(*stage.navigation), step.shown) << "after the slide";
  }
}

}  // namespace
