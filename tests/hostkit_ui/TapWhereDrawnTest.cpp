// Touch and drawing agree: a finger put where a button's pixels are found in
// the frame reaches that button, also inside moved and scrolled views.
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/ui/Controls.h"
#include "hostkit/ui/InputDriver.h"
#include "hostkit/ui/ScrollView.h"
#include "hostkit/ui/TouchRouter.h"
#include "hostkit/ui/Window.h"
#include "tests/support/KitFrame.h"

namespace {

using namespace hostkit;
using testsupport::KitRgb;

constexpr KitRgb kButtonGreen{0, 200, 0};

// The centre of the pixels of one colour found on a grid of the frame.
std::optional<Point> centreOf(const testsupport::KitFrame& screen, const KitRgb& colour) {
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
  for (double y = 0.5; y < 480; y += 2) {
    for (double x = 0.5; x < 320; x += 2) {
      if (!testsupport::colourNear(screen.at(x, y), colour, 10)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Point{(left + right) / 2, (top + bottom) / 2};
}

TEST(TapWhereDrawn, AFingerWhereAButtonIsDrawnReachesThatButton) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  // The button lies in a scrolled view inside a moved panel: its place on
  // the screen is the sum of them all.
  auto panel = std::make_shared<View>(Rect{20, 60, 280, 300});
  auto scroller = std::make_shared<ScrollView>(Rect{0, 40, 280, 260});
  scroller->setContentSize({280, 600});
  auto button = std::make_shared<Button>(Rect{100, 250, 80, 40});
  button->setBackgroundColor(Color{0, 200 / 255.0, 0, 1});
  int taps = 0;
  button->addTarget([&](Button&) { ++taps; });
  scroller->addSubview(button);
  panel->addSubview(scroller);
  window->addSubview(panel);
  window->makeKeyAndVisible();
  scroller->setContentOffset({0, 120});

  screen.present();
  const auto drawn = centreOf(screen, kButtonGreen);
  ASSERT_TRUE(drawn);
  EXPECT_NEAR(drawn->x, 20 + 100 + 40, 2);
  EXPECT_NEAR(drawn->y, 60 + 40 + 250 - 120 + 20, 2);
  TouchDriver finger(TouchRouter::shared());
  finger.began({{1, drawn->x, drawn->y}});
  finger.ended({{1, drawn->x, drawn->y}});
  EXPECT_EQ(taps, 1);
  // Just beside the drawn pixels, no tap.
  finger.began({{1, drawn->x + 44, drawn->y}});
  finger.ended({{1, drawn->x + 44, drawn->y}});
  EXPECT_EQ(taps, 1);
}

}  // namespace
