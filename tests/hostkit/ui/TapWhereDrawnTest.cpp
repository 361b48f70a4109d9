// Touch and drawing agree: a finger put where a button's pixels are found in
// the frame reaches that button, also inside moved and scrolled views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using namespace hostkit;
using testsupport::KitRgb;

constexpr KitRgb kButtonGreen{0, 200, 0};

// The box around the pixels of one colour, found on a grid of the frame.
std::optional<Rect> drawnBox(const testsupport::KitFrame& screen, const KitRgb& colour) {
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
  for (double y = 0.5; y < 480; y += 1) {
    for (double x = 0.5; x < 320; x += 1) {
      const KitRgb found = screen.at(x, y);
      if (std::abs(found[0] - colour[0]) + std::abs(found[1] - colour[1]) + std::abs(found[2] - colour[2]) > 20)
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

TEST(TapWhereDrawn, AFingerWhereAButtonIsDrawnReachesThatButton) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  // The button lies in a scrolled view inside a moved panel: its place on
  // the screen is the sum of them all.
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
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
  const auto box = drawnBox(screen, kButtonGreen);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->x + box->width / 2, 20 + 100 + 40, 1.5);
  EXPECT_NEAR(box->y + box->height / 2, 60 + 40 + 250 - 120 + 20, 1.5);
  EXPECT_NEAR(box->width, 80, 1.5);
  testsupport::tapKit({box->x + 2, box->y + 2});
  EXPECT_EQ(taps, 1) << "a finger on the drawn button";
  testsupport::tapKit({box->x + box->width + 3, box->y + box->height / 2});
  testsupport::tapKit({box->x + box->width / 2, box->y - 3});
  EXPECT_EQ(taps, 1) << "beside it, no tap";
  EXPECT_TRUE(UiDriver::isTappable(*button)) << "the driver finds it where it is drawn";
}

TEST(TapWhereDrawn, AButtonInAMovedAndScaledPanelIsTappedWhereItIsDrawnNotWhereItIsLaidOut) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  auto panel = std::make_shared<View>(Rect{40, 100, 200, 200});
  // Grown half again about its centre and lifted: the button's laid-out
  // place (60..120, 120..160) is left bare.
  panel->setTransform(Transform::scale(1.5, 1.5).concat(Transform::translation(0, -60)));
  auto button = std::make_shared<Button>(Rect{20, 20, 60, 40});
  button->setBackgroundColor(Color{0, 200 / 255.0, 0, 1});
  int taps = 0;
  button->addTarget([&](Button&) { ++taps; });
  panel->addSubview(button);
  window->addSubview(panel);
  window->makeKeyAndVisible();

  screen.present();
  const auto box = drawnBox(screen, kButtonGreen);
  ASSERT_TRUE(box);
  const Rect drawn = button->frameInWindow();
  EXPECT_NEAR(drawn.x, 20, 1e-9);
  EXPECT_NEAR(drawn.y, 20, 1e-9);
  EXPECT_NEAR(drawn.width, 90, 1e-9);
  EXPECT_NEAR(drawn.height, 60, 1e-9);
  EXPECT_NEAR(box->x, drawn.x, 1.5) << "the frame in the window is where the pixels are";
  EXPECT_NEAR(box->y, drawn.y, 1.5);
  EXPECT_NEAR(box->width, drawn.width, 1.5);
  EXPECT_NEAR(box->height, drawn.height, 1.5);

  testsupport::tapKit({60 + 30, 120 + 20});
  EXPECT_EQ(taps, 0) << "nothing where it was laid out";
  testsupport::tapKit({box->x + box->width - 3, box->y + box->height - 3});
  EXPECT_EQ(taps, 1) << "a finger on the drawn button, near its far corner";
  EXPECT_TRUE(UiDriver::isTappable(*button));
}

}  // namespace
