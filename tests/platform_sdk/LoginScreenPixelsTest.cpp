// The login screen as it appears in the frame, on a phone and on a tablet:
// the dimmed game around the panel, the white header with its title, the
// white input panel and the orange sign-in button where the layout puts them.
#include <gtest/gtest.h>

#include <string>

#include "hostkit/device/Device.h"
#include "tests/platform_sdk/LoginScreenFixture.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using testsupport::colourNear;
using testsupport::KitRgb;

constexpr KitRgb kDimmedBlue{0, 0, 179};  // black at 0.3 over the blue game
constexpr KitRgb kWhite{255, 255, 255};
constexpr KitRgb kScrollGrey{246, 246, 246};
constexpr KitRgb kOrange{255, 102, 0};
constexpr KitRgb kTitleText{33, 33, 33};

struct LoginLayout {
  const char* device;
  hostkit::Rect panel;  // screen points
  double inputTop;      // in the panel: header 44, logo margins and height
  double buttonTop;
};

class LoginScreenPixels : public LoginScreenTest, public ::testing::WithParamInterface<LoginLayout> {};

TEST_P(LoginScreenPixels, ThePanelHeaderInputsAndButtonStandWhereTheLayoutPutsThem) {
  const LoginLayout& c = GetParam();
  hostkit::Device::shared().usePreset(c.device);
  testsupport::KitFrame screen = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(screen.ready());
  open();
  screen.presentSettled();
  const hostkit::Rect& p = c.panel;

  EXPECT_TRUE(colourNear(screen.at(p.x + p.width / 2, p.y / 2), kDimmedBlue)) << "above the panel";
  EXPECT_TRUE(colourNear(screen.at(p.x + p.width - 8, p.y + 4), kWhite)) << "the header";
  EXPECT_TRUE(screen.find(kTitleText, {p.x + p.width / 2 - 40, p.y + 23}, {p.x + p.width / 2 + 40, p.y + 23}, 60))
      << "the title across the header's middle";
  EXPECT_TRUE(colourNear(screen.at(p.x + 4, p.y + 60), kScrollGrey)) << "the scroll area under the header";
  EXPECT_TRUE(colourNear(screen.at(p.x + 85, p.y + c.inputTop + 4), kWhite)) << "the input panel";
  EXPECT_TRUE(colourNear(screen.at(p.x + 4, p.y + c.inputTop - 4), kScrollGrey)) << "above the input panel";
  EXPECT_TRUE(colourNear(screen.at(p.x + 6, p.y + c.buttonTop + 20), kOrange)) << "the sign-in button";
  EXPECT_TRUE(colourNear(screen.at(p.x + p.width - 6, p.y + c.buttonTop + 20), kOrange));
  EXPECT_TRUE(colourNear(screen.at(p.x + 6, p.y + c.buttonTop - 4), kScrollGrey)) << "above the button";
  EXPECT_TRUE(colourNear(screen.at(p.x + 6, p.y + c.buttonTop + 44), kScrollGrey)) << "below the button";
  EXPECT_TRUE(screen.find(kWhite, {p.x + p.width / 2 - 20, p.y + c.buttonTop + 20},
                          {p.x + p.width / 2 + 20, p.y + c.buttonTop + 20}, 60))
      << "the button's white title";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LoginScreenPixels,
    ::testing::Values(
        // Phone: panel 320 wide from y 10; logo 65 with 35 above and below, inputs 91 high, button 30 under.
        LoginLayout{"iphone-retina", {0, 10, 320, 460}, 44 + 35 + 65 + 35, 44 + 35 + 65 + 35 + 91 + 30},
        // Tablet: panel inset (1024 - 960) / 2 on every side; logo 80.
        LoginLayout{"ipad", {32, 32, 704, 960}, 44 + 35 + 80 + 35, 44 + 35 + 80 + 35 + 91 + 30}),
    [](const ::testing::TestParamInfo<LoginLayout>& info) {
      return std::string(info.param.device) == "ipad" ? "Tablet" : "Phone";
    });

}  // namespace
