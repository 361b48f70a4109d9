// The login screen's own views: the prefill at each appearance, the tip,
// the logo, the field limits and the password switch, and forgetting a
// remembered account.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/media/PngWriter.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "tests/platform_sdk/LoginScreenFixture.h"

namespace {

using Names = std::vector<std::string>;

// Four bytes per pixel, each set to 200; a 100 by 50 picture takes 20000 bytes. The cast comes
// first so that the product is computed as size_t. A failed ASSERT returns from this helper alone,
// and the calling test runs on.
void writePicture(const std::string& path, int width, int height) {
  const std::vector<std::uint8_t> pixels(size_t(width) * height * 4, 200);
  ASSERT_TRUE(hostkit::writePng(path, {width, height, 4, pixels.data()}));
}

// The order is the signed-in name, then the first entry of the list, then the opener's userName.
// The pull-down depends on the list alone, so it stays hidden when the text came from the opener.
// A one-character userName such as "z" is ignored.
TEST_F(LoginScreenTest, EachAppearanceFillsTheAccountFromTheUserThenTheListThenTheOpener) {
  struct Case {
    std::optional<std::string> signedIn;
    Names list;
    std::optional<std::string> userName;
    std::string shown;
    bool pullDown;
  };
  const Case cases[] = {
      {"amy@x.cn", {"bob@x.cn"}, "zz@x.cn", "amy@x.cn", true},
      {{}, {"bob@x.cn", "amy@x.cn"}, "zz@x.cn", "bob@x.cn", true},
      {{}, {}, "zz@x.cn", "zz@x.cn", false},
      {{}, {}, "z", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // An empty optional also removes the name that the row before had set.
    QLUser::sharedPlatform().username = c.signedIn;
    platform.userList = listOf(c.list);
    open([&](QLLoginViewController& screen) { screen.userName = c.userName; });
    EXPECT_EQ(login->accountTextField->text(), c.shown);
    EXPECT_EQ(login->accountListButton->isHidden(), !c.pullDown);
    // Coming back fills it again; with nothing to fill it keeps the typing.
    login->accountTextField->setText("typed@x.cn");
    // Covering the screen and popping back gives the same object a second appearance, which is
    // when the prefill runs again.
    navigation()->pushViewController(std::make_shared<hostkit::ViewController>(), false);
    pop();
    EXPECT_EQ(login->accountTextField->text(), c.signedIn || !c.list.empty() ? c.shown : "typed@x.cn");
  }
}

// The entry stays in the list with its mark, so the list's size is not enough to decide; a list of
// marked entries counts as having no accounts.
TEST_F(LoginScreenTest, ThePullDownHidesWhenEveryRememberedAccountIsMarkedDeleted) {
  platform.userList = listOf({"amy@x.cn"});
  platform.userList[0]["deleted"] = "1";
  open();
  EXPECT_TRUE(login->accountListButton->isHidden());
  EXPECT_FALSE(login->hasUserList());
}

// The tip is used up at the first appearance even when it is too short to show: "x" gives no
// toast, yet tipsMessage is empty afterwards.
TEST_F(LoginScreenTest, ATipOfTwoOrMoreCharactersShowsOnceAfterAppearing) {
  const std::pair<std::optional<std::string>, Names> cases[] = {
      {"旧账号已迁移", {"旧账号已迁移"}}, {"x", {}}, {std::nullopt, {}}};
  for (const auto& [tip, shown] : cases) {
    login = std::make_shared<QLLoginViewController>();
    login->tipsMessage = tip;
    // The toasts are shared between screens, so the earlier tip must go before this screen
    // appears.
    QLUtility::shownToasts().clear();
    showStack({login});
    EXPECT_EQ(toasts(), shown);
    EXPECT_FALSE(login->tipsMessage);
  }
}

// The screen picks its picture again at each QLGet_logo, so every step changes the files or the
// flag first and then posts. The steps run from no picture to the bundle's, to none while
// downloading, and end with the downloaded file.
TEST_F(LoginScreenTest, TheLogoComesFromTheDownloadedFileElseTheBundleAndFollowsTheDownload) {
  const std::string bundle = scratch.path("res") + "/Resouse.bundle";
  // mkdir makes one level at a time, so the parent has to come first.
  mkdir(scratch.path("res").c_str(), 0700);
  mkdir(bundle.c_str(), 0700);
  hostkit::Bundle::mainBundle().setResourcePath(scratch.path("res"));
  const std::string downloaded = scratch.path("Documents") + "/quorlaLogo" + platform.appId + ".png";
  std::remove(downloaded.c_str());  // the configuration may have fetched one
  open();
  EXPECT_EQ(login->logoImageView->image(), "") << "neither picture exists";

  writePicture(bundle + "/quorla_logo_portrait.png", 100, 50);
  hostkit::NotificationCenter::defaultCenter().post("QLGet_logo");
  EXPECT_EQ(login->logoImageView->image(), bundle + "/quorla_logo_portrait.png");
  const double height = login->logoImageView->frame().height;
  // The height is fixed and the width follows the picture: 100 by 50 gives twice the height, and
  // the square picture further down gives a width equal to it.
  EXPECT_DOUBLE_EQ(login->logoImageView->frame().width, height * 2);
  const double panel = login->topBarView->bounds().width;
  EXPECT_DOUBLE_EQ(login->logoImageView->frame().x, (panel - height * 2) / 2) << "centred";

  mkdir(scratch.path("Documents").c_str(), 0700);
  writePicture(downloaded, 50, 50);
  // The downloaded file already exists at this point, and the bundle's picture too; the flag alone
  // must keep both from showing.
  platform.isGettingLogo = true;
  hostkit::NotificationCenter::defaultCenter().post("QLGet_logo");
  EXPECT_EQ(login->logoImageView->image(), "") << "empty while downloading";
  platform.isGettingLogo = false;
  hostkit::NotificationCenter::defaultCenter().post("QLGet_logo");
  EXPECT_EQ(login->logoImageView->image(), downloaded);
  EXPECT_DOUBLE_EQ(login->logoImageView->frame().width, height);
}

// Outside bind mode the surplus keys are dropped and the earlier text stays. In bind mode the same
// 60 and 25 keys all arrive, since an old account may be longer than the limits.
TEST_F(LoginScreenTest, OutsideBindModeTheFieldsStopAt50And18) {
  for (bool bind : {false, true}) {
    SCOPED_TRACE(bind);
    platform.isAccountBind = bind;
    open();
    // A prefilled name would use up part of the 50 characters.
    login->accountTextField->setText("");
    // Key by key, as a person types.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(type(*login->accountTextField, "a"));
    // type() has to return true for the keys past the limit as well, so the sizes below are what
    // tells how many were accepted.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(type(*login->passWordTextField, "b"));
    EXPECT_EQ(login->accountTextField->text().size(), bind ? 60u : 50u);
    EXPECT_EQ(login->passWordTextField->text().size(), bind ? 25u : 18u);
  }
}

// The switch and isSecure are opposites: on means the password can be read.
TEST_F(LoginScreenTest, ThePasswordStartsHiddenAndTheSwitchShowsIt) {
  open();
  EXPECT_FALSE(login->switchButton->isOn());
  EXPECT_TRUE(login->passWordTextField->isSecure());
  ASSERT_TRUE(hostkit::UiDriver::tap(*login->switchButton));
  EXPECT_TRUE(login->switchButton->isOn());
  EXPECT_FALSE(login->passWordTextField->isSecure());
}

TEST_F(LoginScreenTest, BothFieldsClearWhileEditedAndThePasswordTakesPlainLetters) {
  open();
  EXPECT_EQ(login->accountTextField->keyboardType(), hostkit::KeyboardType::EmailAddress);
  EXPECT_EQ(login->passWordTextField->keyboardType(), hostkit::KeyboardType::ASCIICapable);
  // Text is typed first, because the clear button is tested on a field that is being edited and
  // has something to clear.
  ASSERT_TRUE(hostkit::UiDriver::typeInto(*login->passWordTextField, "secret1"));
  ASSERT_TRUE(login->passWordTextField->pressClearButton());
  EXPECT_EQ(login->passWordTextField->text(), "");
  ASSERT_TRUE(hostkit::UiDriver::typeInto(*login->accountTextField, "amy@x.cn"));
  ASSERT_TRUE(login->accountTextField->pressClearButton());
  EXPECT_EQ(login->accountTextField->text(), "");
}

// The content moves up by just enough to free the focused field and returns to exactly zero when
// the keyboard goes.
TEST_F(LoginScreenTest, TheFocusedFieldStaysAboveTheKeyboard) {
  open();
  hostkit::View& screen = *login->view();
  ASSERT_TRUE(hostkit::UiDriver::tap(*login->passWordTextField));
  idle();
  // The field's frame counts the content's shift: it now ends 30 points
  // above the keyboard's top.
  const hostkit::Rect field = login->passWordTextField->frameIn(screen);
  EXPECT_LT(login->backScrollView->transform().ty, 0) << "the password row sat under the keyboard's top";
  // On a screen 568 points high the keyboard's top is at 568 - 216 = 352, so the field must end at
  // 322. The tolerance allows for rounding in the summed offsets.
  EXPECT_NEAR(field.y + field.height + 30, screen.frame().height - 216, 1e-9);
  login->hiddenKeyBoard();
  idle();
  EXPECT_DOUBLE_EQ(login->backScrollView->transform().ty, 0);
}

// The same tap that moves the content in the test above must not move it here. The keyboard object
// is shared, so the on-screen setting is put back at the end for the tests that follow.
TEST_F(LoginScreenTest, OnADesktopsKeyboardTheScreenStaysInPlaceAndTabMovesBetweenTheFields) {
  open();
  hostkit::Keyboard::shared().setOnScreen(false);
  ASSERT_TRUE(hostkit::UiDriver::tap(*login->passWordTextField));
  idle();
  EXPECT_DOUBLE_EQ(login->backScrollView->transform().ty, 0) << "no keyboard covers the password row";
  ASSERT_TRUE(hostkit::KeyboardDriver::press(hostkit::EditingKey::BackTab));
  idle();
  EXPECT_TRUE(login->accountTextField->isFirstResponder());
  EXPECT_DOUBLE_EQ(login->backScrollView->transform().ty, 0);
  login->hiddenKeyBoard();
  hostkit::Keyboard::shared().setOnScreen(true);
}

// Bob's account is used because it signs in without further questions. The single notification at
// the end shows that Return in the account field moved the focus and did not sign in as well.
TEST_F(LoginScreenTest, TheReturnKeyMovesToThePasswordThenSignsIn) {
  open();
  enter("bob@x.cn", "secret2");
  ASSERT_TRUE(hostkit::UiDriver::tap(*login->accountTextField));
  login->accountTextField->pressReturn();
  EXPECT_TRUE(login->passWordTextField->isFirstResponder());
  login->passWordTextField->pressReturn();
  idle();
  EXPECT_EQ(posted("QLLogin_success").size(), 1u);
}

// Amy is stored twice on purpose: both copies must go, leaving bob alone. As she is also the
// signed-in user, her record loses its name, cookie, pid and uid, and the field is emptied.
TEST_F(LoginScreenTest, ForgettingTheOwnNameFromTheSheetClearsItsRecordAndField) {
  signIn("amy@x.cn");
  storeNames({"amy@x.cn", "bob@x.cn", "amy@x.cn"});
  platform.userList = listOf({"amy@x.cn", "bob@x.cn"});
  open();
  ASSERT_EQ(login->accountTextField->text(), "amy@x.cn");
  login->selectAccounts();
  ASSERT_NE(login->accountSelector, nullptr);
  EXPECT_EQ(login->accountSelector->selectedAccount, "amy@x.cn");
  // Amy heads the list, so her delete button carries the base tag with nothing added.
  hostkit::View* remove = hostkit::UiDriver::findByTag(QLAccountSelector::kDeleteTagBase);
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(hostkit::UiDriver::tap(*remove));
  idle();

  EXPECT_EQ(storedNames(), Names{"bob@x.cn"});
  for (const char* key : {QLUser::kUsername, QLUser::kCookieToken, QLUser::kPid, QLUser::kUid})
    EXPECT_FALSE(storedRecord().contains(key)) << key;
  EXPECT_EQ(login->accountTextField->text(), "");
  EXPECT_FALSE(login->accountListButton->isHidden()) << "bob is still remembered";
  const nlohmann::json request = lastRequest("api/del-user-list");
  ASSERT_FALSE(request.is_null());
  // Forgetting a name goes over the plain listener, whereas sign-in uses the TLS one.
  EXPECT_EQ(request["listener"], "plain");
  EXPECT_EQ(sent("api/del-user-list").back(), (QLDict{{"username", "amy@x.cn"}}));
  EXPECT_TRUE(login->requestArray.empty());
}

// The counterpart of the test above: bob is not the signed-in user, so the stored names lose him
// but the record must equal its earlier copy and the field keeps amy. The server is told in both
// cases.
TEST_F(LoginScreenTest, ForgettingAnotherNameLeavesTheSignedInRecordAndTheField) {
  signIn("amy@x.cn");
  const QLDict before = storedRecord();
  storeNames({"amy@x.cn", "bob@x.cn"});
  platform.userList = listOf({"amy@x.cn", "bob@x.cn"});
  open();
  login->deleteAccount("bob@x.cn");
  idle();
  EXPECT_EQ(storedNames(), Names{"amy@x.cn"});
  EXPECT_EQ(storedRecord(), before);
  EXPECT_EQ(login->accountTextField->text(), "amy@x.cn");
  EXPECT_EQ(sent("api/del-user-list").size(), 1u);
}

TEST_F(LoginScreenTest, TheSheetsChoiceFillsTheAccountOnly) {
  platform.userList = listOf({"amy@x.cn", "bob@x.cn"});
  open();
  enter("amy@x.cn", "secret1");
  login->selectAccounts();
  // Sets the choice and calls the block by hand, standing in for a tap on the sheet. The password
  // typed for amy stays although the account is now bob's.
  login->accountSelector->selectedAccount = "bob@x.cn";
  login->accountSelector->selectionBlock(*login->accountSelector);
  EXPECT_EQ(login->accountTextField->text(), "bob@x.cn");
  EXPECT_EQ(login->passWordTextField->text(), "secret1");
}

// The links are reached from the login screen, so every opened screen is popped before the next
// tap. The pid is checked on the registration screen; for the other two the type of the screen is
// enough.
TEST_F(LoginScreenTest, TheLinksOpenRegistrationAndRecoveryWithTheLegacyPid) {
  open([](QLLoginViewController& screen) { screen.kestrumPID = "k7"; });
  ASSERT_TRUE(tapText("注册"));
  idle();
  auto* registration = dynamic_cast<QLRegisterViewController*>(shownScreen());
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(registration->kestrumPID, "k7");
  pop();
  ASSERT_TRUE(tapText("忘记密码"));
  idle();
  EXPECT_NE(dynamic_cast<QLForgotPasswordViewController*>(shownScreen()), nullptr);
  pop();
  ASSERT_TRUE(tapText("找回账号"));
  idle();
  EXPECT_NE(dynamic_cast<QLRetrieveAccountViewController*>(shownScreen()), nullptr);
}

}  // namespace
