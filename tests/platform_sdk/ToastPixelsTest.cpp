// A toast as it appears in the frame: the dark rounded box a little above
// the middle with its white text, fading in, standing and fading out on the
// stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using testsupport::colourNear;
using testsupport::KitRgb;

// Follows one toast through drawn frames, from its posting over a blue game to its removal. Each
// check needs three steps in order: pass moves the run loop on, present draws a new frame, and at
// or find reads its pixels. Reading without a new present would see the earlier frame. The passes
// add up to 0.15, 3.05 and 3.65 seconds after posting: faded in, still standing and gone.
constexpr KitRgb kGameBlue{0, 0, 255};
// Black at 0.8 over the blue game.
constexpr KitRgb kToastBox{0, 0, 51};

class ToastPixels : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(screen.ready());
    game = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
    game->makeKeyAndVisible();
    AlertCenter::defaultCenter().resetForTests();
  }
  void TearDown() override {
    // The alert centre is shared by the whole process, so its toasts are cleared while their
    // window still exists, and only then is the window released.
    AlertCenter::defaultCenter().resetForTests();
    game.reset();
    PlatformTest::TearDown();
  }
  // Rounding keeps a product just under a whole number from being cut to one refresh too few.
  void pass(double seconds) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(std::lround(seconds * 60))); }

  testsupport::SteppedClock clock;
  testsupport::KitFrame screen{320, 480};
  std::shared_ptr<hostkit::Window> game;
};

TEST_F(ToastPixels, TheDarkBoxWithItsWhiteTextFadesInStandsAndGoes) {
  QLUtility::showAlertWithTitle(std::string("登录成功"), std::nullopt);
  const auto toast = AlertCenter::defaultCenter().alertViews().back();
  const hostkit::Rect box = toast->frame();
  const double middle = box.y + box.height / 2;
  // Centred 20 points above the screen's middle.
  EXPECT_NEAR(box.x + box.width / 2, 160, 1);
  // Half of 480 is 240, less 20 gives 220.
  EXPECT_NEAR(middle, 220, 1);

  screen.present();
  EXPECT_TRUE(colourNear(screen.at(box.x + 4, middle), kGameBlue)) << "not yet faded in";
  pass(0.15);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(box.x + 4, middle), kToastBox));
  EXPECT_TRUE(colourNear(screen.at(box.x + box.width - 4, middle), kToastBox));
  // One point in from both edges lies outside the corner's arc; the tolerance of 60 allows for a
  // blended edge.
  EXPECT_TRUE(colourNear(screen.at(box.x + 1, box.y + 1), kGameBlue, 60)) << "a rounded corner";
  EXPECT_TRUE(colourNear(screen.at(box.x - 2, middle), kGameBlue));
  EXPECT_TRUE(colourNear(screen.at(box.x + box.width + 1, middle), kGameBlue));
  // The text area is relative to the toast, so the box's origin is added before searching along
  // its middle line.
  const hostkit::Rect& text = toast->messageRect();
  EXPECT_TRUE(screen.find({255, 255, 255}, {box.x + text.x, box.y + text.y + text.height / 2},
                          {box.x + text.x + text.width, box.y + text.y + text.height / 2}, 60))
      << "the white text across the text area";

  pass(2.9);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(box.x + 4, middle), kToastBox)) << "still standing";
  pass(0.6);
  screen.present();
  EXPECT_TRUE(colourNear(screen.at(box.x + 4, middle), kGameBlue)) << "faded out";
  EXPECT_TRUE(AlertCenter::defaultCenter().alertViews().empty());
}

}  // namespace
