// The service centre: its rows, the form opener, the unread badge and the
// sign-in gate in front of the player's tickets.
#include <gtest/gtest.h>

#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLMyserviceViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeEmailHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeMobileViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangePasswordHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"
#include "tests/platform_sdk/ServiceScreenFixture.h"

namespace {

using hostkit::UiDriver;

class ServiceCenter : public ServiceScreenTest {
 protected:
  // Created anew for each test but not shown until open(center), which lets a test set backTitle
  // or the unread count first.
  std::shared_ptr<QLServiceCenterViewController> center = std::make_shared<QLServiceCenterViewController>();
  bool badgeShown() const { return !center->newsImageView->isHidden(); }
};

TEST_F(ServiceCenter, TheElevenRowsStandAtTheirTops) {
  open(center);
  // The rows follow each other every 44 points from 74 on, except for a gap of 10 before 我的客服: 426
  // + 44 = 470, and that row starts at 480. The last one ends at 524 + 44 = 568, 20 short of the
  // content height.
  const std::pair<const char*, double> rows[] = {
      {"如何修改密码", 74},    {"如何修改邮箱", 118}, {"如何修改手机", 162}, {"非常用设备", 206},
      {"充值未到账申诉", 250}, {"数据异常申诉", 294}, {"活动异常申诉", 338}, {"卡机运行登录", 382},
      {"咨询及意见反馈", 426}, {"我的客服", 480},     {"进度查询", 524}};
  for (const auto& [title, y] : rows) {
    // The class is matched as well as the text, so a label with the same words does not count. The
    // title is captured as a std::string to be compared by content.
    auto found = UiDriver::find([title = std::string(title)](const hostkit::View& view) {
      return view.className() == "QLLeftTitleButton" && view.displayedText() == title;
    });
    ASSERT_EQ(found.size(), 1u) << title;
    EXPECT_DOUBLE_EQ(found[0]->frame().y, y) << title;
    EXPECT_DOUBLE_EQ(found[0]->frame().height, 44);
    EXPECT_DOUBLE_EQ(found[0]->frame().width, center->topBarView->bounds().width);
  }
  EXPECT_DOUBLE_EQ(center->backScrollView->contentSize().height, 588);
  EXPECT_EQ(center->topBarView->centerTitleLabel().text(), "客服中心");
  EXPECT_EQ(center->topBarView->leftButton().title(), "返回");
}

TEST_F(ServiceCenter, EachAppealRowOpensItsFormTitledByItsId) {
  open(center);
  // The form's title follows from the id, not from the row's text: 充值未到账申诉 opens id 5, titled
  // 充值未到账.
  const struct {
    const char* row;
    const char* id;
    const char* title;
  } cases[] = {{"非常用设备", "4", "非常用设备"},      {"充值未到账申诉", "5", "充值未到账"},
               {"数据异常申诉", "9", "数据异常"},      {"活动异常申诉", "8", "活动异常"},
               {"卡机运行登录", "12", "卡机运行登录"}, {"咨询及意见反馈", "10", "意见反馈"}};
  for (const auto& c : cases) {
    // Cleared for each row, so that a request made for an earlier form cannot count for this one.
    server.control("clear_log");
    choose(c.row);
    // Stops the test if the form did not open, because the next lines use the top screen without a
    // null check.
    ASSERT_NO_FATAL_FAILURE(expectForm(c.id, c.title)) << c.row;
    auto* form = top<QLServiceFormViewController>();
    EXPECT_TRUE(form->formFields.is_array() && !form->formFields.empty()) << c.row;
    EXPECT_EQ(center->formType, std::optional<std::string>(c.id));
    // A finished request must leave the array; one left behind would still look as if it were
    // running.
    EXPECT_TRUE(center->requestArray.empty());
    pop();
  }
  EXPECT_TRUE(UiDriver::findByClass("LoadingIndicator").empty());
}

TEST_F(ServiceCenter, ARefusedOrLostFormLeavesTheCentreOnTop) {
  open(center);
  // A message is shown whenever the reply has one, even with no result field. A refusal without a
  // message and a reply that is not JSON stay silent.
  const struct {
    const char* raw;
    std::vector<std::string> toasts;
  } cases[] = {
      {R"({"result": false, "errMsg": "表单维护中"})", {"表单维护中"}},
      {R"({"result": false})", {}},
      {R"({"errMsg": "没有结果"})", {"没有结果"}},
      {"<html>not json</html>", {}},
  };
  for (const auto& c : cases) {
    // The list of shown toasts only grows, so it is emptied to compare each case's toasts exactly.
    QLUtility::shownToasts().clear();
    // The reply has to be in place before the tap that sends the request. It serves one request
    // only, which is why the tap after the loop gets a real form.
    answerNextForm(c.raw);
    choose("卡机运行登录");
    EXPECT_EQ(shownScreen(), center.get()) << c.raw;
    EXPECT_EQ(toasts(), c.toasts) << c.raw;
    EXPECT_TRUE(UiDriver::findByClass("LoadingIndicator").empty());
  }
  // The row can be tapped again.
  choose("卡机运行登录");
  EXPECT_NE(top<QLServiceFormViewController>(), nullptr);
}

TEST_F(ServiceCenter, TheBadgeFollowsTheUnreadCountAndStopsAtZero) {
  signIn("amy@x.cn");
  center->setUnreadCount(3);
  center->backTitle = "用户中心";
  open(center);
  EXPECT_TRUE(badgeShown());
  EXPECT_EQ(center->messgeCountLabel->text(), "3");
  EXPECT_EQ(center->topBarView->leftButton().title(), "用户中心");

  // Starting from 3, one opened ticket leaves 2, two more leave 0 and hide the badge, and the last
  // one must not take the count to -1.
  const std::pair<int, std::string> steps[] = {{1, "2"}, {2, ""}, {1, ""}};
  for (const auto& [opened, badge] : steps) {
    choose("我的客服");
    auto* tickets = top<QLMyserviceViewController>();
    ASSERT_NE(tickets, nullptr);
    ASSERT_TRUE(tickets->unreadCountBlock);
    // The test calls the block itself, once for each ticket that would have been opened.
    for (int i = 0; i < opened; ++i) tickets->unreadCountBlock();
    pop();
    EXPECT_EQ(center->messgeCountLabel->text(), badge);
    EXPECT_EQ(badgeShown(), !badge.empty());
  }
  EXPECT_EQ(center->unreadCount, 0);
}

TEST_F(ServiceCenter, NoUnreadTicketsShowNoBadgeAndBackReturnsToTheOpener) {
  center->backTitle = "用户中心";
  open(center);
  EXPECT_FALSE(badgeShown());
  EXPECT_EQ(center->messgeCountLabel->text(), "");
  // The back button is tapped by its title, which is the backTitle set above.
  choose("用户中心");
  EXPECT_EQ(shownScreen(), opener.get());
}

TEST_F(ServiceCenter, TheGateWaitsForOneSignInAndThenOpensOneTicketList) {
  open(center);
  choose("我的客服");
  auto* login = top<QLLoginViewController>();
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->isPushFromSDK);
  EXPECT_EQ(login->topBarView->leftButton().title(), "客服中心");

  // Back without signing in, then through the gate a second time.
  choose("客服中心");
  EXPECT_EQ(shownScreen(), center.get());
  // The second pass must not leave two sign-in handlers waiting, or the one sign-in below would
  // push two ticket lists.
  choose("我的客服");
  ASSERT_NE(top<QLLoginViewController>(), nullptr);

  signIn("amy@x.cn");
  idle();
  auto* tickets = top<QLMyserviceViewController>();
  ASSERT_NE(tickets, nullptr);
  EXPECT_FALSE(tickets->unreadCountBlock) << "only a list opened directly counts the badge down";
  // The three are the opener, the centre and the ticket list, which has taken the login screen's
  // place.
  EXPECT_EQ(depth(), 3u) << "the login screen went";

  // A later sign-in or account change moves nothing.
  signIn("bob@x.cn");
  hostkit::NotificationCenter::defaultCenter().post("QLChange_account");
  idle();
  EXPECT_EQ(shownScreen(), tickets);
  EXPECT_EQ(depth(), 3u);
}

TEST_F(ServiceCenter, TheHelpRowsAndTheProgressQueryPushTheirScreens) {
  open(center);
  choose("如何修改密码");
  ASSERT_NE(top<QLChangePasswordHelpViewController>(), nullptr);
  // The help screens get no back title from the centre, while the progress query at the end is
  // given the centre's own.
  EXPECT_FALSE(top<QLBaseViewController>()->backTitle);
  pop();
  choose("如何修改邮箱");
  ASSERT_NE(top<QLChangeEmailHelpViewController>(), nullptr);
  EXPECT_EQ(top<QLChangeEmailHelpViewController>()->changEmailType, 0u);
  pop();
  choose("如何修改手机");
  ASSERT_NE(top<QLChangeMobileViewController>(), nullptr);
  EXPECT_FALSE(top<QLBaseViewController>()->backTitle);
  pop();
  choose("进度查询");
  ASSERT_NE(top<QLQueryOrderViewController>(), nullptr);
  EXPECT_EQ(top<QLQueryOrderViewController>()->backTitle, std::optional<std::string>("客服中心"));
}

}  // namespace
