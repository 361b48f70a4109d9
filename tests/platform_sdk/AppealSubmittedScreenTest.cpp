// The appeal submitted screen: its ticket code, the copy button and the way
// back past the form.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::Pasteboard;
using hostkit::UiDriver;

// Puts the submitted screen on a navigation stack, usually above other screens, and works it by
// the texts a player sees. The code handed to the screen decides what it offers: with one, the
// label shows it and the button copies it; without one, the button is hidden. Going back depends
// on the stack beneath, since the form that led here is to be passed over.
class AppealSubmitted : public ScreenTest {
 protected:
  std::shared_ptr<QLCreateAppealViewController> screen(std::optional<std::string> code) {
    auto submitted = std::make_shared<QLCreateAppealViewController>();
    // Set before the screen goes on a stack, so the code is there when the label and the button
    // are built.
    submitted->appealCode = std::move(code);
    return submitted;
  }
};

TEST_F(AppealSubmitted, ShowsTheCodeAndCopiesItEachTimeWithAToast) {
  auto submitted = screen("KF00000042");
  showStack({std::make_shared<QLBaseViewController>(), std::make_shared<QLServiceFormViewController>(), submitted});
  EXPECT_EQ(submitted->topBarView->centerTitleLabel().text(), "提交成功");
  EXPECT_EQ(submitted->codeLabel->text(), "单据号为：KF00000042");
  EXPECT_EQ(submitted->codeLabel->textColor(), ql::rgb(255, 102, 0));
  EXPECT_FALSE(UiDriver::findByText("恭喜您，问题提交成功").empty());
  // The button hangs 15 points under the label, so it moves with the label's bottom edge.
  EXPECT_EQ(submitted->copyButton->frame().y, ql::bottom(*submitted->codeLabel) + 15);

  ASSERT_TRUE(tapText("复制"));
  ASSERT_TRUE(tapText("复制"));
  EXPECT_EQ(Pasteboard::generalPasteboard().string(), "KF00000042");
  // The second copy of the same text still counts as a change and toasts again.
  EXPECT_EQ(Pasteboard::generalPasteboard().changeCount(), 2);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"已将工单号复制到剪切板", "已将工单号复制到剪切板"}));
}

TEST_F(AppealSubmitted, WithoutACodeThereIsNothingToCopy) {
  auto submitted = screen(std::nullopt);
  showStack({std::make_shared<QLBaseViewController>(), submitted});
  EXPECT_EQ(submitted->codeLabel->text(), "单据号为：");
  EXPECT_TRUE(submitted->copyButton->isHidden());
  // The hidden button cannot be found by its text, so the pasteboard stays without a string.
  EXPECT_FALSE(tapText("复制"));
  EXPECT_FALSE(Pasteboard::generalPasteboard().string().has_value());
}

TEST_F(AppealSubmitted, BackPassesOverTheFormOrFallsBackToTheRoot) {
  auto opener = std::make_shared<QLBaseViewController>();
  auto below = std::make_shared<QLBaseViewController>();
  // Four screens, of which back removes the submitted one and the form: two are left, with the
  // opener on top.
  showStack({below, opener, std::make_shared<QLServiceFormViewController>(), screen("KF1")});
  ASSERT_TRUE(tapText("返回"));
  idle();
  EXPECT_EQ(shownScreen(), opener.get());
  EXPECT_EQ(navigation()->viewControllers().size(), 2u);

  // Only the form below: its opener is gone, so the root stays.
  auto form = std::make_shared<QLServiceFormViewController>();
  showStack({form, screen("KF2")});
  ASSERT_TRUE(tapText("返回"));
  idle();
  EXPECT_EQ(shownScreen(), form.get());
}

}  // namespace
