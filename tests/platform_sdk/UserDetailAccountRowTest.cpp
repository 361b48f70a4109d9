// The personal details' e-mail row as it appears in the frame: an address
// too long for the row at its font shrinks to fit, whole, instead of ending
// in an ellipsis.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

// Ends in a tall letter, so its end and an ellipsis differ in height.
const std::string kLongRowAddress = "someone.long@example.hk";

double rowLineWidth(const std::string& text, double size) {
  const double unbounded = std::numeric_limits<double>::infinity();
  return hostkit::TextMeasure::measure(text, hostkit::Font::system(size), {unbounded, unbounded},
                                       hostkit::LineBreak::Clip)
      .width;
}

// The value's grey text on the white row (not the orange state, not white).
bool isValueInk(const testsupport::KitRgb& p) {
  return p[0] < 200 && std::abs(p[0] - p[1]) < 24 && std::abs(p[1] - p[2]) < 24;
}

class UserDetailAccountRow : public ScreenTest {};

TEST_F(UserDetailAccountRow, ALongAddressShrinksToShowWhole) {
  testsupport::KitFrame screen = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(screen.ready());
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/platform");
  signIn("amy@x.cn");
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLDict{{"email", kLongRowAddress}, {"emailbind", "0"}});
  auto details = std::make_shared<QLUserDetailViewController>();
  showStack({std::make_shared<QLUserCenterMainViewController>(), details});
  screen.presentSettled();

  const hostkit::Label& value = *details->emailLabel;
  const hostkit::Rect box = value.frameInWindow();
  ASSERT_GT(rowLineWidth(kLongRowAddress, 16), box.width) << "too long for the row at 16 points";
  ASSERT_LE(rowLineWidth(kLongRowAddress, 12), box.width) << "short enough at 12";
  const double size = value.shownFont().size;
  EXPECT_GE(size, 12);
  EXPECT_LE(rowLineWidth(kLongRowAddress, size), box.width);

  // Right-aligned: the ink ends at the label's right end, with the "k"
  // rising to the ascender (an ellipsis's dots would sit on the baseline).
  // The scan covers the label alone, so it first needs ink there at all.
  double left = -1, right = -1;
  for (double x = box.x; x < box.x + box.width; x += 1)
    for (double y = box.y; y < box.y + box.height; y += 1)
      if (isValueInk(screen.at(x, y))) {
        if (left < 0) left = x;
        right = x;
      }
  ASSERT_GE(left, 0) << "the value shows ink within the label";
  EXPECT_GT(right, box.x + box.width - 4);
  double top = box.y + box.height, bottom = box.y;
  for (double x = right - 1; x <= right; x += 1)
    for (double y = box.y; y < box.y + box.height; y += 1)
      if (isValueInk(screen.at(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GT(bottom - top, 5) << "the address's last letter, not an ellipsis";
}

}  // namespace
