// The customer-service form against the local server: descriptions from the
// form fixtures, the dropdown chain, attachments, date and time rows, the
// keyboard and the appeal body the server received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/media/ImageDecoder.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLDatePickerViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLTimePickerViewController.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"
#include "tests/platform_sdk/ChooserPictures.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using hostkit::IndexPath;
using hostkit::UiDriver;

// Reads a form description straight from the fixtures, for tests that parse or alter it without
// asking the server. The name is a form id such as "2" or a special shape such as "cycle".
std::string fixtureText(const std::string& name) {
  return testsupport::readFile(testsupport::fixturePath("service_forms/" + name + ".json"));
}

// Fixture that opens a form from the local server's description and then works it by rows. The
// helpers act on the form opened last, so open has to come first, and opening again replaces that
// form. Rows are counted from 0 in the table's only used section.
class ServiceForm : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Set after the base fixture's own setup, so that this metric is the one in force: 10 for each
    // character and 17 for each line, whatever fonts the machine has.
    hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(10, 17));
  }

  // The form description as the service centre asks for it.
  QLDict describe(const std::string& id) {
    QLDict reply;
    QLBase::sharedInstance().sendRequestWithURL(platform.serviceCenterServer + "/api/getFormDetails",
                                                QLDict{{"id", id}}, quorlaPlatform::createHTTPHeader(),
                                                [&reply](QLHttpRequest& request) { reply = request.result(); });
    // The callback writes into a local variable by reference, so the request has to be finished
    // before this method returns.
    EXPECT_TRUE(settle());
    return reply;
  }
  // Opens the form of that id over an opener, as the service centre does.
  std::shared_ptr<QLServiceFormViewController> open(const std::string& id) {
    const QLDict reply = describe(id);
    auto screen = std::make_shared<QLServiceFormViewController>();
    screen->formFields = reply.value("form_fields", QLDict::array());
    screen->gameServers = reply.value("game_servers", QLDict::array());
    screen->topTitle = QLServiceFormViewController::titleForFormType(id);
    screen->backTitle = "返回";
    screen->formType = id;
    // The opener lies below the form, which gives the form a screen to go back to when it is
    // popped.
    opener = std::make_shared<QLBaseViewController>();
    showStack({opener, screen});
    // The description request is wiped from the log, so a test that later finds one request knows
    // that its own action sent it.
    server.control("clear_log");
    form = screen;
    return screen;
  }
  hostkit::TableCell* cell(size_t row) { return form->formTable->cellForRow(IndexPath{0, row}); }
  template <class Cell>
  Cell* cellAt(size_t row) {
    // The row is scrolled into sight before its cell is asked for, so rows at the foot of a long
    // form can be reached too. The cast gives null for a row of another kind, which valueShown
    // relies on to tell the kinds apart.
    form->formTable->scrollToRow(IndexPath{0, row}, hostkit::ScrollPosition::Middle, false);
    return dynamic_cast<Cell*>(cell(row));
  }
  std::string valueShown(size_t row) {
    if (auto* dropdown = cellAt<QLServiceDropdownFormCell>(row)) return dropdown->valueLabel->text();
    if (auto* upload = cellAt<QLServiceUploadFileCell>(row)) return upload->valueLabel->text();
    return "?";
  }
  // A finger in the middle of the row, where its value or field is shown.
  bool tapRow(size_t row) {
    hostkit::TableCell* tapped = cellAt<hostkit::TableCell>(row);
    if (!tapped) return false;
    testsupport::tapKit(*tapped);
    return true;
  }
  // Having a selector is not enough: the sheet counts as shown only while its backdrop is attached
  // to a view.
  bool sheetShown() { return form->dropdownSelector && form->dropdownSelector->backControl->superview(); }
  std::vector<std::string> sheetOptions() {
    std::vector<std::string> names;
    for (const auto& option : form->dropdownSelector->dataArray) names.push_back(option.value("name", ""));
    return names;
  }
  void choose(size_t option) {
    // A failed assertion here leaves only this helper, and the calling test goes on to its next
    // line.
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(form->dropdownSelector->tableView->tapRow(IndexPath{0, option}));
    idle();
  }
  void typeRow(size_t row, const std::string& text) {
    auto* textCell = cellAt<QLServiceFormCell>(row);
    ASSERT_NE(textCell, nullptr);
    textCell->inputView->setText("");  // typing goes after what is there
    ASSERT_TRUE(UiDriver::typeInto(*textCell->inputView, text));
    // Ending the edit matters for what follows: while a row is being edited, a tap on another row
    // only ends that edit and does not do its own work.
    textCell->inputView->resignFirstResponder();
  }
  // Submits and answers the text parts of the appeal the server received.
  QLDict submit() {
    form->clickSubmit();
    idle();
    std::vector<QLDict> appeals = sent("api/createAppeal");
    // An empty answer means that no appeal arrived; if there are several, the latest one counts.
    return appeals.empty() ? QLDict() : appeals.back();
  }
  // Null as long as another screen is on top, which is how a refused appeal shows itself.
  QLCreateAppealViewController* submitted() { return dynamic_cast<QLCreateAppealViewController*>(shownScreen()); }
  // Opens the row's time sheet, turns it to `time` and closes it with done.
  void pickTime(QLServiceDatetimeCell& row, const std::string& time) {
    ASSERT_TRUE(UiDriver::tap(*row.timeButton));
    idle();
    ASSERT_TRUE(form->timePickerViewController);
    form->timePickerViewController->setTime(time);
    ASSERT_TRUE(form->timePickerViewController->toolBarView->tapItem("完成"));
    idle();
  }

  std::shared_ptr<QLBaseViewController> opener;
  // This is an owning reference, so a test that wants the screen destroyed has to reset it as well
  // as pop the screen.
  std::shared_ptr<QLServiceFormViewController> form;
};

TEST_F(ServiceForm, TheDescriptionPathArrivesWithItsDoubleSlashAndEachIdHasItsTitle) {
  const QLDict reply = describe("4");
  EXPECT_EQ(reply["result"], true);
  EXPECT_EQ(reply["form_fields"].size(), 6u);
  std::vector<nlohmann::json> log = server.requests();
  ASSERT_FALSE(log.empty());
  // The server address already ends in a slash and the path starts with one. The log's "received"
  // field keeps the path as it came, with both slashes.
  EXPECT_EQ(log.back()["received"], "//api/getFormDetails");
  // An unknown id still reaches the callback, with the server's refusal as its result.
  EXPECT_EQ(describe("7"), (QLDict{{"result", false}, {"errMsg", "表单不存在"}}));

  const std::vector<std::pair<std::string, std::string>> titles{
      {"1", "找回账号"}, {"2", "修改手机"}, {"3", "修改邮箱"}, {"4", "非常用设备"},   {"5", "充值未到账"},
      {"8", "活动异常"}, {"9", "数据异常"}, {"10", "意见反馈"}, {"12", "卡机运行登录"}};
  for (const auto& [id, title] : titles) {
    EXPECT_EQ(QLServiceFormViewController::titleForFormType(id), title) << id;
    EXPECT_EQ(describe(id)["result"], true) << "a fixture for form " << id;
  }
  EXPECT_FALSE(QLServiceFormViewController::titleForFormType("6"));

  auto screen = open("10");
  EXPECT_EQ(screen->topBarView->centerTitleLabel().text(), "意见反馈");
  EXPECT_EQ(screen->topBarView->leftButton().title(), "返回");
  ASSERT_NE(screen->topBarView->rightButton(), nullptr);
  EXPECT_EQ(screen->topBarView->rightButton()->title(), "提交");
  // With no title set, the screen falls back to the title that form 1 also has.
  auto untitled = std::make_shared<QLServiceFormViewController>();
  showStack({untitled});
  EXPECT_EQ(untitled->topBarView->centerTitleLabel().text(), "找回账号") << "no title from the opener";
}

TEST_F(ServiceForm, RowsTakeTheirKindAndReuseIdFromTheRecords) {
  open("1");
  struct Row {
    size_t row;
    std::string reuseId;
    std::string value;  // for dropdown and upload rows
  };
  // The reuse id is a common stem with an ending for the row's kind; a plain text row has no
  // ending, and the last row has "end". Rows of different kinds therefore do not share cells. An
  // empty value here means that the row has no value label to compare.
  const std::vector<Row> rows{
      {0, "inputCellVePortraitIdentifierdropdown", "请选择游戏名称"},
      {2, "inputCellVePortraitIdentifier", ""},
      {4, "inputCellVePortraitIdentifierdatetimepick", ""},
      {7, "inputCellVePortraitIdentifieruploadefile", "请上传附件图片"},
      {8, "inputCellVePortraitIdentifierend", ""},
  };
  for (const Row& row : rows) {
    hostkit::TableCell* shown = cellAt<hostkit::TableCell>(row.row);
    ASSERT_NE(shown, nullptr) << row.row;
    EXPECT_EQ(shown->reuseIdentifier(), row.reuseId) << row.row;
    if (!row.value.empty()) {
      EXPECT_EQ(valueShown(row.row), row.value) << row.row;
    }
    // The checked rows still show prompts or empty fields, so none has grown beyond the basic 44.
    EXPECT_EQ(form->formTable->rectForRow(IndexPath{0, row.row}).height, 44) << row.row;
  }
  auto* caption = cellAt<QLServiceFormCell>(2);
  EXPECT_EQ(caption->infoLabel->text(), "   角色名") << "a required row carries the sign";
  EXPECT_EQ(form->formTable->tableHeaderView()->frame().height, 74);
}

TEST_F(ServiceForm, TheDropdownChainFollowsSubUntilItEndsOrComesBack) {
  struct Case {
    std::string fixture;
    std::vector<std::string> chain;
    std::vector<std::string> captioned;
  };
  // Each chain starts at the first dropdown level and follows the records from there. Form 10 has
  // no chain at all. In "missing_sub" the name "zone" joins the chain, but with no field of its
  // own it gets no caption. In "cycle" the walk stops at the first name it has already seen.
  const std::vector<Case> cases{
      {"10", {}, {}},
      {"chain1", {"game_name"}, {"game_name"}},
      {"2", {"game_name", "server_name"}, {"game_name", "server_name"}},
      {"5", {"game_name", "server_name", "pay_channel"}, {"game_name", "server_name", "pay_channel"}},
      {"missing_sub", {"game_name", "zone"}, {"game_name"}},
      {"cycle", {"a", "b", "c"}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    QLDict captions;
    const QLDict description = QLDict::parse(fixtureText(c.fixture));
    EXPECT_EQ(QLServiceFormViewController::dropdownChain(description["form_fields"], captions), c.chain) << c.fixture;
    std::vector<std::string> captioned;
    // The captions are expected in chain order, so the dictionary has to keep the order of
    // insertion. Sorted keys would put pay_channel before server_name and fail form 5.
    for (const auto& entry : captions.items()) captioned.push_back(entry.key());
    EXPECT_EQ(captioned, c.captioned) << c.fixture;
  }
}

TEST_F(ServiceForm, ChoosingALevelOffersTheNextAndClearsEveryLaterOne) {
  open("5");
  // The second level is tapped while the first is still open: the toast names the missing choice
  // and no sheet appears.
  ASSERT_TRUE(tapRow(1));
  EXPECT_EQ(toasts().back(), "请先选择游戏名称");
  EXPECT_FALSE(sheetShown());

  ASSERT_TRUE(tapRow(0));
  ASSERT_TRUE(sheetShown());
  EXPECT_EQ(form->dropdownSelector->titleLabel->text(), "请选择游戏名称");
  EXPECT_EQ(sheetOptions(), (std::vector<std::string>{"仙剑奇缘", "神兵天下"}));
  const hostkit::Rect panel = form->topBarView->bounds();
  // The sheet keeps 20 free on each side, hence the width less 40, and is centred for a height of
  // 260. The expected values come from the measured bounds, so they hold for other screen sizes.
  EXPECT_EQ(form->dropdownSelector->frame.x, 20);
  EXPECT_EQ(form->dropdownSelector->frame.width, panel.width - 40);
  EXPECT_EQ(form->dropdownSelector->frame.y, (panel.height - 260) / 2);
  choose(0);
  EXPECT_EQ(valueShown(0), "仙剑奇缘");
  // Now the game is chosen but the server is not, so tapping the third level must name the second
  // one and not the first.
  ASSERT_TRUE(tapRow(2));
  EXPECT_EQ(toasts().back(), "请先选择所在区服") << "the first level without a choice is named";
  ASSERT_TRUE(tapRow(1));
  EXPECT_EQ(sheetOptions(), (std::vector<std::string>{"一区 青云", "二区 紫霞"}));
  choose(1);
  ASSERT_TRUE(tapRow(2));
  EXPECT_EQ(sheetOptions(), (std::vector<std::string>{"App Store", "微信支付"}));
  choose(1);
  EXPECT_EQ(valueShown(2), "微信支付");

  // Changing the first level makes the two later choices invalid. Both rows return to their
  // prompts, and both keys must also be gone from the body, not just from the screen.
  ASSERT_TRUE(tapRow(0));
  choose(1);
  EXPECT_EQ(valueShown(0), "神兵天下");
  EXPECT_EQ(valueShown(1), "请选择所在区服");
  EXPECT_EQ(valueShown(2), "请选择充值渠道");
  const QLDict body = submit();
  EXPECT_EQ(body["game_name"], "神兵天下");
  EXPECT_FALSE(body.contains("server_name"));
  EXPECT_FALSE(body.contains("pay_channel"));
}

TEST_F(ServiceForm, ChainShapesTheServerMaySend) {
  // Outside any chain: a dropdown row does nothing.
  open("10");
  ASSERT_TRUE(tapRow(0));
  EXPECT_FALSE(sheetShown());
  EXPECT_TRUE(toasts().empty());

  // A level whose field is missing is never shown; the chain still ends.
  open("missing_sub");
  // The choice has to go through although the next level, "zone", has no row that could be cleared
  // or offered.
  ASSERT_TRUE(tapRow(0));
  choose(0);
  EXPECT_EQ(valueShown(0), "仙剑奇缘");

  // A cycle ends the chain where it comes back, and the last level's options open.
  open("cycle");
  ASSERT_TRUE(tapRow(0));
  choose(0);
  ASSERT_TRUE(tapRow(1));
  choose(0);
  ASSERT_TRUE(tapRow(2));
  EXPECT_EQ(sheetOptions(), (std::vector<std::string>{"App Store", "支付宝"}));
  choose(0);
  // Each answer is sent under its field's name, so the third level's choice arrives under "c".
  EXPECT_EQ(submit()["c"], "App Store");
}

TEST_F(ServiceForm, TheBodyCarriesTheAccountTheFormIdAndEveryRowLaterKeysWinning) {
  // The account and the uid are set separately because the body sends them as separate keys,
  // player_account and gamer_uid.
  signIn("amy@x.cn");
  QLUser::sharedPlatform().uid = "1001";
  open("fixed_keys");
  // Rows 0 and 1 are named like the fixed keys for the form id and the account. Their text must
  // win, which holds only if the rows are written after the fixed keys; gamer_uid has no such row
  // and keeps the user's value.
  typeRow(0, "99");
  typeRow(1, "mallory@x.cn");
  typeRow(4, "quoted");
  QLDict body = submit();
  EXPECT_EQ(body["fsecondarytype_id"], "99") << "a row named like a fixed key replaces it";
  EXPECT_EQ(body["player_account"], "mallory@x.cn");
  EXPECT_EQ(body["gamer_uid"], "1001");
  EXPECT_FALSE(body.contains("mac")) << "system 8.1";
  // The quote and line break stay inside the part name, escaped.
  EXPECT_EQ(body["say %22hi%22%0D%0AX-Evil: 1"], "quoted");
  EXPECT_FALSE(body.contains("X-Evil"));
  ASSERT_NE(submitted(), nullptr);
}

TEST_F(ServiceForm, SignedOutOrOnAnOldSystemTheFixedKeysChange) {
  // On system 5.1 the body carries the device's mac, which the test above shows to be left out on
  // 8.1. Nobody signs in here, so both account keys are missing rather than sent empty.
  hostkit::DeviceIdentity::current().systemVersion = "5.1";
  open("10");
  typeRow(2, "卡在加载界面");
  const QLDict body = submit();
  EXPECT_FALSE(body.contains("player_account"));
  EXPECT_FALSE(body.contains("gamer_uid"));
  EXPECT_EQ(body["mac"], quorlaPlatform::getMacAddress());
  EXPECT_EQ(body["fsecondarytype_id"], "10");
  EXPECT_EQ(body["content"], "卡在加载界面");
  EXPECT_FALSE(body.contains("contact")) << "required never blocks, an empty row sends nothing";
}

TEST_F(ServiceForm, AnEmailChangeToTheSameAccountIsRefusedOnTheDevice) {
  signIn("amy@x.cn");
  open("3");
  typeRow(3, "amy@x.cn");
  // Submitted directly and not through the helper, because no appeal is expected: the new address
  // equals the signed-in account. The check comes before the request, so there is no loading
  // indicator left behind either.
  form->clickSubmit();
  idle();
  EXPECT_EQ(toasts().back(), "请输入和当前账号不同的邮箱");
  EXPECT_TRUE(sent("api/createAppeal").empty());
  EXPECT_TRUE(UiDriver::findByClass("LoadingIndicator").empty());

  // The toast covers the row until it fades.
  hostkit::RunLoop::main().runUntil([] { return AlertCenter::defaultCenter().alertViews().empty(); }, 10);
  typeRow(3, "amy2@x.cn");
  EXPECT_EQ(submit()["email_change_to"], "amy2@x.cn");
}

TEST_F(ServiceForm, TheReplyDecidesBetweenTheSubmittedScreenAToastAndSilence) {
  open("10");
  EXPECT_FALSE(submit().empty());
  ASSERT_NE(submitted(), nullptr);
  const nlohmann::json appeals = server.control("state")["appeals"];
  ASSERT_EQ(appeals.size(), 1u);
  // The code shown on the submitted screen has to be the one that the server gave to this appeal,
  // so it is read from the server's state and not written out here.
  EXPECT_EQ(submitted()->appealCode, appeals[0]["appeal_code"].get<std::string>());
  EXPECT_EQ(appeals[0]["fields"]["fsecondarytype_id"], "10");

  struct Case {
    std::string raw;
    std::vector<std::string> toasts;
  };
  // Only a true result opens the submitted screen. A missing or null result counts as a refusal,
  // even beside an appeal code. A toast appears only when the reply brings an errMsg, and a reply
  // that is not JSON passes in silence.
  const std::vector<Case> cases{
      {R"({"result": false, "errMsg": "提交太频繁"})", {"提交太频繁"}},
      {R"({"result": false})", {}},
      {R"({"appeal_code": "KF1"})", {}},
      {R"({"result": null, "errMsg": "服务器繁忙"})", {"服务器繁忙"}},
      {"<html>busy</html>", {}},
  };
  for (const Case& c : cases) {
    open("10");
    // The list of toasts outlives a single form, so it is emptied for each case; otherwise the
    // first message would also be counted in the later ones.
    QLUtility::shownToasts().clear();
    server.force("api/createAppeal", {{"raw", c.raw}});
    submit();
    EXPECT_EQ(toasts(), c.toasts) << c.raw;
    EXPECT_EQ(shownScreen(), form.get()) << c.raw;
  }
}

// A picture of the given size, all one colour.
hostkit::PickedImage picture(unsigned width, unsigned height) {
  hostkit::PickedImage picked;
  picked.image.width = width;
  picked.image.height = height;
  // Four bytes for each pixel, so 700 by 500 takes 1,400,000 bytes. The cast widens the product
  // before it is multiplied.
  picked.image.rgba.assign(size_t(width) * height * 4, 200);
  return picked;
}

TEST_F(ServiceForm, AnAttachmentIsUploadedAtOnceAndTheRowShowsItsNameWhileTheBodyCarriesItsHash) {
  open("1");
  ASSERT_TRUE(tapRow(7));
  std::shared_ptr<hostkit::AlertView> sheet = UiDriver::topAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->tag(), QLServiceFormViewController::kAttachmentSheetTag);
  // The camera button is offered only when a camera is available; the test of failed uploads
  // switches one on and presses it.
  EXPECT_EQ(sheet->buttons(), (std::vector<std::string>{"取消", "相册"})) << "no camera";
  ASSERT_TRUE(UiDriver::pressAlertButton("相册"));
  idle();
  auto* picker = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->sourceType(), hostkit::ImagePickerSource::PhotoLibrary);
  EXPECT_TRUE(picker->allowsEditing());
  // Picking is enough to send the picture: the log is checked before anything has been submitted.
  picker->finishPicking(picture(700, 500));
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr);

  std::vector<nlohmann::json> log = server.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], "api/uploadfile");
  // A logged part is a pair of name and content. The single part, "value", holds the JPEG as
  // base64, so it is decoded twice before its size can be read.
  ASSERT_EQ(log[0]["parts"].size(), 1u);
  EXPECT_EQ(log[0]["parts"][0][0], "value");
  const std::string jpeg = QLUtility::base64Decode(log[0]["parts"][0][1].get<std::string>());
  hostkit::DecodedImage decoded;
  ASSERT_TRUE(hostkit::decodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), decoded));
  // The longer side decides the scale: 350 / 700 = 0.5, and 500 * 0.5 = 250, so the proportions
  // stay.
  EXPECT_EQ(decoded.width, 350u);
  EXPECT_EQ(decoded.height, 250u) << "fitted within 350 x 350";

  EXPECT_EQ(valueShown(7), "attachment-1.jpg");
  // The server answers an upload with a name and a hash. The row shows the name, while the appeal
  // refers to the file by its hash.
  const std::string hash = server.control("state")["uploads"][0]["hash"];
  EXPECT_EQ(submit()["pay_proof"], hash);
  EXPECT_FALSE(form->uploadCellIndexPath);
}

TEST_F(ServiceForm, APictureTappedInTheChooserIsTheAttachmentAndItsCancelPicksNothing) {
  ChooserPictures pictures;
  open("1");
  // Goes from the row through the sheet to the chooser and gives null if a step fails. It is used
  // twice, which also shows that a cancel leaves the row ready for another try.
  auto openChooser = [this]() -> hostkit::ImagePickerController* {
    if (!tapRow(7) || !UiDriver::pressAlertButton("相册")) return nullptr;
    idle();
    return dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
  };
  hostkit::ImagePickerController* picker = openChooser();
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->cancelButton(), nullptr);
  testsupport::tapKit(*picker->cancelButton());
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr) << "cancel left the chooser";
  EXPECT_TRUE(server.requests().empty()) << "and sent nothing";

  picker = openChooser();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(ChooserPictures::shownCount(*picker), 2u);
  // The second picture is tapped, so a chooser that simply took the first one would fail the
  // colour check.
  testsupport::tapKit(ChooserPictures::thumbnailMiddle(*picker, 1));
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr);
  std::vector<nlohmann::json> log = server.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], "api/uploadfile");
  const std::string jpeg = QLUtility::base64Decode(log[0]["parts"][0][1].get<std::string>());
  hostkit::DecodedImage decoded;
  ASSERT_TRUE(hostkit::decodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), decoded));
  // At 40 wide the picture is already within 350, so it is neither shrunk nor enlarged.
  EXPECT_EQ(decoded.width, 40u) << "the green picture, whole";
  // Index 1 is the green byte of the first pixel. JPEG is lossy, so the test asks for a bound and
  // not for an exact value.
  EXPECT_GT(decoded.rgba[1], 150);
  EXPECT_EQ(valueShown(7), "attachment-1.jpg");
}

TEST_F(ServiceForm, AFailedOrHalfAnsweredUploadLeavesTheRowAsTheServerSaid) {
  // Set before the form opens, so that the attachment sheet offers the camera.
  hostkit::ImagePickerController::setCameraAvailable(true);
  open("1");
  auto upload = [this](const std::string& raw) {
    if (!raw.empty()) server.force("api/uploadfile", {{"raw", raw}});
    ASSERT_TRUE(tapRow(7));
    ASSERT_TRUE(UiDriver::pressAlertButton("拍摄照片"));
    idle();
    auto* picker = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), hostkit::ImagePickerSource::Camera);
    picker->finishPicking(picture(40, 40));
    idle();
  };
  // A refused upload shows the server's message and leaves the prompt in the row.
  upload(R"({"result": false, "errMsg": "图片太大"})");
  EXPECT_EQ(toasts().back(), "图片太大");
  EXPECT_EQ(valueShown(7), "请上传附件图片");

  upload(R"({"result": true, "value": {"hash": "h1"}})");
  EXPECT_EQ(valueShown(7), "请上传附件图片") << "no name to show";
  // This reply replaces the whole result of the upload before it. The earlier hash "h1" must not
  // linger, or the appeal would pair it with the name of another file.
  upload(R"({"result": true, "value": {"name": "a.jpg"}})");
  EXPECT_EQ(valueShown(7), "a.jpg");
  EXPECT_FALSE(submit().contains("pay_proof")) << "no hash to send";

  // A cancelled choice changes nothing.
  open("1");
  ASSERT_TRUE(tapRow(7));
  ASSERT_TRUE(UiDriver::pressAlertButton("相册"));
  idle();
  auto* library = dynamic_cast<hostkit::ImagePickerController*>(navigation()->presentedViewController());
  ASSERT_NE(library, nullptr);
  library->cancel();
  idle();
  EXPECT_EQ(navigation()->presentedViewController(), nullptr);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServiceForm, DropdownAndUploadRowsGrowWithALongValue) {
  QLDict description = QLDict::parse(fixtureText("2"));
  // Sixty characters are 600 wide under the fixed metric, too much for one line beside the
  // caption. The altered description is given to the server under an id of its own and opened like
  // any other form.
  description["game_servers"][0]["name"] = std::string(60, 'x');
  server.seed({{"service_forms", {{"long", description}}}});
  open("long");
  const double width = form->formTable->bounds().width;
  ASSERT_TRUE(tapRow(0));
  choose(0);
  const double height = form->formTable->rectForRow(IndexPath{0, 0}).height;
  EXPECT_GT(height, 44);
  // The table's height must agree with the cell's own calculation for the same caption, value,
  // width and required flag; if they differed, the value would be cut off or leave a gap.
  EXPECT_EQ(height, QLServiceDropdownFormCell::heightForValue(std::string("游戏名称"), std::string(60, 'x'), width,
                                                             true));
  EXPECT_EQ(form->formTable->rectForRow(IndexPath{0, 1}).height, 44);
}

TEST_F(ServiceForm, EditingShiftsTheTableAboveTheKeyboardAndBack) {
  open("1");
  auto* low = cellAt<QLServiceFormCell>(8);
  ASSERT_NE(low, nullptr);
  // Row 8 is the last one, low enough for the keyboard to cover it, so the table has to move up,
  // which is a negative shift. The shift is known at once, but isBusy stays set until the
  // animation has ended.
  ASSERT_TRUE(tapRow(8));
  EXPECT_TRUE(form->isEditing.get());
  EXPECT_EQ(form->currentResponder, low->inputView.get());
  EXPECT_EQ(form->keyboardHeight, 216);
  const double shift = form->transformHeight;
  EXPECT_LT(shift, 0);
  EXPECT_TRUE(form->isBusy);
  idle();
  EXPECT_FALSE(form->isBusy);
  EXPECT_EQ(form->formTable->transform().ty, shift);

  // Another tap, on a row still in sight above it, only ends the edit.
  UiDriver::typeInto(*low->inputView, "a long description that wraps over more than one line of the row");
  // The edit in row 8 takes precedence: this tap on the upload row puts the keyboard away and does
  // not open the picture sheet.
  ASSERT_TRUE(tapRow(7));
  EXPECT_FALSE(alert()) << "no picture sheet";
  EXPECT_FALSE(form->isEditing.get());
  EXPECT_EQ(form->currentResponder, nullptr);
  EXPECT_EQ(form->keyboardHeight, 0);
  idle();
  EXPECT_TRUE(form->formTable->transform().isIdentity());
  EXPECT_GT(form->formTable->rectForRow(IndexPath{0, 8}).height, 44) << "the row keeps its grown height";
  // The typed text is stored under the field's name, so it no longer depends on the cell that
  // showed it.
  EXPECT_EQ(form->inputInfo["description"], "a long description that wraps over more than one line of the row");
}

TEST_F(ServiceForm, AKeyboardChangeMovesByTheDifferenceAndAShiftDuringAShiftIsImmediate) {
  open("1");
  ASSERT_TRUE(tapRow(8));
  const double shift = form->transformHeight;
  ASSERT_TRUE(form->isBusy);
  const hostkit::Rect taller{0, 0, 320, 252};
  form->keyboardShow({hostkit::KeyboardEvent::WillShow, taller, taller, 0.25});
  // The keyboard grows from 216 to 252, so the table moves up by the difference of 36 and not by
  // the full height again.
  EXPECT_EQ(form->transformHeight, shift - 36);
  EXPECT_EQ(form->formTable->transform().ty, shift - 36) << "applied at once while the first shift runs";
  idle();
  // The second change comes after the first shift has settled. From 252 down to 162 the keyboard
  // loses 90, so the table comes back by that much: shift - 36 + 90 = shift + 54.
  const hostkit::Rect wide{0, 0, 480, 162};
  form->keyboardShow({hostkit::KeyboardEvent::WillShow, wide, wide, 0.25});
  EXPECT_EQ(form->keyboardHeight, 162) << "the smaller side of the frame";
  EXPECT_EQ(form->transformHeight, shift + 54);
}

TEST_F(ServiceForm, ATimeAloneStoresNothingUntilADateJoinsIt) {
  open("4");
  auto* row = cellAt<QLServiceDatetimeCell>(4);
  ASSERT_NE(row, nullptr);
  // The macro stops the test if the helper fails inside, which a plain call would not do.
  ASSERT_NO_FATAL_FAILURE(pickTime(*row, "09:30"));
  EXPECT_EQ(row->timeButton->title(), "09:30");
  EXPECT_FALSE(form->inputInfo.contains("login_time"));
  // The time alone is kept with the row's record in formFields, and not in inputInfo, where
  // finished values go. That way it is still there when a date is chosen later.
  EXPECT_EQ(form->formFields[4]["inputInfo"]["time"], "09:30");
  EXPECT_TRUE(form->formTable->transform().isIdentity()) << "the sheet's close moves the table back";
  EXPECT_FALSE(submit().contains("login_time"));
}

TEST_F(ServiceForm, DateAndTimeMakeOneValueInEitherOrder) {
  struct Case {
    bool dateFirst;
    std::string afterFirst;  // the value once the first sheet is done; "" for none
  };
  // A date alone counts as midnight and is stored at once, while a time alone gives no value. The
  // form is opened anew for each order, so nothing is left over from the first round.
  for (const Case& c : {Case{true, "2026-03-05 00:00"}, Case{false, ""}}) {
    SCOPED_TRACE(c.dateFirst ? "date first" : "time first");
    open("4");
    auto* row = cellAt<QLServiceDatetimeCell>(4);
    ASSERT_NE(row, nullptr);
    auto chooseDate = [&] {
      ASSERT_TRUE(UiDriver::tap(*row->dateButton));
      idle();
      ASSERT_TRUE(form->datePickerViewController);
      EXPECT_TRUE(form->datePickerViewController->changeValueImmediate);
      form->datePickerViewController->setDate(std::string("2026-03-05"));
      ASSERT_TRUE(form->datePickerViewController->toolBarView->tapItem("完成"));
      idle();
      EXPECT_EQ(row->dateButton->title(), "2026-03-05");
    };
    auto chooseTime = [&] { pickTime(*row, "09:30"); };
    if (c.dateFirst) chooseDate(); else chooseTime();
    EXPECT_EQ(form->inputInfo.value("login_time", std::string()), c.afterFirst);
    if (c.dateFirst) chooseTime(); else chooseDate();
    // In the first order the time replaces the midnight stored before; in the second the date
    // picks up the time that was waiting. Both must end in the same text.
    EXPECT_EQ(form->inputInfo.value("login_time", std::string()), "2026-03-05 09:30");
    EXPECT_EQ(submit().value("login_time", std::string()), "2026-03-05 09:30");
  }
}

TEST_F(ServiceForm, TextCellsStopObservingWhenEitherSideGoes) {
  open("10");
  const size_t observers = form->isEditing.subscriberCount();
  EXPECT_EQ(observers, 2u) << "the two text rows";
  ASSERT_NE(cell(1), nullptr);
  // This reference keeps the cell alive after its table is gone, while the weak one below watches
  // the screen without holding it.
  std::shared_ptr<hostkit::View> kept = cell(1)->shared_from_this();
  std::weak_ptr<QLServiceFormViewController> screen = form;
  // The fixture's own reference has to go too, or the screen would survive the pop. That it then
  // expires shows that the kept cell does not own its screen.
  form.reset();
  opener->navigationController()->popViewController(false);
  idle();
  EXPECT_TRUE(screen.expired());
  auto* textCell = dynamic_cast<QLServiceFormCell*>(kept.get());
  ASSERT_NE(textCell, nullptr);
  textCell->inputView->setUserInteractionEnabled(true);
  // Taking the focus runs the cell's edit handling with the screen already destroyed, so whatever
  // the cell calls back to must cope with its absence.
  EXPECT_TRUE(textCell->inputView->becomeFirstResponder()) << "the cell outlives the screen unharmed";
  textCell->inputView->resignFirstResponder();
}

}  // namespace
