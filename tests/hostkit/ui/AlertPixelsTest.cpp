// A shown alert as it appears in the frame, and fingers put where its parts
// are drawn: the dimmed screen, the panel in the middle with its title and
// two buttons side by side, a finger on a drawn button title presses it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/device/Device.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using namespace hostkit;
using testsupport::colourNear;
using testsupport::KitRgb;

constexpr KitRgb kDimmedGame{0, 0, 153};  // black at 0.4 over the blue game
constexpr KitRgb kPanelColour{247, 247, 247};
constexpr KitRgb kButtonBlue{0, 122, 255};

class AlertPixels : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ready()); }
  testsupport::KitFrame screen{320, 480};
};

TEST_F(AlertPixels, TheTwoButtonAlertIsDrawnInTheMiddleAndAFingerOnADrawnTitlePressesIt) {
  auto alert = std::make_shared<AlertView>(std::string("Sign out?"), std::string("Your game stays on this device."),
                                           std::string("Cancel"), std::vector<std::string>{"Sign out"});
  std::vector<int> pressed;
  alert->setDidDismiss([&](AlertView&, int index) { pressed.push_back(index); });
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 240), {0, 0, 255})) << "nothing before it shows";

  alert->show();
  screen.present();
  const Rect panel = alert->frame();
  EXPECT_NEAR(panel.x + panel.width / 2, 160, 1);
  EXPECT_NEAR(panel.y + panel.height / 2, 240, 1);
  EXPECT_TRUE(colourNear(screen.at(5, 5), kDimmedGame)) << "the screen behind is dimmed";
  EXPECT_TRUE(colourNear(screen.at(panel.x - 2, 240), kDimmedGame));
  EXPECT_TRUE(colourNear(screen.at(panel.x + 4, panel.y + panel.height / 2), kPanelColour));
  EXPECT_TRUE(colourNear(screen.at(panel.x + 1, panel.y + 1), kDimmedGame, 60)) << "a rounded corner";
  EXPECT_TRUE(screen.find({0, 0, 0}, {panel.x + 60, panel.y + 30}, {panel.x + 220, panel.y + 30}, 60))
      << "the title in black";

  // The buttons' titles in blue, one in each half of the foot.
  const double row = panel.y + alert->layout().buttons[0].y + 22;
  const auto left = screen.find(kButtonBlue, {panel.x + 10, row}, {panel.x + panel.width / 2 - 10, row}, 70);
  const auto right =
      screen.find(kButtonBlue, {panel.x + panel.width / 2 + 10, row}, {panel.x + panel.width - 10, row}, 70);
  ASSERT_TRUE(left && right);
  testsupport::tapKit(*right);
  EXPECT_EQ(pressed, std::vector<int>{1});
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(160, 240), {0, 0, 255})) << "gone with its dimming";
}

// 64 MB of text as title and message (one paragraph; many lines) shows
// within the frame, the panel on the screen with its text and its button
// drawn. Laying out the whole text would keep the kit busy for minutes.
TEST_F(AlertPixels, AnAlertOfHugeTextsShowsWhatFitsTheScreen) {
  const std::string paragraph(64u << 20, 'W');
  std::string lines;
  lines.reserve(64u << 20);
  while (lines.size() < (64u << 20)) lines += "Many lines of text fill this message.\n";
  auto alert = std::make_shared<AlertView>(paragraph, lines, std::string("OK"));
  alert->show();
  screen.present();

  const Rect panel = alert->frame();
  EXPECT_GE(panel.y, 0);
  EXPECT_LE(panel.y + panel.height, 480) << "the panel stays on the screen";
  EXPECT_TRUE(screen.find({0, 0, 0}, {panel.x + 20, panel.y + 30}, {panel.x + 260, panel.y + 30}, 60))
      << "the title's first line in black";
  const Rect message = alert->layout().message;
  ASSERT_GT(message.height, 0);
  const double middle = panel.y + message.y + message.height / 2;
  bool drawn = false;
  for (double y = middle - 10; y < middle + 10 && !drawn; ++y)
    drawn = screen.find({0, 0, 0}, {panel.x + 20, y}, {panel.x + 260, y}, 60).has_value();
  EXPECT_TRUE(drawn) << "the message's lines in black";
  const double row = panel.y + alert->layout().buttons[0].y + 22;
  EXPECT_TRUE(screen.find(kButtonBlue, {panel.x + 10, row}, {panel.x + panel.width - 10, row}, 70)) << "its button";
  alert->dismiss(0);
}

}  // namespace
