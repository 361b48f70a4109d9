// The personal-details screen end to end against the local account server:
// rows from the cache, each edit as one profile change, the refused
// entries, the birthday sheet, the city wheel, and the avatar both ways, its
// chooser in the black bar or in the tablet's popover.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/media/ImageDecoder.h"
#include "hostkit/media/JpegWriter.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "tests/platform_sdk/ChooserPictures.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/LocalTimeZone.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using hostkit::UiDriver;

using testsupport::colourNear;
using testsupport::readFile;

// Runs the personal-details screen as a person would use it and checks three places after each
// step: the rows on screen, the local user-info cache, and what the account server received. A
// test fills the cache, opens the details over the user centre, then taps, types or picks. An edit
// reaches the label and the cache at once and the server later, so idle() must run before the
// requests, the toasts or the end of an animation are checked. Avatar tests also follow the stored
// picture file and the user default that records where it came from.
QLDict cachedFixture(const std::string& name) {
  return QLBase::jsonValueWithJson(readFile(testsupport::fixturePath("user_info/" + name)))["data"];
}

// Builds an opaque picture in memory, four bytes a pixel. The buffer starts at zero, so setting
// the first and fourth byte of each pixel leaves pure red at full alpha.
hostkit::PickedImage redPicture(unsigned width, unsigned height) {
  hostkit::PickedImage picked;
  picked.image.width = width;
  picked.image.height = height;
  picked.image.bitsPerComponent = 8;
  // The cast comes first so that the whole product is worked out in size_t and not in unsigned.
  picked.image.rgba.assign(size_t(width) * height * 4, 0);
  for (size_t i = 0; i < picked.image.rgba.size(); i += 4) {
    picked.image.rgba[i] = 255;
    picked.image.rgba[i + 3] = 255;
  }
  return picked;
}

// A picture as the server would keep it.
std::string smallJpeg() {
  // A plain grey square of 8 by 8 pixels, three bytes each. The same input is encoded anew on each
  // call, and the avatar test relies on getting the same bytes when it compares the downloaded
  // file with a second call.
  const std::vector<uint8_t> rgb(8 * 8 * 3, 128);
  std::vector<uint8_t> jpeg;
  hostkit::encodeJpeg(rgb.data(), 8, 8, 50, jpeg);
  return std::string(jpeg.begin(), jpeg.end());
}

// Signs in before each test and gathers the helpers that look at the screen, the cache and the
// server. The server's account is keyed by the same address that signIn uses, which is why
// avatarAddress looks it up under that name.
class UserDetailScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/platform");
    signIn("amy@x.cn");
  }

  // The details over the user centre, with the cache holding `details`.
  std::shared_ptr<QLUserDetailViewController> open(const QLDict& details) {
    // The cache is filled before the screen exists, because the rows read it once, when they are
    // first filled.
    QLUserInfoManager::sharedUserInfo().updateUserInfo(details);
    auto screen = std::make_shared<QLUserDetailViewController>();
    showStack({std::make_shared<QLUserCenterMainViewController>(), screen});
    return screen;
  }
  // A finger on the value a row shows, as a person clicks it.
  static bool tapRow(const hostkit::View& valueInRow) {
    // A real touch at the place where the view is shown, so the row has to be on screen. The
    // result is true whatever the touch hits. Whether the row reacted is for the lines after the
    // call to check.
    testsupport::tapKit(valueInRow);
    return true;
  }
  static std::string cached(const std::string& key) {
    return QLUtility::safeString(QLUserInfoManager::sharedUserInfo().userInfo(), key).value_or("<none>");
  }
  std::vector<std::string> alertButtons() const { return alert() ? alert()->buttons() : std::vector<std::string>{}; }
  std::vector<QLDict> changes() { return sent("api/change-info"); }
  // The file parts the server parsed from the profile changes, as bytes.
  std::vector<std::string> uploadedFiles() {
    std::vector<std::string> files;
    for (const auto& entry : server.requests()) {
      if (entry.value("path", "") != "api/change-info") continue;
      // Each part is a list: a third element that is not null marks a file, and the second holds
      // its contents in base64. Plain form fields have null there and are passed over.
      for (const auto& part : entry["parts"])
        if (!part[2].is_null()) files.push_back(QLUtility::base64Decode(part[1].get<std::string>()));
    }
    return files;
  }
  // Asks the server for the address it keeps, not the client's cache, which can hold something
  // else after an upload.
  std::string avatarAddress() { return server.control("state")["accounts"]["amy@x.cn"]["avatar"]; }
};

TEST_F(UserDetailScreen, RowsComeFromTheCacheInTheDevicesTimeZone) {
  const std::pair<const char*, const char*> zones[] = {{"CST-8", "1990-01-01"}, {"EST5", "1989-12-31"}};
  for (const auto& [zone, birthday] : zones) {
    testsupport::LocalTimeZone local(zone);
    QLDict full = cachedFixture("full.json");
    // The fixture names a web address for the avatar. Emptied, it keeps the picture download out
    // of a test about the text rows.
    full["avatar"] = "";
    auto screen = open(full);
    EXPECT_EQ(screen->topBarView->centerTitleLabel().text(), "个人信息");
    EXPECT_EQ(screen->emailLabel->text(), "amy@x.cn");
    EXPECT_EQ(screen->emailBindButton->title(), "已绑定");
    EXPECT_FALSE(UiDriver::isTappable(*screen->emailBindButton)) << "a verified address takes no taps";
    EXPECT_EQ(screen->mobileLabel->text(), "13800000002");
    EXPECT_EQ(screen->mobliBindButton->title(), "换绑手机");
    EXPECT_EQ(screen->nameField->text(), "张三");
    EXPECT_EQ(screen->genderLabel->text(), "女");
    EXPECT_EQ(screen->birthdayLabel->text(), birthday) << zone;
    EXPECT_EQ(screen->iDField->text(), "11010519491231002X");
    EXPECT_EQ(screen->addressLabel->text(), "") << "a key the city table lacks";
  }

  auto sparse = open(cachedFixture("sparse.json"));
  EXPECT_EQ(sparse->emailBindButton->title(), "立即验证");
  EXPECT_TRUE(UiDriver::isTappable(*sparse->emailBindButton));
  EXPECT_EQ(sparse->mobliBindButton->title(), "立即绑定");
  EXPECT_EQ(sparse->genderLabel->text(), "男") << "sex 7";
  EXPECT_EQ(sparse->birthdayLabel->text(), "") << "four characters are no date";
  EXPECT_EQ(sparse->nameField->text(), "");

  // Filled once: coming back does not read the cache again.
  QLUserInfoManager::sharedUserInfo().updateInfoWithKey("truename", QLDict("王五"));
  // Covering the details with another screen and uncovering them makes them appear a second time.
  // The name stays empty although the cache now holds one.
  navigation()->pushViewController(std::make_shared<hostkit::ViewController>(), false);
  navigation()->popViewController(false);
  EXPECT_EQ(sparse->nameField->text(), "");
}

TEST_F(UserDetailScreen, EachEditIsWrittenToTheCacheThenSentAsOneChange) {
  testsupport::LocalTimeZone beijing("CST-8");
  auto screen = open(QLDict{{"city", "tianjin"}, {"sex", 0}});
  EXPECT_EQ(screen->addressLabel->text(), "天津");
  EXPECT_EQ(screen->genderLabel->text(), "保密");

  // Name and number, each confirmed.
  ASSERT_TRUE(type(*screen->nameField, "李四"));
  // Return does not send the name yet. It opens a question, and pressing its "确定" writes the cache
  // and starts the request.
  screen->nameField->pressReturn();
  EXPECT_EQ(alert()->message(), "请确认姓名：李四，为账号归属依据");
  ASSERT_TRUE(UiDriver::pressAlertButton("确定"));
  EXPECT_EQ(cached("truename"), "李四") << "the cache first, before any reply";
  EXPECT_EQ(screen->nameField->text(), "李四");
  idle();  // one change at a time, so the server logs them in order
  ASSERT_TRUE(type(*screen->iDField, "11010519491231002x"));
  screen->iDField->pressReturn();
  EXPECT_EQ(alert()->message(), "请确认身份证号：11010519491231002x，为账号归属依据");
  ASSERT_TRUE(UiDriver::pressAlertButton("确定"));
  idle();

  // Gender from the system sheet.
  for (const char* choice : {"男", "女"}) {
    // "男" is sent as 2 and "女" as 1. Both turns send a change, while the cancelled sheet after the
    // loop adds none, so the list at the end has two entries for sex.
    ASSERT_TRUE(tapRow(*screen->genderLabel));
    ASSERT_EQ(alertButtons(), (std::vector<std::string>{"取消", "男", "女"}));
    ASSERT_TRUE(UiDriver::pressAlertButton(choice));
    EXPECT_EQ(screen->genderLabel->text(), choice);
    idle();
  }
  ASSERT_TRUE(tapRow(*screen->genderLabel));
  ASSERT_TRUE(UiDriver::pressAlertButton("取消"));
  EXPECT_EQ(screen->genderLabel->text(), "女");

  // The birthday: an empty label opens at 1989-01-01, sent as its local midnight.
  ASSERT_TRUE(tapRow(*screen->birthdayLabel));
  idle();
  ASSERT_TRUE(screen->datePickerViewController);
  // The cache has no birth, so the sheet falls back to its own starting day. Accepting it
  // untouched still counts as an edit and is sent.
  EXPECT_EQ(screen->datePickerViewController->dateString(), "1989-01-01");
  ASSERT_TRUE(screen->datePickerViewController->toolBarView->tapItem("完成"));
  EXPECT_EQ(screen->birthdayLabel->text(), "1989-01-01");
  idle();

  // The city from the wheel, opened at the cached one.
  screen->backScrollView->setContentOffset({0, 120});
  ASSERT_TRUE(tapRow(*screen->addressLabel));
  idle();
  // The wheel opens at tianjin, its second entry, counted from 0. Turning to row 2 gives shanghai,
  // so the label shows the city's name while the key is what gets sent.
  EXPECT_EQ(screen->addressPicker->selectedRow(), 1);
  ASSERT_TRUE(screen->addressPicker->turnToRow(2));
  ASSERT_TRUE(screen->addressPickerToolBar->tapItem("完成"));
  EXPECT_EQ(screen->addressLabel->text(), "上海");
  idle();
  EXPECT_EQ(screen->addressPickerView->superview(), nullptr) << "the wheel is gone";

  // The order matters, as the whole list is compared. 599616000 is 1 January 1989, 00:00 UTC.
  // Midnight in the zone set above comes eight hours earlier, so 599616000 - 28800 = 599587200 is
  // expected.
  const std::vector<QLDict> expected = {
      {{"type", "truename"}, {"value", "李四"}}, {{"type", "idcard"}, {"value", "11010519491231002x"}},
      {{"type", "sex"}, {"value", "2"}},         {{"type", "sex"}, {"value", "1"}},
      {{"type", "birth"}, {"value", std::to_string(599616000 - 8 * 3600)}},
      {{"type", "city"}, {"value", "shanghai"}}};
  EXPECT_EQ(changes(), expected);
  const QLDict account = server.control("state")["accounts"]["amy@x.cn"];
  EXPECT_EQ(account["truename"], "李四");
  EXPECT_EQ(account["city"], "shanghai");
  EXPECT_EQ(cached("sex"), "1");
  EXPECT_EQ(cached("birth"), std::to_string(599616000 - 8 * 3600));
  EXPECT_TRUE(toasts().empty()) << "a taken change says nothing";
}

TEST_F(UserDetailScreen, TheTabletGenderSheetAndTheCityWheelSlideEasedIn) {
  hostkit::Device::shared().usePreset("ipad");  // the screen's own gender sheet
  auto screen = open(QLDict{{"city", "tianjin"}});
  testsupport::SteppedClock clock;
  struct Case {
    const char* name;
    std::function<void()> start;
    std::function<hostkit::View*()> moving;
    double distance;  // from where it starts to where it goes, downwards
    std::function<void()> end;
  };
  // The cases run in order and lean on each other: the second leaves the wheel open for the third
  // to close, hence its empty end step. The moving view is fetched by a function because the
  // gender sheet does not exist until its start step has run.
  const Case cases[] = {
      {"the gender sheet shows", [&] { tapRow(*screen->genderLabel); },
       [&] { return screen->actionSheetView ? screen->actionSheetView->subviews().front().get() : nullptr; }, -89,
       [&] { UiDriver::tap(*screen->actionSheetView); }},
      {"the wheel shows", [&] { tapRow(*screen->addressLabel); }, [&] { return screen->addressPicker.get(); },
       -(216 + 44), [] {}},
      {"the wheel closes", [&] { UiDriver::tap(*screen->addressPickerView); },
       [&] { return screen->addressPicker.get(); }, 260, [] {}},
  };
  // Eased in: the share of the way shown is 1 - cos(pi t / 2).
  auto easedIn = [](double t) { return 1 - std::cos(M_PI * t / 2); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start();
    hostkit::View* moving = c.moving();
    ASSERT_NE(moving, nullptr);
    // frame() already holds the goal when the animation begins, while presentedFrame() is what is
    // shown at the moment. The start is worked back from the goal: for the wheel coming up, the
    // distance is -260, so it starts 260 points below.
    const double to = moving->frame().y, from = to - c.distance;
    EXPECT_NEAR(moving->presentedFrame().y, from, 0.5);
    hostkit::Clock::shared().advance(0.075);
    // The three advances add up to 0.3 s, the whole run. At a quarter the eased share is 1 -
    // cos(22.5°), about 0.076, so the wheel has moved some 20 of its 260 points, where an even
    // pace would give 65. At three quarters it is about 0.617, some 160 points.
    EXPECT_NEAR(moving->presentedFrame().y, from + c.distance * easedIn(0.25), 0.5) << "a quarter through";
    hostkit::Clock::shared().advance(0.15);
    EXPECT_NEAR(moving->presentedFrame().y, from + c.distance * easedIn(0.75), 0.5) << "three quarters through";
    hostkit::Clock::shared().advance(0.075);
    EXPECT_EQ(moving->presentedFrame().y, to);
    // Gives the run loop one turn after the animation has reached its goal, before the sheet is
    // dismissed or the next case starts.
    hostkit::RunLoop::main().stepRefreshes(1);
    c.end();
  }
}

TEST_F(UserDetailScreen, ARefusedEntryShowsTheStoredValueAgainAndSendsNothing) {
  auto screen = open(QLDict{{"truename", "张三"}, {"idcard", "110105194912310021"}});
  struct Case {
    bool name;
    std::string typed, message;
  };
  // One name in Latin letters, one with a space in it, one number that is too short, and one of
  // the right length with a wrong last letter. A closing x is accepted, as the test of the edits
  // shows.
  const Case refused[] = {{true, "Zhang San", "请输入中文姓名"},
                          {true, "张 三", "请输入中文姓名"},
                          {false, "1101051949123100", "您输入的不是有效的身份证号码"},
                          {false, "11010519491231002A", "您输入的不是有效的身份证号码"}};
  for (const auto& c : refused) {
    hostkit::TextField& field = c.name ? *screen->nameField : *screen->iDField;
    // Emptied first, or the typed text would join the stored one, and a full number field would
    // take no more characters.
    field.setText("");
    ASSERT_TRUE(type(field, c.typed));
    field.pressReturn();
    ASSERT_TRUE(alert()) << c.typed;
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), c.message);
    // Checked while the alert is still up: the stored value is put back when the entry is refused,
    // not when the alert is closed.
    EXPECT_EQ(field.text(), c.name ? "张三" : "110105194912310021") << "not an empty field";
    EXPECT_FALSE(field.isFirstResponder());
    ASSERT_TRUE(UiDriver::pressAlertButton("确定"));
  }
  // "取消" in the confirmation puts the stored name back.
  screen->nameField->setText("");
  type(*screen->nameField, "李四");
  screen->nameField->pressReturn();
  ASSERT_TRUE(UiDriver::pressAlertButton("取消"));
  EXPECT_EQ(screen->nameField->text(), "张三");
  // The number field stops at 18 characters.
  screen->iDField->setText("");
  type(*screen->iDField, "110105194912310021");
  type(*screen->iDField, "1");
  // The nineteenth character is dropped without an alert. The limit must hold back additions only,
  // or a full field could no longer be corrected.
  EXPECT_EQ(screen->iDField->text(), "110105194912310021");
  screen->iDField->deleteBackward();
  EXPECT_EQ(screen->iDField->text(), "11010519491231002") << "deletions still go";
  // Lets any request reach the server first, so that the empty list really means nothing was sent.
  idle();
  EXPECT_TRUE(changes().empty());
}

TEST_F(UserDetailScreen, ARefusedChangeIsToldAndNotUndone) {
  auto screen = open(QLDict{{"sex", 0}});
  server.force("api/change-info", {{"result", "28"}, {"description", "未知的资料项"}});
  ASSERT_TRUE(tapRow(*screen->genderLabel));
  ASSERT_TRUE(UiDriver::pressAlertButton("男"));
  idle();
  EXPECT_EQ(toasts(), std::vector<std::string>{"未知的资料项"});
  // The choice was written to the label and the cache before the reply came. The refusal adds a
  // toast and leaves both as they are, so they now differ from the server.
  EXPECT_EQ(screen->genderLabel->text(), "男");
  EXPECT_EQ(cached("sex"), "2");
  server.force("api/change-info", {{"drop", true}});
  ASSERT_TRUE(tapRow(*screen->genderLabel));
  ASSERT_TRUE(UiDriver::pressAlertButton("女"));
  idle();
  // The one toast is still that of the first refusal. A dropped connection is passed over in
  // silence.
  EXPECT_EQ(toasts().size(), 1u) << "no reply, no word";
}

TEST_F(UserDetailScreen, AFutureBirthdayCanBeTurnedToAndIsSent) {
  auto screen = open(QLDict{{"birth", "631152000"}});
  ASSERT_TRUE(tapRow(*screen->birthdayLabel));
  idle();
  QLDatePickerViewController& sheet = *screen->datePickerViewController;
  EXPECT_EQ(sheet.dateString(), screen->birthdayLabel->text()) << "opens at the shown birthday";
  EXPECT_FALSE(sheet.datePicker->minimumDate());
  EXPECT_FALSE(sheet.datePicker->maximumDate());
  // A year ahead of the stepped clock, which runs up to 1.5 s ahead.
  const double future = hostkit::Clock::shared().wallTime() + 2 + 365 * 86400;
  sheet.datePicker->turnTo(future);
  EXPECT_EQ(sheet.datePicker->date(), future) << "no stop at today";
  // Taken before "完成", so the row can be compared with what the sheet showed when it was accepted.
  const std::string shown = sheet.dateString();
  ASSERT_TRUE(sheet.toolBarView->tapItem("完成"));
  idle();
  EXPECT_EQ(screen->birthdayLabel->text(), shown);
  // The clock's time may have a fraction of a second. The value is cut to whole seconds, not
  // rounded, both in the request and in the cache.
  EXPECT_EQ(changes().back(), (QLDict{{"type", "birth"}, {"value", std::to_string(static_cast<long long>(future))}}));
  EXPECT_EQ(cached("birth"), std::to_string(static_cast<long long>(future)));
  // Holds only after idle(), once the sheet has gone and the content has moved back.
  EXPECT_TRUE(screen->backScrollView->transform().isIdentity()) << "the content is back in place";
}

TEST_F(UserDetailScreen, AnActionRowWhileTypingOnlyEndsTheTyping) {
  auto screen = open(QLDict::object());
  ASSERT_TRUE(UiDriver::tap(*screen->nameField));
  ASSERT_EQ(screen->currentInputField, screen->nameField.get());
  // The handlers are called through member pointers, so one body checks all three rows. While a
  // field has the focus, a handler ends the typing and returns without opening anything.
  for (auto select : {&QLUserDetailViewController::selectGender, &QLUserDetailViewController::selectBirthday,
                      &QLUserDetailViewController::selectAddress}) {
    // The handler of the turn before took the focus away, so the field needs it again.
    ASSERT_TRUE(UiDriver::tap(*screen->nameField));
    ((*screen).*select)();
    EXPECT_FALSE(screen->datePickerViewController) << "no birthday sheet";
    EXPECT_FALSE(alert()) << "no sheet";
    EXPECT_EQ(screen->addressPickerView, nullptr) << "no wheel";
    EXPECT_EQ(screen->currentInputField, nullptr);
  }
  // With no field being edited any more, the same row now does its own work.
  ASSERT_TRUE(tapRow(*screen->genderLabel));
  EXPECT_TRUE(alert()) << "the second tap opens the sheet";
  ASSERT_TRUE(UiDriver::pressAlertButton("取消"));
  idle();
  EXPECT_TRUE(changes().empty()) << "the typed name was not sent";
}

TEST_F(UserDetailScreen, FocusMovingToALowerFieldShiftsTheContentOnlyByWhatIsMissing) {
  auto screen = open(QLDict::object());
  hostkit::View& area = *screen->view();
  // Measures the row around the field, not the field alone, since it is the row that has to clear
  // the keyboard.
  auto laidOutBottom = [&area](const hostkit::TextField& field) {
    const hostkit::Rect row = field.superview()->frameIn(area);
    return row.y + row.height;
  };
  // Both bottoms are taken before a field gets the focus. frameIn follows the content's shift, as
  // the check of the row's place further down shows, so a later reading would already contain it.
  const double nameBottom = laidOutBottom(*screen->nameField);
  const double idBottom = laidOutBottom(*screen->iDField);
  const double keyboardTop = area.bounds().height - 216;
  ASSERT_GT(nameBottom + 30, keyboardTop) << "both rows lie under the keyboard";

  ASSERT_TRUE(UiDriver::tap(*screen->nameField));
  idle();
  // A negative shift moves the content up until the row ends 30 points above the keyboard. With a
  // keyboard top of 264 and a row bottom of 300, say, it would be 264 - 300 - 30 = -66.
  EXPECT_DOUBLE_EQ(screen->backScrollView->transform().ty, keyboardTop - nameBottom - 30);
  // Straight on to the identity-card field: the content keeps its shift and
  // moves only by what the lower row still lacks.
  ASSERT_TRUE(UiDriver::tap(*screen->iDField));
  idle();
  // The shift is reckoned from the row's place in the layout, not added to the one already there.
  // Between the two fields the content therefore moves just by the distance between their rows.
  EXPECT_DOUBLE_EQ(screen->backScrollView->transform().ty, keyboardTop - idBottom - 30);
  const hostkit::Rect row = screen->iDField->superview()->frameIn(area);
  EXPECT_DOUBLE_EQ(row.y + row.height + 30, keyboardTop) << "the row stands just above the keyboard";
  screen->endEdit();
  idle();
  EXPECT_TRUE(screen->backScrollView->transform().isIdentity());
}

TEST_F(UserDetailScreen, RowsLeadToBindingVerificationPasswordAndAgreement) {
  auto screen = open(QLDict{{"email", "amy@x.cn"}, {"emailbind", 0}, {"mobile", ""}});
  ASSERT_TRUE(tapText("立即绑定"));
  idle();
  auto* bind = dynamic_cast<QLBindPhoneViewController*>(shownScreen());
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->bindType, 0u);
  EXPECT_EQ(bind->backTitle, "个人信息");
  navigation()->popViewController(false);

  // A bound number arriving from the binding changes the row in place.
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success", "", {{"newPhoneNumber", ""}});
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success");
  EXPECT_EQ(screen->mobliBindButton->title(), "立即绑定") << "no number, no change";
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success", "", {{"newPhoneNumber", "13900000009"}});
  EXPECT_EQ(screen->mobileLabel->text(), "13900000009");
  EXPECT_EQ(cached("mobile"), "13900000009");
  ASSERT_TRUE(tapText("换绑手机"));
  idle();
  auto* check = dynamic_cast<QLInputValidateCodeViewController*>(shownScreen());
  ASSERT_NE(check, nullptr);
  // The same row leads to different screens: without a number to the binding with type 0, with one
  // to the code check with type 3, which is handed the number the row shows.
  EXPECT_EQ(check->validateType, 3u);
  EXPECT_EQ(check->mobileNumber, "13900000009");
  navigation()->popViewController(false);

  ASSERT_TRUE(tapText("立即验证"));
  EXPECT_EQ(alert()->title(), "确认绑定邮箱");
  EXPECT_EQ(alert()->message(), "我们将发送一封邮件到这个邮箱：amy@x.cn");
  ASSERT_TRUE(UiDriver::pressAlertButton("取消"));
  ASSERT_TRUE(tapText("立即验证"));
  ASSERT_TRUE(UiDriver::pressAlertButton("确认"));
  idle();
  // Exactly one request, so the question that was cancelled first sent nothing.
  EXPECT_EQ(sent("api/send-captcha"), (std::vector<QLDict>{{{"to", "amy@x.cn"}, {"type", "email_bind"}}}));
  EXPECT_EQ(toasts().back(), "发送成功");
  EXPECT_EQ(screen->emailBindButton->title(), "立即验证") << "the state waits for the mail";

  screen->changePassword();
  idle();
  EXPECT_NE(dynamic_cast<QLUserCenterChangePasswordViewController*>(shownScreen()), nullptr);
  navigation()->popViewController(false);
  screen->clickagreementButton();
  idle();
  auto* agreement = dynamic_cast<QLAgreementViewController*>(shownScreen());
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(agreement->agreementType, "privacy_agreement");
  navigation()->popViewController(false);
  // The tap is on the text naming the screen below, and it takes the details off the stack.
  ASSERT_TRUE(tapText("用户中心"));
  idle();
  EXPECT_NE(dynamic_cast<QLUserCenterMainViewController*>(shownScreen()), nullptr);
}

TEST_F(UserDetailScreen, ATakenPictureIsScaledStoredAndUploaded) {
  auto screen = open(QLDict::object());
  ASSERT_TRUE(UiDriver::tap(*screen->profileImageButton));
  EXPECT_EQ(alertButtons(), (std::vector<std::string>{"取消", "相册"})) << "no camera here";
  ASSERT_TRUE(UiDriver::pressAlertButton("相册"));
  auto* picker = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->sourceType(), hostkit::ImagePickerSource::PhotoLibrary);
  EXPECT_TRUE(picker->allowsEditing());
  picker->finishPicking(redPicture(700, 500));
  EXPECT_TRUE(toasts().empty()) << "nothing is said before the server took it";
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"头像上传成功"});

  const std::vector<std::string> files = uploadedFiles();
  ASSERT_EQ(files.size(), 1u);
  hostkit::DecodedImage uploaded;
  ASSERT_TRUE(hostkit::decodeJpeg(reinterpret_cast<const uint8_t*>(files[0].data()), files[0].size(), uploaded));
  // The 700 by 500 picture is halved, which keeps its proportions. The size is read from the bytes
  // the server received, so it shows that the scaling came before the upload.
  EXPECT_EQ(uploaded.width, 350u);
  EXPECT_EQ(uploaded.height, 250u);
  EXPECT_GT(uploaded.rgba[0], 200) << "still red";
  EXPECT_EQ(changes().back(), (QLDict{{"type", "avatar"}})) << "the picture goes as a file part only";
  const std::string stored = QLFileManage::getApplicationDataFilePath("profileImage.jpg");
  // The local copy is the very data that was sent, not a second encoding of the picture.
  EXPECT_EQ(readFile(stored), files[0]);
  // After an upload the account name, not a web address, is stored as the picture's origin, in the
  // user default and in the cache alike. That the two match is what lets the next opening use the
  // file.
  EXPECT_EQ(hostkit::UserDefaults::standard().stringForKey("profileimageurl"), "amy@x.cn");
  EXPECT_EQ(cached("avatar"), "amy@x.cn");
  EXPECT_EQ(screen->profileImageButton->backgroundImage(), stored);

  // Opened again, the picture comes from the file, not the network.
  server.control("clear_log");
  auto again = open(QLUserInfoManager::sharedUserInfo().userInfo());
  EXPECT_EQ(again->profileImageButton->backgroundImage(), stored);
  idle();
  EXPECT_TRUE(server.paths().empty());

  // A refused upload says so, and only so.
  server.force("api/change-info", {{"result", "28"}, {"description", "头像为空"}});
  ASSERT_TRUE(UiDriver::tap(*again->profileImageButton));
  ASSERT_TRUE(UiDriver::pressAlertButton("相册"));
  auto* library = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
  ASSERT_NE(library, nullptr);
  library->cancel();
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr);
  ASSERT_TRUE(UiDriver::tap(*again->profileImageButton));
  ASSERT_TRUE(UiDriver::pressAlertButton("相册"));
  dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController())
      ->finishPicking(redPicture(10, 10));
  idle();
  // The cancelled chooser added no toast: the list holds the first success and the refusal,
  // nothing between.
  EXPECT_EQ(toasts(), (std::vector<std::string>{"头像上传成功", "头像为空"}));
}

TEST_F(UserDetailScreen, APictureTappedInTheChoosersThumbnailsBecomesTheAvatar) {
  // Made before the chooser opens, as the chooser has to find these pictures when it lists them.
  ChooserPictures pictures;
  testsupport::KitFrame frame = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(frame.ready());
  auto screen = open(QLDict::object());
  ASSERT_TRUE(UiDriver::tap(*screen->profileImageButton));
  ASSERT_TRUE(UiDriver::pressAlertButton("相册"));
  idle();
  auto* picker = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(ChooserPictures::shownCount(*picker), 2u) << "the two pictures, not the text file";
  // Pixels can be read only after the chooser has been drawn into the frame.
  frame.presentSettled();
  const hostkit::Point red = ChooserPictures::thumbnailMiddle(*picker, 0);
  const hostkit::Point green = ChooserPictures::thumbnailMiddle(*picker, 1);
  // Ties each position to its picture. Without this, a tap on the first thumbnail would not prove
  // that the red picture is the one uploaded.
  EXPECT_TRUE(testsupport::colourNear(frame.at(red.x, red.y), {220, 30, 30}, 12));
  EXPECT_TRUE(testsupport::colourNear(frame.at(green.x, green.y), {30, 200, 60}, 12));

  // A touch on the thumbnail itself, so the chooser's own picking is run and not just
  // finishPicking.
  testsupport::tapKit(red);
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr) << "the chooser went";
  const std::vector<std::string> files = uploadedFiles();
  ASSERT_EQ(files.size(), 1u);
  hostkit::DecodedImage uploaded;
  ASSERT_TRUE(hostkit::decodeJpeg(reinterpret_cast<const uint8_t*>(files[0].data()), files[0].size(), uploaded));
  EXPECT_EQ(uploaded.width, 350u) << "the whole 700 x 500 picture, fitted";
  EXPECT_EQ(uploaded.height, 250u);
  // The bounds are wide because scaling and JPEG change colours a little: the source has red 220
  // and green 30.
  EXPECT_GT(uploaded.rgba[0], 180);
  EXPECT_LT(uploaded.rgba[1], 80);
}

TEST_F(UserDetailScreen, AModalChooserWearsTheBlackBarWithLightTitleAndCancel) {
  struct Case {
    const char* device;
    const char* source;  // the tablet's library opens in a popover instead
  };
  const Case cases[] = {{"iphone-retina", "相册"}, {"ipad", "拍摄照片"}};
  for (const Case& c : cases) {
    // The preset is chosen before the frame and the screen are made, so both belong to this turn's
    // device. The camera is switched on because the tablet's modal chooser is reached through
    // "拍摄照片".
    hostkit::Device::shared().usePreset(c.device);
    hostkit::ImagePickerController::setCameraAvailable(true);
    testsupport::KitFrame frame = testsupport::KitFrame::ofScreen();
    ASSERT_TRUE(frame.ready());
    auto screen = open(QLDict::object());
    ASSERT_TRUE(UiDriver::tap(*screen->profileImageButton));
    ASSERT_TRUE(UiDriver::pressAlertButton(c.source));
    idle();
    auto* picker = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
    ASSERT_NE(picker, nullptr) << c.device;
    frame.presentSettled();
    const hostkit::Rect bar = picker->navigationBar().frameInWindow();
    const double middle = bar.y + bar.height / 2;
    // Read at two heights, so a bar that is black only near its edge would fail.
    EXPECT_TRUE(colourNear(frame.at(bar.x + 40, bar.y + 4), {0, 0, 0}, 4)) << c.device << ": the bar";
    EXPECT_TRUE(colourNear(frame.at(bar.x + 40, middle), {0, 0, 0}, 4)) << c.device;
    // Letters are thin strokes, and a single point could fall between them. The search runs along
    // a stretch of 40 points through the middle of the bar instead.
    EXPECT_TRUE(
        frame.find({255, 255, 255}, {bar.x + bar.width / 2 - 20, middle}, {bar.x + bar.width / 2 + 20, middle}, 60))
        << c.device << ": the title \"照片\" in white";
    const hostkit::Rect cancel = picker->cancelButton()->frameInWindow();
    const double cancelMiddle = cancel.y + cancel.height / 2;
    EXPECT_TRUE(frame.find({255, 255, 255}, {cancel.x, cancelMiddle}, {cancel.x + cancel.width, cancelMiddle}, 60))
        << c.device << ": \"取消\" in white";
    EXPECT_FALSE(frame.find({0, 122, 255}, {cancel.x, cancelMiddle}, {cancel.x + cancel.width, cancelMiddle}, 60))
        << c.device << ": not the light bar's blue";
    // Closes the chooser so that the next device starts without one on screen.
    picker->cancel();
    idle();
    EXPECT_EQ(navigation()->presentedViewController(), nullptr) << c.device;
  }
}

TEST_F(UserDetailScreen, OnATabletTheLibraryOpensInAPopoverThatCancelAndAPickClose) {
  hostkit::Device::shared().usePreset("ipad");
  ChooserPictures pictures;
  testsupport::KitFrame frame = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(frame.ready());
  auto screen = open(QLDict::object());
  // Gives the chooser inside the popover, or null if a step on the way fails, so the caller needs
  // one assertion. The popover holds the chooser, so the pointer is good for one opening and has
  // to be fetched again for the next.
  auto openLibrary = [&]() -> hostkit::ImagePickerController* {
    if (!UiDriver::tap(*screen->profileImageButton) || !UiDriver::pressAlertButton("相册")) return nullptr;
    idle();
    if (!screen->popController || !screen->popController->isPopoverVisible()) return nullptr;
    return dynamic_cast<hostkit::ImagePickerController*>(&screen->popController->contentViewController());
  };

  hostkit::ImagePickerController* picker = openLibrary();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(navigation()->presentedViewController(), nullptr) << "not presented over the stack";
  const hostkit::Rect avatar = screen->profileImageButton->frameInWindow();
  const hostkit::Rect anchor = screen->popController->anchorRect();
  // Wrapped in arrays so that all four sides are compared in one go.
  EXPECT_EQ((std::array{anchor.x, anchor.y, anchor.width, anchor.height}),
            (std::array{avatar.x, avatar.y, avatar.width, avatar.height}))
      << "pointing at the avatar";
  EXPECT_EQ(screen->popController->arrowDirections(), hostkit::kPopoverArrowUp);
  EXPECT_DOUBLE_EQ(screen->popController->panelFrame().y, avatar.y + avatar.height) << "below it";
  EXPECT_FALSE(picker->navigationBar().tintColor()) << "the popover keeps the light bar";

  // A person's "取消" closes the popover and sends nothing.
  frame.presentSettled();
  testsupport::tapKit(*picker->cancelButton());
  idle();
  // Closed may mean that the controller is gone or that it is merely hidden. Both are accepted.
  EXPECT_FALSE(screen->popController && screen->popController->isPopoverVisible());
  EXPECT_TRUE(changes().empty());

  // Open again; a tapped picture closes it and becomes the avatar.
  picker = openLibrary();
  ASSERT_NE(picker, nullptr) << "the closed popover opens again";
  frame.presentSettled();
  testsupport::tapKit(ChooserPictures::thumbnailMiddle(*picker, 1));
  idle();
  EXPECT_FALSE(screen->popController && screen->popController->isPopoverVisible());
  // One file over the whole test, so the popover cancelled earlier uploaded nothing.
  ASSERT_EQ(uploadedFiles().size(), 1u);
  EXPECT_EQ(screen->profileImageButton->backgroundImage(),
            QLFileManage::getApplicationDataFilePath("profileImage.jpg"));
}

TEST_F(UserDetailScreen, TheAvatarIsFetchedOnlyFromWebAddressesAndOnlyWhenNew) {
  // The server keeps an uploaded picture and serves it back.
  auto uploader = open(QLDict::object());
  // Hands the bytes straight to the upload, without a chooser. This way the server gets a picture
  // while no local copy is stored, so a file found later must come from a download.
  uploader->changeAvatar(smallJpeg());
  idle();
  const std::string address = avatarAddress();
  // The address has to start with the local server's, which shows that the server keeps a web
  // address of its own for the picture.
  ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
  // The uploader leaves the stack and is released, so it can take no part in the requests counted
  // below.
  navigation()->popViewController(false);
  uploader.reset();

  // A local file, another protocol and a bare name without a scheme. None of them may cause a
  // request, and the button keeps its default icon.
  for (const char* elsewhere : {"file:///etc/passwd", "ftp://127.0.0.1/a.jpg", "avatar.jpg"}) {
    server.control("clear_log");
    auto screen = open(QLDict{{"avatar", elsewhere}});
    idle();
    EXPECT_TRUE(server.paths().empty()) << elsewhere;
    EXPECT_EQ(screen->profileImageButton->backgroundImage(),
              quorlaPlatform::imageInBundleWithName("profile_icon.png").value_or(""));
  }

  server.control("clear_log");
  auto screen = open(QLDict{{"avatar", address}});
  idle();
  EXPECT_EQ(server.paths().size(), 1u);
  const std::string stored = QLFileManage::getApplicationDataFilePath("profileImage.jpg");
  EXPECT_EQ(readFile(stored), smallJpeg());
  EXPECT_EQ(hostkit::UserDefaults::standard().stringForKey("profileimageurl"), address);
  EXPECT_EQ(screen->profileImageButton->backgroundImage(), stored);

  server.control("clear_log");
  // The returned pointer is dropped, but the navigation stack still holds the screen while idle()
  // runs. The stored origin now equals the address in the cache, so the file is used.
  open(QLDict{{"avatar", address}});
  idle();
  EXPECT_TRUE(server.paths().empty()) << "the same address with a readable file";
}

TEST_F(UserDetailScreen, AScreenGoneBeforeItsPictureArrivesHearsNothing) {
  auto uploader = open(QLDict::object());
  uploader->changeAvatar(smallJpeg());
  idle();
  const std::string address = avatarAddress();
  navigation()->popViewController(false);
  uploader.reset();

  // Pushed and popped before the download can finish.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLDict{{"avatar", address}});
  // Built by hand instead of through open(), so that the navigation stack and this one pointer are
  // the holders to let go of.
  auto screen = std::make_shared<QLUserDetailViewController>();
  navigation()->pushViewController(screen, false);
  std::weak_ptr<QLUserDetailViewController> gone = screen;
  ASSERT_EQ(shownScreen(), screen.get());
  navigation()->popViewController(false);
  screen.reset();
  // Had the running download kept a strong reference, the screen would still be alive here and the
  // rest of the test would prove nothing.
  ASSERT_TRUE(gone.expired());
  idle();
  // The upload above stores neither the file nor the default, so finding either would mean that
  // the download was still handled after its screen had gone.
  EXPECT_FALSE(QLFileManage::applicationDataFileExistsAtPath("profileImage.jpg"));
  EXPECT_FALSE(hostkit::UserDefaults::standard().stringForKey("profileimageurl"));
}

}  // namespace
