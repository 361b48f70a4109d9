// The user centre's first screen end to end: opened by the facade with
// fresh details, its rows and their screens, the service block, the phone
// notification, logout and the way back to the game.
#include <gtest/gtest.h>

#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/View/UITableViewCell/QLUserCenterMainViewCell.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::UiDriver;

// Works the user centre through taps, alerts and navigation against the fixture's server. A test
// enters in one of two ways: openCentre signs in and goes through the facade, while showCentre
// writes given details into the shared QLUserInfoManager and shows a new controller directly.
// Platform flags and details are set before the centre is built, as both shape what it shows.
// After a tap that opens a screen or sends a request, idle lets the pending work finish before the
// top screen, toasts, requests or notifications are read.
class UserCenterScreen : public ScreenTest {
 protected:
  // The centre as the game opens it for the signed-in account.
  QLUserCenterMainViewController* openCentre(const std::string& name) {
    signIn(name);
    platform.pushToUserCenter();
    idle();
    // Null when another screen is on top, so callers assert the result before using it.
    return dynamic_cast<QLUserCenterMainViewController*>(shownScreen());
  }
  // The centre over the given details, without asking the server.
  std::shared_ptr<QLUserCenterMainViewController> showCentre(const QLDict& details) {
    signIn("amy@x.cn");
    // Written after the sign-in and before the centre is made, so that the rows are built from
    // these details.
    QLUserInfoManager::sharedUserInfo().updateUserInfo(details);
    auto centre = std::make_shared<QLUserCenterMainViewController>();
    showStack({centre});
    return centre;
  }
  static std::vector<std::string> rowTitles(const QLUserCenterMainViewController& centre) {
    std::vector<std::string> titles;
    for (const auto& item : centre.dataArray) titles.push_back(item.title);
    return titles;
  }
  static bool tapRow(QLUserCenterMainViewController& centre, size_t row) {
    // Item rows are in section 0 in the order of dataArray; a row without a cell gives false
    // instead of a tap.
    hostkit::TableCell* cell = centre.tableView->cellForRow({0, row});
    return cell && UiDriver::tap(*cell);
  }
};

TEST_F(UserCenterScreen, TheFacadeOpensItWithTheAccountAndTheRowsItsDetailsCallFor) {
  // With this flag off the title is the plain one; the next test turns it on and expects the
  // longer title.
  platform.isShowQL = false;
  platform.isShowService = false;
  QLUserCenterMainViewController* centre = openCentre("amy@x.cn");
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->topBarView->centerTitleLabel().text(), "用户中心");
  EXPECT_EQ(centre->topBarView->leftButton().title(), "游戏");
  EXPECT_EQ(centre->accountLabel->text(), "amy@x.cn");
  EXPECT_EQ(rowTitles(*centre), (std::vector<std::string>{"个人信息", "手机"})) << "verified mail, no phone";
  // Two items and nothing more: with the service block on, the table counts one row beyond
  // dataArray.
  EXPECT_EQ(centre->tableView->numberOfRows(0), 2u) << "no service block";
  EXPECT_EQ(UiDriver::findByText("您的账号尚未进行实名制注册，请点击此处进行注册").size(), 1u);
}

TEST_F(UserCenterScreen, RowsFollowTheDetailsOnEveryAppearance) {
  struct Case {
    QLDict details;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{{"emailbind", "0"}, {"email", "amy@x.cn"}, {"mobile", ""}}, {"个人信息", "邮箱", "手机"}},
      {{{"emailbind", 1}, {"mobile", "13800000002"}}, {"个人信息"}},
      {{{"emailbind", 0}, {"email", "amy@x.cn"}}, {"个人信息", "邮箱"}},
  };
  platform.isShowQL = true;
  for (const auto& c : cases) {
    auto centre = showCentre(c.details);
    EXPECT_EQ(centre->topBarView->centerTitleLabel().text(), "沃岚用户中心");
    EXPECT_EQ(rowTitles(*centre), c.rows) << c.details.dump();
    EXPECT_TRUE(centre->dataArray.back().isEnd);
  }
  auto centre = showCentre(cases[0].details);
  // Row 1 is the mail in the first case's details, where emailbind is "0".
  auto* mail = dynamic_cast<QLUserCenterMainViewCell*>(centre->tableView->cellForRow({0, 1}));
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->bindLabel->text(), "立即验证");
  EXPECT_EQ(mail->contentLabel->text(), "amy@x.cn");

  // Back on top after the details changed, the list follows.
  navigation()->pushViewController(std::make_shared<hostkit::ViewController>(), false);
  // Changed while another screen covers the centre, so it is the reappearance after the pop that
  // must rebuild the list. The mail row goes because emailbind is now 1, and the phone row stays
  // because mobile is still empty.
  QLUserInfoManager::sharedUserInfo().updateInfoWithKey("emailbind", QLDict("1"));
  navigation()->popViewController(false);
  EXPECT_EQ(rowTitles(*centre), (std::vector<std::string>{"个人信息", "手机"}));
}

TEST_F(UserCenterScreen, APhoneNotificationWithoutANumberChangesNothing) {
  auto centre = showCentre(QLDict{{"mobile", ""}, {"emailbind", 1}});
  hostkit::NotificationCenter& centreOfNotes = hostkit::NotificationCenter::defaultCenter();
  // First a notification with no details at all, then one with an empty number. Neither may drop
  // the phone row or touch the stored number.
  centreOfNotes.post("QLPhone_bind_success", "QLBindPhoneViewController");
  centreOfNotes.post("QLPhone_bind_success", "", {{"newPhoneNumber", ""}});
  EXPECT_EQ(rowTitles(*centre), (std::vector<std::string>{"个人信息", "手机"}));
  EXPECT_EQ(QLUserInfoManager::sharedUserInfo().mobileNumber(), "");
  // A real number is stored in the shared details and removes the phone row at once, without the
  // centre having to reappear.
  centreOfNotes.post("QLPhone_bind_success", "", {{"newPhoneNumber", "13900000001"}});
  EXPECT_EQ(rowTitles(*centre), std::vector<std::string>{"个人信息"});
  EXPECT_EQ(QLUserInfoManager::sharedUserInfo().mobileNumber(), "13900000001");
  EXPECT_TRUE(server.paths().empty()) << "no new details request";
}

TEST_F(UserCenterScreen, RowsOpenTheirScreensAndTheMailIsSentOnConfirm) {
  auto centre = showCentre(QLDict{{"emailbind", "0"}, {"email", "amy@x.cn"}, {"mobile", ""}});
  // Row 1 is left out here because the mail row asks through an alert instead of pushing a screen.
  const std::pair<size_t, std::string> pushes[] = {{0, "details"}, {2, "bindPhone"}};
  for (const auto& [row, kind] : pushes) {
    ASSERT_TRUE(tapRow(*centre, row));
    idle();
    if (kind == "details") {
      EXPECT_NE(dynamic_cast<QLUserDetailViewController*>(shownScreen()), nullptr);
    } else {
      auto* bind = dynamic_cast<QLBindPhoneViewController*>(shownScreen());
      ASSERT_NE(bind, nullptr);
      EXPECT_EQ(bind->bindType, 0u);
      EXPECT_FALSE(bind->backTitle);
    }
    // Uncovers the centre again, so the next tap lands on its table.
    navigation()->popViewController(false);
  }

  ASSERT_TRUE(tapRow(*centre, 1));
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->tag(), 7294);
  EXPECT_EQ(alert()->message(), "我们将发送一封邮件到这个邮箱：amy@x.cn");
  // Cancelling must send nothing, which the empty list of request paths shows.
  ASSERT_TRUE(UiDriver::pressAlertButton("取消"));
  idle();
  EXPECT_TRUE(server.paths().empty());
  // The forced reply serves one request: the first send shows its description as the toast, and
  // the second gets the server's usual answer and reports success.
  server.force("api/send-captcha", {{"result", "5"}, {"description", "发送太频繁"}});
  for (const char* toast : {"发送太频繁", "发送成功"}) {
    ASSERT_TRUE(tapRow(*centre, 1));
    ASSERT_TRUE(UiDriver::pressAlertButton("确认"));
    idle();
    EXPECT_EQ(toasts().back(), toast);
  }
  EXPECT_EQ(sent("api/send-captcha").back(), (QLDict{{"to", "amy@x.cn"}, {"type", "email_bind"}}));
  // The loading indicator must be gone after the failed send as well as the successful one.
  EXPECT_TRUE(UiDriver::findByClass("LoadingIndicator").empty());
}

TEST_F(UserCenterScreen, TheServiceBlockShowsTheUnreadCountAndOpensTheServiceScreens) {
  platform.isShowService = true;
  // The count "3" shows as a badge, while 0 and no count leave the label empty and the badge
  // hidden.
  for (const auto& [count, badge] : {std::pair<QLDict, std::string>{"3", "3"}, {0, ""}, {QLDict(), ""}}) {
    QLDict details{{"emailbind", 1}};
    // A null case leaves the key out altogether instead of storing a null count.
    if (!count.is_null()) details["count"] = count;
    auto centre = showCentre(details);
    // A bound mail and no mobile key leave one item row, so the second row is the service block.
    EXPECT_EQ(centre->tableView->numberOfRows(0), 2u);
    EXPECT_EQ(centre->serviceAlertLabel->text(), badge);
    EXPECT_EQ(centre->serviceBadge->isHidden(), badge.empty());
  }
  auto centre = showCentre(QLDict{{"count", 2}});
  ASSERT_TRUE(tapText("客服中心"));
  idle();
  auto* service = dynamic_cast<QLServiceCenterViewController*>(shownScreen());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->backTitle, "用户中心");
  // The count from the details is handed on to the service screen as a number.
  EXPECT_EQ(service->unreadCount, 2);
  // The progress button belongs to the centre, so the service screen has to go before it can be
  // tapped.
  navigation()->popViewController(false);
  ASSERT_TRUE(tapText("进度查询"));
  idle();
  auto* query = dynamic_cast<QLQueryOrderViewController*>(shownScreen());
  ASSERT_NE(query, nullptr) << "the progress query, where a ticket code is typed";
  EXPECT_EQ(query->backTitle, "用户中心");
}

TEST_F(UserCenterScreen, TheRealNameNoticeIsDecidedOnceAndOpensTheDetails) {
  const std::pair<QLDict, std::string> notices[] = {
      {{{"idcard", "110105194912310021"}, {"truename", "张三"}, {"is_validate_idcard_truename", 1}}, ""},
      {{{"idcard", "110105194912310021"}, {"truename", "张三"}, {"is_validate_idcard_truename", 0}},
       "您的账号实名制注册验证未通过，请点击此处重新注册"},
      {{{"truename", "张三"}}, "您的账号尚未进行实名制注册，请点击此处进行注册"}};
  for (const auto& [details, notice] : notices) {
    // The returned pointer is dropped; the navigation stack keeps the centre alive for the checks.
    showCentre(details);
    // Both texts are looked up in each case, so a wrong notice is caught as well as a missing one;
    // an empty notice expects neither.
    for (const char* text : {"您的账号实名制注册验证未通过，请点击此处重新注册", "您的账号尚未进行实名制注册，请点击此处进行注册"})
      EXPECT_EQ(UiDriver::findByText(text).size(), notice == text ? 1u : 0u) << details.dump();
  }
  // The last case had a name but no card number. With the number added, a fresh decision would
  // give the text for a failed check, so finding the old text after the pop proves that the notice
  // is not decided again on reappearance.
  QLUserInfoManager::sharedUserInfo().updateInfoWithKey("idcard", QLDict("110105194912310021"));
  navigation()->pushViewController(std::make_shared<hostkit::ViewController>(), false);
  navigation()->popViewController(false);
  ASSERT_TRUE(tapText("您的账号尚未进行实名制注册，请点击此处进行注册")) << "kept as built";
  idle();
  EXPECT_NE(dynamic_cast<QLUserDetailViewController*>(shownScreen()), nullptr);
}

TEST_F(UserCenterScreen, LogoutAsksThenSignsOutAndClosesTheWindow) {
  platform.isShowService = false;
  QLUserCenterMainViewController* centre = openCentre("amy@x.cn");
  ASSERT_NE(centre, nullptr);
  // Drops what signing in and opening posted, so the empty list after the cancel speaks for the
  // logout alert alone.
  hostkit::NotificationCenter::defaultCenter().clearPosted();
  ASSERT_TRUE(tapText("注销账号"));
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->tag(), QLUserCenterMainViewController::kLogoutAlertTag);
  EXPECT_EQ(alert()->title(), "是否注销账号");
  EXPECT_EQ(alert()->buttons(), (std::vector<std::string>{"确定", "取消"})) << "确定 where the cancel button stands";
  // Pressed by its label, since this button stands second and the confirming one first. The window
  // must stay and nothing may be posted.
  ASSERT_TRUE(UiDriver::pressAlertButton("取消"));
  EXPECT_TRUE(sdkWindowShown());
  EXPECT_TRUE(hostkit::NotificationCenter::defaultCenter().posted().empty());

  ASSERT_TRUE(tapText("注销账号"));
  ASSERT_TRUE(UiDriver::pressAlertButton("确定"));
  idle();
  // Confirming posts the logout and the window's closing once each.
  EXPECT_EQ(posted("QLLogout_success").size(), 1u);
  EXPECT_EQ(posted("QLClose_window").size(), 1u);
  EXPECT_FALSE(sdkWindowShown());
  EXPECT_FALSE(platform.isLogin);
  // Signing out also removes the login token from the stored record and empties the shared user
  // details.
  EXPECT_FALSE(storedRecord().contains(QLUser::kCookieToken));
  EXPECT_TRUE(QLUserInfoManager::sharedUserInfo().userInfo().empty());
}

TEST_F(UserCenterScreen, TheGameButtonClosesAndPostsNothing) {
  ASSERT_NE(openCentre("amy@x.cn"), nullptr);
  hostkit::NotificationCenter::defaultCenter().clearPosted();
  // Taken after the sign-in has written the record and before the tap, so the comparison covers
  // just the closing.
  const QLDict record = storedRecord();
  ASSERT_TRUE(tapText("游戏"));
  idle();
  EXPECT_FALSE(sdkWindowShown());
  // Unlike logout, this way out does not even post QLClose_window.
  EXPECT_TRUE(hostkit::NotificationCenter::defaultCenter().posted().empty());
  EXPECT_EQ(storedRecord(), record) << "still signed in";
}

}  // namespace
