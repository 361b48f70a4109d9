/*
 * Checks toolbars and navigation bars by the pixels they draw and by the items a finger runs. A
 * bar is set up, drawn off screen and sampled at points known to hold background, title or rule.
 * The touch test takes its positions from the toolbar's own item frames, which ties what is drawn
 * to what can be pressed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/input/Touch.h"
#include "hostkit/ui/views/Toolbar.h"
#include "tests/hostkit/ui/DrawnView.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

constexpr Rgba kBarGrey{247, 247, 247, 255};
constexpr Rgba kHairlineGrey{179, 179, 179, 255};
constexpr Rgba kTintBlue{0, 122, 255, 255};

TEST(ToolbarDrawingTest, ItemsStandInTheirPlacesInTheStyleColours) {
  struct Case {
    BarStyle style;
    Rgba fill;
    Rgba ink;
  };
  const Case cases[] = {
      {BarStyle::Default, kBarGrey, kTintBlue},
      {BarStyle::Black, Rgba{28, 28, 28, 255}, Rgba{255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto bar = std::make_shared<Toolbar>(Rect{0, 0, 320, 44});
    bar->setBarStyle(c.style);
    // "Cancel" at the left edge, "Done" pushed to the right edge.
    bar->setItems({BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, {}), BarButtonItem::flexibleSpace(),
                   BarButtonItem::withTitle("Done", BarButtonItem::Style::Plain, {})});
    // Drawn after the style and the items are set, as the samples below depend on both.
    const DrawnView drawn(*bar);
    // x = 160 falls in the flexible space between the titles, so the bar's own fill shows there.
    EXPECT_TRUE(DrawnView::near(drawn.at(160, 30), c.fill, 2));
    // Glyph edges blend into the fill, so ink is searched for over a whole area and with a wide
    // tolerance, not at a single pixel.
    EXPECT_TRUE(drawn.anyNear(Rect{12, 10, 70, 24}, c.ink, 40));
    EXPECT_TRUE(drawn.anyNear(Rect{250, 10, 58, 24}, c.ink, 40));
    // The middle stays free of ink, which shows that the space pushed the titles apart.
    EXPECT_FALSE(drawn.anyNear(Rect{110, 0, 100, 44}, c.ink, 60));
  }
}

TEST(ToolbarDrawingTest, AFingerWhereAnItemIsDrawnRunsThatItem) {
  auto bar = std::make_shared<Toolbar>(Rect{0, 0, 320, 44});
  int done = 0;
  int cancelled = 0;
  bar->setItems({BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [&cancelled] { ++cancelled; }),
                 BarButtonItem::flexibleSpace(),
                 BarButtonItem::withTitle("完成", BarButtonItem::Style::Bordered, [&done] { ++done; })});
  const std::vector<Rect> frames = bar->itemFrames();
  // The flexible space has a frame of its own, so frame indices match item indices.
  ASSERT_EQ(frames.size(), 3u);
  const Rect& last = frames[2];
  // The item ends 12 points before the right edge: 320 - 12 = 308.
  EXPECT_NEAR(last.x + last.width, 308, 0.5);  // pushed to the far edge
  EXPECT_TRUE(DrawnView(*bar).anyNear(Rect{last.x, 10, last.width, 24}, kTintBlue, 40));

  // A whole tap at one x: the same finger begins and then ends at half the bar's height of 44.
  auto lift = [&bar](double x) {
    Touch finger(Point{x, 22});
    bar->touchesBegan({&finger});
    finger.moveTo(Point{x, 22}, TouchPhase::Ended);
    bar->touchesEnded({&finger});
  };
  lift(last.x + last.width / 2);
  // A tap on the space must run neither action; the counts below would show a stray call.
  lift(160);  // the flexible space
  lift(frames[0].x + 4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 1);
}

TEST(NavigationBarDrawingTest, TheTintFillsTheBarElseTheLightBarHasARule) {
  auto bar = std::make_shared<NavigationBar>();
  bar->setFrame(Rect{0, 0, 320, 44});
  const DrawnView plain(*bar);
  EXPECT_TRUE(DrawnView::near(plain.at(160, 20), kBarGrey, 2));
  // Half a point above the lower edge, inside the thin rule that the untinted bar draws there.
  EXPECT_TRUE(DrawnView::near(plain.at(160, 43.5), kHairlineGrey, 2));
  // Colour channels run from 0 to 1, so dividing by 255 gives back exactly the bytes compared
  // below. The sample is taken where the rule was, as the tint has to cover that row too.
  bar->setTintColor(Color{75 / 255.0, 26 / 255.0, 4 / 255.0, 1});
  EXPECT_TRUE(DrawnView::near(DrawnView(*bar).at(160, 43.5), Rgba{75, 26, 4, 255}, 2));
}

}  // namespace
