// The user centre's table as it appears in the frame: the white account row
// under the logo band, the item rows with the binding badge, and the
// customer-service block, each where the layout puts it.
#include <gtest/gtest.h>

#include <memory>

#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using testsupport::colourNear;
using testsupport::KitRgb;

constexpr KitRgb kRowWhite{255, 255, 255};
constexpr KitRgb kPanelGrey{246, 246, 246};
constexpr KitRgb kBadgeOrange{255, 102, 0};
constexpr KitRgb kCaptionGrey{51, 51, 51};

class UserCenterPixels : public ScreenTest {};

TEST_F(UserCenterPixels, TheAccountRowItemRowsAndServiceBlockStandInTheirPlaces) {
  testsupport::KitFrame screen = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(screen.ready());
  signIn("amy@x.cn");
  // A verified mail, no phone yet, a real name on record: two rows, no notice.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLDict{
      {"emailbind", "1"}, {"mobile", ""}, {"idcard", "110"}, {"truename", "amy"}, {"is_validate_idcard_truename", 1}});
  auto centre = std::make_shared<QLUserCenterMainViewController>();
  showStack({centre});
  ASSERT_EQ(centre->dataArray.size(), 2u);
  screen.presentSettled();

  // The panel starts 10 down; the table 44 under its top; the header's logo
  // band is 35 + 65 + 35 high, then the 46-point account row and 10 of space.
  const double table = 10 + 44;
  const double accountRow = table + 135;
  const double firstRow = accountRow + 56;
  EXPECT_TRUE(colourNear(screen.at(160, table + 20), kPanelGrey)) << "the logo band";
  EXPECT_TRUE(colourNear(screen.at(75, accountRow + 10), kRowWhite)) << "the account row";
  EXPECT_TRUE(screen.find(kCaptionGrey, {10, accountRow + 23}, {70, accountRow + 23}, 70)) << "its caption";
  EXPECT_TRUE(colourNear(screen.at(160, accountRow + 51), kPanelGrey)) << "the space under it";
  EXPECT_TRUE(colourNear(screen.at(200, firstRow + 5), kRowWhite)) << "the first item row";
  EXPECT_TRUE(screen.find(kBadgeOrange, {320 - 80, firstRow + 44 + 22}, {320 - 10, firstRow + 44 + 22}, 70))
      << "the second row's binding badge at its right";
  EXPECT_FALSE(screen.find(kBadgeOrange, {320 - 80, firstRow + 22}, {320 - 10, firstRow + 22}, 70))
      << "the first row has none";
  const double serviceBlock = firstRow + 88;
  EXPECT_TRUE(colourNear(screen.at(200, serviceBlock + 5), kPanelGrey)) << "the block's grey top";
  EXPECT_TRUE(colourNear(screen.at(200, serviceBlock + 20), kRowWhite)) << "its service-centre button";
  EXPECT_TRUE(screen.find(kCaptionGrey, {10, serviceBlock + 33}, {40, serviceBlock + 33}, 80))
      << "the button's title from 10 points in";
}

}  // namespace
