// The sample's user centre end to end against the local platform server:
// after the platform login its button opens the centre, which
// shows the name and signs the player out, offers the sample's residences in
// the personal details, or leads through the service centre to an appeal whose
// code the progress query then finds.
#include <gtest/gtest.h>

#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/View/UITableViewCell/QLServiceFormCells.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/samples/SamplePlatform.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

using testsupport::LaunchFixture;

namespace {

hostkit::ViewController* shownScreen() {
  hostkit::Window* window = quorlaPlatform::sharedPlatform()->loginWindow.get();
  auto* navigation = window ? dynamic_cast<hostkit::NavigationController*>(window->rootViewController()) : nullptr;
  if (!navigation || navigation->viewControllers().empty()) return nullptr;
  return navigation->viewControllers().back().get();
}

template <class Screen>
Screen* shown() {
  return dynamic_cast<Screen*>(shownScreen());
}

QLUserCenterMainViewController* shownCentre() { return shown<QLUserCenterMainViewController>(); }

// Until the screen is on top and takes taps: a sliding stack takes none.
template <class Screen>
bool waitFor() {
  return hostkit::RunLoop::main().runUntil(
      [] {
        Screen* screen = shown<Screen>();
        return screen && hostkit::UiDriver::isTappable(*screen->view());
      },
      30);
}

// Taps the tappable view with that text; false when none is shown.
bool tapText(const std::string& text) {
  hostkit::View* found = nullptr;
  for (hostkit::View* view : hostkit::UiDriver::findByText(text))
    if (hostkit::UiDriver::isTappable(*view)) found = view;
  return found && hostkit::UiDriver::tap(*found);
}

// Launches the sample, signs amy in through its platform login and opens the
// user centre with its button.
void openUserCentre(LaunchFixture& app, testsupport::PlatformServer& server, testsupport::ScratchFolder& keychain) {
  using namespace testsupport::tour;
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithStoredLogin(app, server, keychain));

  // Before a login the button only says to log in first.
  tap(kUserCentre);
  EXPECT_EQ(app.number("platformUserCenter.opened"), 0);
  EXPECT_EQ(app.text("platformLogin.label:getString()"), "Log in first to open the user centre");

  tap(kPlatformLogin);
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return app.text("platformLogin.name") == "amy"; }, 30));
  // The welcome banner's window takes the touches until it has slid away.
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([] { return !quorlaPlatform::sharedPlatform()->isShowWelcomeView; }, 30));
  tap(kUserCentre);
  EXPECT_EQ(app.number("platformUserCenter.opened"), 1);
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([] { return shownCentre() != nullptr; }, 30));
  EXPECT_EQ(server.paths().back(), "api/user-info");
  QLUserCenterMainViewController* centre = shownCentre();
  EXPECT_EQ(centre->accountLabel->text(), "amy");
}

TEST(HelloSamplePlatformUserCenter, OpensAfterTheLoginShowsTheNameAndLogsOut) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  ASSERT_NO_FATAL_FAILURE(openUserCentre(app, server, keychain));
  // The logout button lies below the list: scroll to it.
  shownCentre()->tableView->setContentOffset({0, 200});
  ASSERT_TRUE(tapText("注销账号"));
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("确定"));
  const std::string events = "table.concat(platformLogin.events, ',')";
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil(
      [&] { return app.text(events).find("LOGOUT_SUCCESS") != std::string::npos; }, 30));
  // The window closing after the logout, with nobody signed in, reads to the
  // bridge as a login left unfinished.
  EXPECT_EQ(app.text(events), "INIT_SUCCESS,LOGIN_SUCCESS,LOGOUT_SUCCESS,LOGIN_CANCEL");
  EXPECT_EQ(shownCentre(), nullptr) << "the centre is closed";
  // The bridge then asks for a restart: its alert ends the game.
  EXPECT_TRUE(app.exits().empty());
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("确定"));
  EXPECT_EQ(app.exits(), std::vector<int>{0});
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

TEST(HelloSamplePlatformUserCenter, ThePersonalDetailsOfferTheSamplesResidences) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  ASSERT_NO_FATAL_FAILURE(openUserCentre(app, server, keychain));

  hostkit::TableCell* detailsRow = shownCentre()->tableView->cellForRow({0, 0});
  ASSERT_NE(detailsRow, nullptr);
  ASSERT_EQ(shownCentre()->dataArray[0].title, "个人信息");
  ASSERT_TRUE(hostkit::UiDriver::tap(*detailsRow));
  ASSERT_TRUE(waitFor<QLUserDetailViewController>());
  QLUserDetailViewController* details = shown<QLUserDetailViewController>();
  // The residence row lies below the fold: scroll to it.
  details->backScrollView->setContentOffset({0, 120});
  ASSERT_TRUE(hostkit::UiDriver::tap(*details->addressLabel->superview()));
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return details->addressPicker != nullptr; }, 30));
  EXPECT_EQ(details->addressPicker->numberOfRows(), 35);
  EXPECT_EQ(details->addressPicker->titleForRow(0), "北京");
  ASSERT_TRUE(details->addressPicker->turnToRow(2));
  ASSERT_TRUE(details->addressPickerToolBar->tapItem("完成"));
  EXPECT_EQ(details->addressLabel->text(), "上海");
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return server.paths().back() == "api/change-info"; }, 30));
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

TEST(HelloSamplePlatformUserCenter, AnAppealFromTheServiceCentreIsFoundByItsCode) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  ASSERT_NO_FATAL_FAILURE(openUserCentre(app, server, keychain));

  ASSERT_TRUE(tapText("客服中心"));
  ASSERT_TRUE(waitFor<QLServiceCenterViewController>());
  ASSERT_TRUE(tapText("咨询及意见反馈"));
  ASSERT_TRUE(waitFor<QLServiceFormViewController>());
  QLServiceFormViewController* form = shown<QLServiceFormViewController>();
  auto* content = dynamic_cast<QLServiceFormCell*>(form->formTable->cellForRow(hostkit::IndexPath{0, 2}));
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(hostkit::UiDriver::typeInto(*content->inputView, "登录后黑屏"));
  content->inputView->resignFirstResponder();
  ASSERT_TRUE(tapText("提交"));
  ASSERT_TRUE(waitFor<QLCreateAppealViewController>());
  const std::string code = shown<QLCreateAppealViewController>()->appealCode.value_or("");
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(server.paths().back(), "api/createAppeal");

  ASSERT_TRUE(tapText("返回"));
  ASSERT_TRUE(waitFor<QLServiceCenterViewController>()) << "back goes past the form";
  // The progress row lies below the fold: scroll to it.
  hostkit::ScrollView& centreRows = *shown<QLServiceCenterViewController>()->backScrollView;
  centreRows.setContentOffset({0, centreRows.contentSize().height - centreRows.bounds().height});
  ASSERT_TRUE(tapText("进度查询"));
  ASSERT_TRUE(waitFor<QLQueryOrderViewController>());
  auto* query = shown<QLQueryOrderViewController>();
  ASSERT_TRUE(hostkit::UiDriver::typeInto(*query->orderTextFiedld, code));
  ASSERT_TRUE(hostkit::UiDriver::tap(*query->queryButton));
  ASSERT_TRUE(waitFor<QLOrderScheduleViewController>());
  const auto& rows = shown<QLOrderScheduleViewController>()->dataArray;
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), (ql::TicketRow{"工单号", code}));
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

}  // namespace
