/*
 * Checks how buttons and switches look by drawing them off screen and reading back colours at
 * chosen points. No window is needed: a DrawnView takes its picture in its constructor, so the
 * control must be in its final state first, and a later change needs a new DrawnView. Touches are
 * handed straight to the button in its own coordinates, which works because its frame starts at
 * the origin. Tolerances are small on flat fills and wide on text, whose smoothed edges blend with
 * the fill behind them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "hostkit/ui/input/Touch.h"
#include "hostkit/ui/views/Control.h"
#include "hostkit/ui/views/Controls.h"
#include "tests/hostkit/ui/DrawnView.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

const std::string kGreenOverBlue = SHELL_SOURCE_DIR "/tests/fixtures/images/rgb8.png";
const std::string kRedOverWhite = SHELL_SOURCE_DIR "/tests/fixtures/images/rgba8.png";
// Color channels run from 0 to 1 and Rgba channels from 0 to 255; DrawnView::of converts by
// rounding, so this orange becomes 255, 102, 0, 255.
constexpr Color kOrange{1, 0.4, 0, 1};
constexpr Color kDeepOrange{0.9, 0.39, 0.05, 1};
constexpr Color kPressedGrey{0.9, 0.9, 0.9, 1};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhiteRgba{255, 255, 255, 255};

// A 200 x 40 white button titled "Login" in orange, pressed: deep orange
// on a grey fill.
std::shared_ptr<Button> orangeButton() {
  auto button = std::make_shared<Button>(Rect{0, 0, 200, 40});
  button->setBackgroundColor(Color{1, 1, 1, 1});
  button->setTitle("Login");
  button->setTitleColor(kOrange);
  button->setTitleColor(kDeepOrange, ControlState::Highlighted);
  button->setBackgroundFill(kPressedGrey, ControlState::Highlighted);
  return button;
}

TEST(ButtonDrawingTest, EachStateShowsItsFillAndTitleColour) {
  struct Case {
    const char* name;
    // Brings a fresh button into the state under test; it runs before the drawing is taken.
    std::function<void(Button&)> put;
    Rgba corner;
    Color title;
    Color notTitle;
  };
  // The disabled row has no colours of its own set in orangeButton(), so it expects the normal
  // ones.
  const Case cases[] = {
      {"normal", [](Button&) {}, kWhiteRgba, kOrange, kDeepOrange},
      {"highlighted", [](Button& b) { b.setHighlighted(true); }, DrawnView::of(kPressedGrey), kDeepOrange, kOrange},
      {"disabled falls back to normal", [](Button& b) { b.setEnabled(false); }, kWhiteRgba, kOrange, kDeepOrange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto button = orangeButton();
    c.put(*button);
    const DrawnView drawn(*button);
    // The point lies inside the button but well away from the centred title, so it shows the bare
    // fill.
    EXPECT_TRUE(DrawnView::near(drawn.at(3, 3), c.corner, 4));
    // The title is centred: its ink lies in the middle, none near the ends.
    const Rect middle{70, 8, 60, 24};
    EXPECT_TRUE(drawn.anyNear(middle, DrawnView::of(c.title), 40));
    // The two oranges are at most about 25 apart in a channel, so the wide tolerance above accepts
    // either. This tight one tells them apart: no pixel may come within 6 of the other state's
    // colour.
    EXPECT_FALSE(drawn.anyNear(middle, DrawnView::of(c.notTitle), 6));
    EXPECT_FALSE(drawn.anyNear(Rect{0, 0, 40, 40}, DrawnView::of(c.title), 60));
  }
}

TEST(ButtonDrawingTest, AFingerDownHighlightsUntilItLifts) {
  auto button = orangeButton();
  // One Touch object serves the whole gesture: moveTo changes it in place, and the button is told
  // afterwards by the matching call.
  Touch finger(Point{100, 20});
  button->touchesBegan({&finger});
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_TRUE(DrawnView::near(DrawnView(*button).at(3, 3), DrawnView::of(kPressedGrey), 4));
  finger.moveTo(Point{300, 20}, TouchPhase::Moved);  // dragged off: the pressed look goes
  button->touchesMoved({&finger});
  EXPECT_FALSE(button->isHighlighted());
  // Back inside the button, so that the lift below counts as a tap; x 300 was 100 points past the
  // right edge.
  finger.moveTo(Point{100, 20}, TouchPhase::Moved);
  button->touchesMoved({&finger});
  int taps = 0;
  button->addTarget([&taps](Button&) { ++taps; });
  finger.moveTo(Point{100, 20}, TouchPhase::Ended);
  button->touchesEnded({&finger});
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(DrawnView::near(DrawnView(*button).at(3, 3), kWhiteRgba, 4));
}

TEST(ButtonDrawingTest, BackgroundImagesStretchPerStateAndImagesKeepTheirSize) {
  auto button = std::make_shared<Button>(Rect{0, 0, 40, 40});
  button->setBackgroundImage(kGreenOverBlue);
  button->setBackgroundImage(kRedOverWhite, ControlState::Highlighted);
  // The image is two pixels high, so stretched to 40 points each row covers 20. Sampling at 2 and
  // 38 stays clear of the middle, where scaling may mix green and blue.
  EXPECT_TRUE(DrawnView::near(DrawnView(*button).at(20, 2), kGreen, 8));
  EXPECT_TRUE(DrawnView::near(DrawnView(*button).at(20, 38), Rgba{0, 0, 255, 255}, 8));
  button->setHighlighted(true);
  EXPECT_TRUE(DrawnView::near(DrawnView(*button).at(20, 2), kRed, 8));

  // A 4 x 2 image sits in the middle at its own size, above no background.
  auto icon = std::make_shared<Button>(Rect{0, 0, 40, 40});
  // Centred in 40 x 40, the 4 x 2 image covers x 18 to 22 and y 19 to 21. Its green row is y 19 to
  // 20, so 19.5 hits the middle of it, while the two points outside must keep an alpha of 0.
  icon->setImage(kGreenOverBlue);
  const DrawnView drawn(*icon);
  EXPECT_TRUE(DrawnView::near(drawn.at(20, 19.5), kGreen, 8));
  EXPECT_EQ(drawn.at(20, 10)[3], 0);
  EXPECT_EQ(drawn.at(10, 19.5)[3], 0);
}

TEST(ButtonDrawingTest, TitleInsetsPlaceTheTitle) {
  // Insets leaving the left 80 points (from x 10) centre the title there,
  // not in the middle of the button.
  auto button = orangeButton();
  // The order is top, left, bottom, right: 200 - 10 - 110 leaves 80 points, centred on x 50
  // instead of 100.
  button->setTitleEdgeInsets(EdgeInsets{0, 10, 0, 110});
  const DrawnView drawn(*button);
  EXPECT_TRUE(drawn.anyNear(Rect{10, 8, 80, 24}, DrawnView::of(kOrange), 40));
  EXPECT_FALSE(drawn.anyNear(Rect{100, 0, 100, 40}, DrawnView::of(kOrange), 60));
}

TEST(SwitchDrawingTest, TrackAndKnobFollowTheValue) {
  constexpr Color kTint{0.2, 0.4, 0.9, 1};
  struct Case {
    bool on;
    bool enabled;
    Rgba trackLeft;  // the track left of the knob when on, the track under no knob when off
  };
  // A disabled switch is drawn at half opacity. DrawnView::at undoes the premultiplying, so the
  // tint's own channels come back unchanged and the alpha alone drops, from 255 to 128.
  const Case cases[] = {
      {true, true, DrawnView::of(kTint)},
      {false, true, kWhiteRgba},
      {true, false, Rgba{51, 102, 230, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on ? "on" : "off") + (c.enabled ? "" : ", disabled"));
    auto toggle = std::make_shared<Switch>(Rect{0, 0, 51, 31});
    toggle->setOnTintColor(kTint);
    toggle->setOn(c.on);
    toggle->setEnabled(c.enabled);
    const DrawnView drawn(*toggle);
    // The knob is on the right when on and on the left when off, so the track is sampled at the
    // opposite side: x 8 against a knob at 36, or x 42 against one at 15.
    const double trackX = c.on ? 8 : 42;
    const double knobX = c.on ? 36 : 15;
    EXPECT_TRUE(DrawnView::near(drawn.at(trackX, 15), c.trackLeft, 6));
    EXPECT_GE(drawn.at(knobX, 15)[0], 250);  // the white knob
    EXPECT_GE(drawn.at(knobX, 15)[2], 250);
    EXPECT_EQ(drawn.at(0, 0)[3], 0);  // rounded: the corner stays clear
  }
}

}  // namespace
