// The SDK's screens as they appear in the frame, one table row a screen: the
// title across the top bar, a field being edited with its typed text in the
// field's own colour and the clear button beside it, and the main button's
// fill and title colours, each read back where the screen's views stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/device/Device.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLValidateAccountViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLMyserviceViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeEmailHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangePasswordHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLDatePickerViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using testsupport::colourNear;
using testsupport::KitFrame;
using testsupport::KitRgb;

// Channels run from 0 to 255. The checks below compare with a tolerance, so smoothed glyph edges
// and blended pixels still count as the colour.
constexpr KitRgb kTitleInk{33, 33, 33};
constexpr KitRgb kWhite{255, 255, 255};
constexpr KitRgb kOrange{255, 102, 0};
constexpr KitRgb kClearGrey{153, 153, 158};

// A screen shown, with the field the row checks (null: none).
struct Shown {
  // Owning the screen here keeps the raw field pointer valid: the field belongs to the screen, so
  // a Shown has to be held for as long as its field is used.
  std::shared_ptr<QLBaseViewController> screen;
  hostkit::TextField* field = nullptr;
};

// The shown view with that text inside the screen's view, if any.
hostkit::View* findIn(const hostkit::View& screen, const std::string& text) {
  // The text search is not limited to one screen, so each hit is followed up through its
  // superviews until the screen's own view is met. A hit under another view ends at null and is
  // passed over; of several hits inside the screen the first one wins.
  for (hostkit::View* view : hostkit::UiDriver::findByText(text))
    for (const hostkit::View* up = view; up; up = up->superview())
      if (up == &screen) return view;
  // Null is a normal result here; expectButton turns it into a failure of the row.
  return nullptr;
}

// The screen's button with that title.
std::function<hostkit::View*(const Shown&)> titled(std::string title) {
  // The title is captured by copy because the function lives on in a static table after this call
  // returns. The search itself runs only when the function is called, by which time the screen is
  // shown.
  return [title](const Shown& shown) { return findIn(*shown.screen->view(), title); };
}

// The using-declarations make these two protected members public, because the table rows' lambdas
// and show() are not members of the fixture and could not reach them otherwise.
class ScreenPixels : public ScreenTest {
 public:
  using ScreenTest::server;
  using ScreenTest::showStack;
};

// The rows fill this aggregate by position, so a new member has to go at the end or every row must
// change. Rows of kPlainScreens pass "" and 0 for typed and ink, which their test does not read.
struct ScreenLook {
  const char* name;
  // Building the screen is put off until the test calls this, so no screen is created while the
  // static tables are initialised, before the fixture is set up.
  std::function<Shown(ScreenPixels&)> open;
  const char* typed;                                   // typed into the field
  int ink;                                             // the typed text's grey
  std::function<hostkit::View*(const Shown&)> button;  // the main button
  KitRgb buttonFill;
  KitRgb buttonTitle;
  double buttonTop = -1;  // where the layout puts the button's top on the screen; -1: after measured text
};

// The view's bounds in screen points.
hostkit::Rect onScreen(const hostkit::View& view) {
  // Frame pixels are read in screen points, while the conversion only reaches window points, so
  // the window's own origin is added. In a window at (10, 10), a view at (5, 74) of the window
  // gives (15, 84).
  hostkit::Rect rect = view.convertToWindow(view.bounds());
  // The cast is there only to call window(). A view that is in no window keeps the converted
  // rectangle as it is.
  if (const hostkit::Window* window = const_cast<hostkit::View&>(view).window()) {
    rect.x += window->frame().x;
    rect.y += window->frame().y;
  }
  return rect;
}

// The darkest grey (a pixel's brightest channel) in the seven rows of points
// through the box's middle.
int darkestAlong(const KitFrame& frame, const hostkit::Rect& box) {
  // Starting from the lightest value means a box without width, or one with nothing but white in
  // it, returns 255, which fails the caller's upper bound instead of passing unnoticed.
  int darkest = 255;
  // For a box at y 100 that is 40 high, the rows are 117 to 123, around the middle at 120.
  for (double y = box.y + box.height / 2 - 3; y <= box.y + box.height / 2 + 3; y += 1)
    for (double x = box.x; x < box.x + box.width; x += 1) {
      const KitRgb p = frame.at(x, y);
      // Taking the brightest channel means only pixels dark in all three count as dark: pure blue
      // (0, 0, 255) gives 255 and cannot be mistaken for text, while a grey (51, 51, 51) gives 51.
      darkest = std::min(darkest, std::max({p[0], p[1], p[2]}));
    }
  return darkest;
}

// Shows the screen over the user centre; the field is the member's once built.
template <typename Screen>
Shown show(ScreenPixels& test, std::shared_ptr<Screen> screen, std::shared_ptr<hostkit::TextField> Screen::*field) {
  // The stack is shown before the field is read through the member pointer; the order matters
  // because the field may still be null until the screen has built its views.
  test.showStack({std::make_shared<QLUserCenterMainViewController>(), screen});
  return Shown{screen, ((*screen).*field).get()};
}

// All rows run in one test under one sign-in, each replacing the stack of the row before. The
// typed H and 1 have strokes through the middle of the line, which is where darkestAlong samples.
const ScreenLook kFieldScreens[] = {
    {"registration",
     [](ScreenPixels& t) {
       // Screens reached from the login screen build their own stack, since show() puts the user
       // centre underneath. This row's button is orange with a white title, the reverse of the
       // other rows in this table.
       auto s = std::make_shared<QLRegisterViewController>();
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s, s->accountTextField.get()};
     },
     "HHHHHH", 33, titled("注册"), kOrange, kWhite, 10 + 366},
    {"forgotten password",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLForgotPasswordViewController>();
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s, s->inputTextField.get()};
     },
     "HHHHHH", 51, titled("下一步"), kWhite, kOrange},
    {"password reset",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLChangePassWordViewController>();
       // Set before showStack, so the address is already there when the screen builds its views;
       // the same holds for the properties set in the rows below.
       s->email = "bob@x.cn";
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s, s->currentPasswordTextField.get()};
     },
     "abcdef", 51, titled("确定"), kWhite, kOrange},
    {"change password",
     [](ScreenPixels& t) {
       // The button's expected top is 10 + 74 + 133 + 30 = 247 screen points, written out as a sum
       // and not taken from the button's own frame.
       auto s = std::make_shared<QLUserCenterChangePasswordViewController>();
       return show(t, s, &QLUserCenterChangePasswordViewController::oldPasswordTextField);
     },
     "abcdef", 51, titled("确定"), kWhite, kOrange, 10 + 74 + 133 + 30},
    {"personal details",
     [](ScreenPixels& t) {
       // The button is taken from a member instead of by title; the static_cast holds because this
       // same row created the screen with that type. With an ink of 102 the darkest text pixel may
       // lie between 94 and 142.
       auto s = std::make_shared<QLUserDetailViewController>();
       return show(t, s, &QLUserDetailViewController::nameField);
     },
     "HHHH", 102,
     [](const Shown& shown) { return static_cast<QLUserDetailViewController&>(*shown.screen).emailBindButton.get(); },
     kWhite, kOrange},
    {"phone binding",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLBindPhoneViewController>();
       return show(t, s, &QLBindPhoneViewController::phoneTextField);
     },
     "1381111", 51, titled("下一步"), kWhite, kOrange, 10 + 74 + 44 + 30},
    {"captcha entry",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLInputValidateCodeViewController>();
       // The field sits inside validateView, one object further down, so show() with its pointer
       // to a member of the screen cannot reach it.
       s->validateType = 1;
       s->mobileNumber = "13800000002";
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s, s->validateView->inputField.get()};
     },
     "111111", 51, titled("确定"), kWhite, kOrange},
    {"ticket progress",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLQueryOrderViewController>();
       return show(t, s, &QLQueryOrderViewController::orderTextFiedld);
     },
     "HHHHHH", 51, titled("查询"), kWhite, kOrange},
};

// The title's ink along the title label's middle.
::testing::AssertionResult titleShows(const KitFrame& frame, const QLBaseViewController& screen) {
  const hostkit::Rect title = onScreen(screen.topBarView->centerTitleLabel());
  // Both ends share the same y, so a single line is searched, from the label's left edge to its
  // right; one pixel within 60 of the ink is enough.
  if (frame.find(kTitleInk, {title.x, title.y + title.height / 2}, {title.x + title.width, title.y + title.height / 2},
                 60))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no title ink in the top bar";
}

// The fill near the view's left edge, the title's colour within it and, where
// the layout fixes it, its top edge on the screen.
void expectButton(const KitFrame& frame, const hostkit::View* found, const ScreenLook& c) {
  // A fatal assertion in a helper leaves only the helper, so a missing button fails its row and
  // the loop in the test goes on with the next.
  ASSERT_NE(found, nullptr);
  const hostkit::Rect button = onScreen(*found);
  // Three points in from the left edge lies inside the fill but before the title's search area,
  // which starts at six.
  EXPECT_TRUE(colourNear(frame.at(button.x + 3, button.y + button.height / 2), c.buttonFill, 12)) << "its fill";
  bool titled = false;
  // Scans line by line and stops at the first hit, so the title may stand at any height, as it can
  // in a header band. The insets keep the button's edges out of the search, where a border in the
  // title's colour would count as the title.
  for (double y = button.y + 2; y < button.y + button.height - 2 && !titled; y += 1)
    titled = frame.find(c.buttonTitle, {button.x + 6, y}, {button.x + button.width - 6, y}, 60).has_value();
  EXPECT_TRUE(titled) << "its title";
  // The height comes from the table, not from the view's frame, so a layout that moved the button
  // fails even though the button still looks right where it stands. For a top of 158, the pixel at
  // 160 must have the fill and the one at 156 must not, which pins the drawn edge to within two
  // points.
  if (c.buttonTop >= 0) {
    EXPECT_TRUE(colourNear(frame.at(button.x + 3, c.buttonTop + 2), c.buttonFill, 4)) << "its top edge";
    EXPECT_FALSE(colourNear(frame.at(button.x + 3, c.buttonTop - 2), c.buttonFill, 4)) << "above its top edge";
  }
}

TEST_F(ScreenPixels, TitleEditedFieldAndMainButtonShowInTheirColours) {
  KitFrame frame = KitFrame::ofScreen();
  // Without a usable frame no pixel check means anything, so the test stops here.
  ASSERT_TRUE(frame.ready());
  signIn("amy@x.cn");
  for (const ScreenLook& c : kFieldScreens) {
    SCOPED_TRACE(c.name);
    const Shown shown = c.open(*this);
    ASSERT_NE(shown.field, nullptr);
    // The field must be the one being edited when the frame is taken, since its clear button is
    // checked along with its text.
    ASSERT_TRUE(shown.field->becomeFirstResponder());
    ASSERT_TRUE(hostkit::UiDriver::typeInto(*shown.field, c.typed));
    // The transitions have to run out before the frame is presented: onScreen works from the
    // views' frames, and pixels caught halfway through a slide would not match them.
    idle();
    frame.presentSettled();

    EXPECT_TRUE(titleShows(frame, *shown.screen));

    const hostkit::Rect field = onScreen(*shown.field);
    const hostkit::Rect clear = shown.field->clearButtonRect();
    // The clear button's rectangle is relative to the field, so its x also serves as a width: with
    // clear.x at 250 the text box is 246 wide and ends four points before the button, whose grey
    // then has no part in the measurement.
    const hostkit::Rect text{field.x, field.y, clear.x - 4, field.height};
    const int darkest = darkestAlong(frame, text);
    // For an ink of 51 the darkest pixel must lie between 43 and 91. The lower bound catches text
    // drawn in a darker colour such as black; the upper one catches text that is absent, and
    // leaves room for thin strokes that do not cover a whole pixel.
    EXPECT_GE(darkest, c.ink - 8) << "the text is no darker than its colour";
    EXPECT_LE(darkest, c.ink + 40) << "the text shows";
    // The button's offsets are added to the field's origin to get back to screen points.
    EXPECT_TRUE(colourNear(frame.at(field.x + clear.x + 3, field.y + clear.y + clear.height / 2), kClearGrey, 24))
        << "the clear button";

    expectButton(frame, c.button(shown), c);
  }
}

// The screens without a field: the title and the main button (or the
// header band that stands in its place).
const ScreenLook kPlainScreens[] = {
    {"agreement",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLAgreementViewController>();
       s->agreementType = "server_agreement";
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       // The field stays null in this table, and the test over these rows never reads it. The
       // control checked for this screen is the top bar's left button.
       return Shown{s};
     },
     "", 0, [](const Shown& shown) -> hostkit::View* { return &shown.screen->topBarView->leftButton(); }, kWhite,
     kOrange},
    {"recovery mail",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLValidateAccountViewController>();
       s->validateAddress = "amy@x.cn";
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s};
     },
     "", 0, titled("发送验证邮件"), kWhite, kOrange},
    {"appeal submitted",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLCreateAppealViewController>();
       s->appealCode = "QL123";
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s};
     },
     "",
     0,
     titled("复制"),
     {246, 246, 246},
     {102, 102, 102}},
    {"service centre",
     [](ScreenPixels& t) {
       // The first row of the list stands in for a main button; its top is expected at 10 + 74 =
       // 84 screen points.
       auto s = std::make_shared<QLServiceCenterViewController>();
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s};
     },
     "",
     0,
     titled("如何修改密码"),
     kWhite,
     {51, 51, 51},
     10 + 74},
    {"password help",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLChangePasswordHelpViewController>();
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s};
     },
     "",
     0,
     titled("原始密码修改密码"),
     kWhite,
     {51, 51, 51}},
    {"mail help",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLChangeEmailHelpViewController>();
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s};
     },
     "", 0,
     [](const Shown& shown) -> hostkit::View* {
       return static_cast<QLChangeEmailHelpViewController&>(*shown.screen).confirmButton.get();
     },
     kWhite, kOrange},
    {"my tickets",
     [](ScreenPixels& t) {
       // The ticket is seeded before the screen opens and for the account the test signs in, so
       // that the list has an entry when the screen asks for it.
       t.server.control("seed_appeals",
                        {{"appeals", {{{"username", "amy@x.cn"}, {"type", "充值问题"}, {"unread", false}}}}});
       auto s = std::make_shared<QLMyserviceViewController>();
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s};
     },
     "",
     0,
     [](const Shown& shown) -> hostkit::View* {
       return static_cast<QLMyserviceViewController&>(*shown.screen).listTable->tableHeaderView();
     },
     {255, 245, 230},
     kOrange},
    {"ticket detail",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLOrderScheduleViewController>();
       // The ticket is handed to the screen directly, so this row needs no seeding on the server.
       s->appealInfo = {{"appealcode", "QL1"}, {"description", "问题"}};
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s};
     },
     "",
     0,
     [](const Shown& shown) -> hostkit::View* {
       return static_cast<QLOrderScheduleViewController&>(*shown.screen).tableView->tableHeaderView();
     },
     {255, 245, 230},
     kOrange},
    {"account retrieval",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLRetrieveAccountViewController>();
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s};
     },
     "",
     0,
     titled("人工找回账号"),
     kWhite,
     {51, 51, 51},
     10 + 74},
};

TEST_F(ScreenPixels, TitleAndMainButtonShowInTheirColours) {
  KitFrame frame = KitFrame::ofScreen();
  ASSERT_TRUE(frame.ready());
  signIn("amy@x.cn");
  for (const ScreenLook& c : kPlainScreens) {
    SCOPED_TRACE(c.name);
    const Shown shown = c.open(*this);
    idle();
    frame.presentSettled();
    EXPECT_TRUE(titleShows(frame, *shown.screen));
    expectButton(frame, c.button(shown), c);
  }
}

// A bottom sheet of the personal details: the row that opens it, its bar and
// its wheel once open, and how dark its cover makes the screen.
struct DetailSheet {
  const char* name;
  // Points to the label inside the row; the test taps the label's superview, which is the row
  // itself.
  std::shared_ptr<hostkit::Label> QLUserDetailViewController::*row;
  // Functions instead of member pointers, because the two sheets keep their views in different
  // places: the residence sheet in the screen itself, the birthday sheet in its
  // datePickerViewController.
  std::function<hostkit::View*(QLUserDetailViewController&)> bar;
  std::function<hostkit::View*(QLUserDetailViewController&)> wheel;
  double cover;  // the black cover's alpha
};

TEST_F(ScreenPixels, DetailSheetsDimTheScreenUnderABlackBarAndAWhiteWheel) {
  // The preset is chosen before the frame is created and any screen is shown, so both work with
  // the same screen size.
  hostkit::Device::shared().usePreset("iphone-tall");  // every row in sight
  KitFrame frame = KitFrame::ofScreen();
  ASSERT_TRUE(frame.ready());
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/platform");  // the city table
  signIn("amy@x.cn");
  const DetailSheet sheets[] = {
      {"residence", &QLUserDetailViewController::addressLabel,
       [](QLUserDetailViewController& s) { return s.addressPickerToolBar.get(); },
       [](QLUserDetailViewController& s) { return s.addressPicker.get(); }, 0.6},
      {"birthday", &QLUserDetailViewController::birthdayLabel,
       [](QLUserDetailViewController& s) { return s.datePickerViewController->toolBarView.get(); },
       [](QLUserDetailViewController& s) { return s.datePickerViewController->datePicker.get(); }, 0.5},
  };
  for (const DetailSheet& c : sheets) {
    SCOPED_TRACE(c.name);
    // A new screen for each sheet, so the sheet opened by the row before cannot cover this one.
    auto details = std::make_shared<QLUserDetailViewController>();
    showStack({std::make_shared<QLUserCenterMainViewController>(), details});
    frame.presentSettled();
    const hostkit::Rect title = onScreen(details->topBarView->centerTitleLabel());
    // A spot in the top bar beside the title, where no ink is expected; its colour is read before
    // and after the sheet opens.
    const hostkit::Point bare{title.x + title.width + 20, title.y + 4};
    const KitRgb before = frame.at(bare.x, bare.y);

    ASSERT_TRUE(hostkit::UiDriver::tap(*((*details).*c.row)->superview()));
    idle();
    frame.presentSettled();
    // Black with alpha a over a channel v leaves v * (1 - a): white 255 becomes about 102 under
    // the 0.6 cover and 127 under the 0.5 one. Only the red channel is used, so the spot is taken
    // to be a neutral grey or white.
    const int dimmed = static_cast<int>(before[0] * (1 - c.cover));
    EXPECT_TRUE(colourNear(frame.at(bare.x, bare.y), {dimmed, dimmed, dimmed}, 6)) << "the cover over the top bar";
    const hostkit::View* bar = c.bar(*details);
    const hostkit::View* wheel = c.wheel(*details);
    // Both are checked before they are dereferenced below.
    ASSERT_TRUE(bar && wheel);
    const hostkit::Rect barBox = onScreen(*bar);
    const hostkit::Rect wheelBox = onScreen(*wheel);
    // Compared exactly: the bar's bottom is the wheel's top, with neither a gap nor an overlap.
    EXPECT_EQ(barBox.y + barBox.height, wheelBox.y) << "the bar sits on the wheel";
    EXPECT_TRUE(colourNear(frame.at(barBox.x + 4, barBox.y + barBox.height / 2), {28, 28, 28}, 6)) << "the black bar";
    // Only the right half of the bar is searched, so white text at its left cannot pass for the
    // done item.
    EXPECT_TRUE(frame.find(kWhite, {barBox.x + barBox.width / 2, barBox.y + barBox.height / 2},
                           {barBox.x + barBox.width - 4, barBox.y + barBox.height / 2}, 40))
        << "its white done item at the right";
    EXPECT_TRUE(colourNear(frame.at(wheelBox.x + 3, wheelBox.y + 3), kWhite, 6)) << "the white wheel";
  }
}

}  // namespace
