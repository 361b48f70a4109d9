/*
 * Checks a spinner's visibility, its count of starts and its size per style, by driving it
 * directly and reading its state back without drawing it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/ui/views/ActivityIndicator.h"

namespace {

using namespace hostkit;

TEST(ActivityIndicatorTest, ShowsOnlyWhileSpinningAndCountsStartsFromStopped) {
  ActivityIndicator spinner(ActivityIndicatorStyle::Gray);
  EXPECT_EQ(spinner.frame().width, 20);
  EXPECT_TRUE(spinner.isHidden());
  EXPECT_FALSE(spinner.isAnimating());
  spinner.startAnimating();
  spinner.startAnimating();  // already spinning: not a new start
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(spinner.isHidden());
  EXPECT_EQ(spinner.startCount(), 1);
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_EQ(spinner.startCount(), 2);
}

TEST(ActivityIndicatorTest, KeptVisibleWhenStoppedIfAskedAndResizedAroundItsCentre) {
  ActivityIndicator spinner;
  // The spinner begins hidden because it is stopped; turning the setting off has to show it at
  // once, before a first start.
  spinner.setHidesWhenStopped(false);
  EXPECT_FALSE(spinner.isHidden());
  spinner.startAnimating();
  spinner.stopAnimating();
  EXPECT_FALSE(spinner.isHidden());
  spinner.setFrame(Rect{100, 100, 20, 20});
  spinner.setStyle(ActivityIndicatorStyle::WhiteLarge);
  EXPECT_EQ(spinner.frame().width, 37);
  // The centre stays at 100 + 20 / 2 = 110 while the width grows to 37, so x becomes 91.5; the
  // frame has to keep half points.
  EXPECT_DOUBLE_EQ(spinner.frame().x + spinner.frame().width / 2, 110);
  EXPECT_DOUBLE_EQ(spinner.frame().y + spinner.frame().height / 2, 110);
}

}  // namespace
