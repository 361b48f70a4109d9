// Which keyboard each account screen's fields bring up, and how every
// screen's fields look: text colour, face, clear button and shrinking.
#include <gtest/gtest.h>

#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::KeyboardType;

class FieldKeyboards : public ScreenTest {};

// Builds each screen that has a password field, shows it once, and then compares keyboards. The
// account field of register-and-bind and the id number in the details are checked apart, since
// they need the @ sign or digits and not plain letters.
TEST_F(FieldKeyboards, PasswordsTakePlainLettersAndTheIdNumberPunctuation) {
  signIn("amy@x.cn");
  auto verify = std::make_shared<QLVerifyPasswordViewController>();
  // The screen is given its user name before it is shown, as the screen that leads to it would do.
  verify->userName = "old@example.com";
  auto bound = std::make_shared<QLRegisteredBoundViewController>();
  auto registration = std::make_shared<QLRegisterViewController>();
  auto reset = std::make_shared<QLChangePassWordViewController>();
  reset->email = "bob@x.cn";
  auto change = std::make_shared<QLUserCenterChangePasswordViewController>();
  auto details = std::make_shared<QLUserDetailViewController>();
  const std::vector<std::shared_ptr<hostkit::ViewController>> screens = {verify, bound,  registration,
                                                                         reset,  change, details};
  // Each screen is put on top of a new main screen, so it is set up as a pushed screen and not as
  // the root. The fields are read only after this loop, when all the views have been shown.
  for (const auto& screen : screens) showStack({std::make_shared<QLUserCenterMainViewController>(), screen});

  // The pointers do not own the fields. They stay valid because the shared pointers above keep the
  // screens alive to the end of the test.
  const std::pair<const char*, hostkit::TextField*> fields[] = {
      {"verify password", verify->passwordTextField.get()},    {"register and bind", bound->passwordTextField.get()},
      {"registration", registration->passWordTextField.get()}, {"reset new", reset->currentPasswordTextField.get()},
      {"reset repeat", reset->repeatPasswordTextField.get()},  {"change old", change->oldPasswordTextField.get()},
      {"change new", change->currentPasswordTextField.get()},  {"change repeat", change->repeatNewPasswordField.get()}};
  for (const auto& [name, field] : fields) {
    // Ends the test with the field's name instead of following a null pointer on the next line.
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->keyboardType(), KeyboardType::ASCIICapable) << name;
  }
  EXPECT_EQ(bound->accountTextField->keyboardType(), KeyboardType::EmailAddress);
  EXPECT_EQ(details->iDField->keyboardType(), KeyboardType::NumbersAndPunctuation);
}

// The font may shrink from 17 down to 13 points to fit a long account name. The password field
// beside it has no such range and must keep its size.
TEST_F(FieldKeyboards, TheLoginAccountShrinksFromSeventeenToThirteenPoints) {
  auto login = std::make_shared<QLLoginViewController>();
  showStack({login});
  EXPECT_EQ(login->accountTextField->fontSize(), 17);
  EXPECT_TRUE(login->accountTextField->adjustsFontSizeToFitWidth());
  EXPECT_EQ(login->accountTextField->minimumFontSize(), 13);
  EXPECT_FALSE(login->passWordTextField->adjustsFontSizeToFitWidth());
}

// One expected look per field. A single grey is enough because red, green and blue are all
// compared with it. The field pointer is borrowed from a screen that must outlive the table.
struct FieldLook {
  const char* name;
  hostkit::TextField* field;
  int grey;          // the text colour's grey, 0-255 (0: black)
  const char* face;  // nullptr: the system font
  double size;
  double shrinksTo;  // 0: the text never shrinks
};

// Shows every screen once, then holds each field against one row of a table. A new field needs its
// screen in the list above the loop and a row below it; a screen that was not shown may leave its
// field pointer null.
TEST_F(FieldKeyboards, EveryFieldTakesItsLook) {
  signIn("amy@x.cn");
  auto login = std::make_shared<QLLoginViewController>();
  auto verify = std::make_shared<QLVerifyPasswordViewController>();
  verify->userName = "old@example.com";
  auto bound = std::make_shared<QLRegisteredBoundViewController>();
  auto registration = std::make_shared<QLRegisterViewController>();
  auto forgot = std::make_shared<QLForgotPasswordViewController>();
  auto reset = std::make_shared<QLChangePassWordViewController>();
  reset->email = "bob@x.cn";
  auto change = std::make_shared<QLUserCenterChangePasswordViewController>();
  auto details = std::make_shared<QLUserDetailViewController>();
  auto phone = std::make_shared<QLBindPhoneViewController>();
  auto code = std::make_shared<QLInputValidateCodeViewController>();
  // The code screen takes its type and number from outside, so both are set before the loop shows
  // it.
  code->validateType = 1;
  code->mobileNumber = "13800000002";
  auto query = std::make_shared<QLQueryOrderViewController>();
  const std::vector<std::shared_ptr<hostkit::ViewController>> screens = {
      login, verify, bound, registration, forgot, reset, change, details, phone, code, query};
  // showStack replaces the whole stack each time, so earlier screens are no longer on display when
  // the table is read; the local shared pointers keep their fields alive.
  for (const auto& screen : screens) showStack({std::make_shared<QLUserCenterMainViewController>(), screen});

  // The two faces are named once, so the rows below cannot differ by a typing slip.
  const char* light = "STHeitiSC-Light";
  const char* medium = "STHeitiSC-Medium";
  // Rows follow the order of the screens. Reading the first one: grey 33, system font, 17 points,
  // shrinking to 13. In the second, the last 0 means that the password must not shrink at all.
  const FieldLook looks[] = {
      {"login account", login->accountTextField.get(), 33, nullptr, 17, 13},
      {"login password", login->passWordTextField.get(), 0, nullptr, 17, 0},
      {"verify password", verify->passwordTextField.get(), 0, medium, 16, 0},
      {"bind account", bound->accountTextField.get(), 0, medium, 16, 0},
      {"bind password", bound->passwordTextField.get(), 0, medium, 16, 0},
      {"registration account", registration->accountTextField.get(), 33, nullptr, 17, 13},
      {"registration password", registration->passWordTextField.get(), 33, nullptr, 17, 13},
      {"registration name", registration->tureNameTextField.get(), 33, nullptr, 17, 13},
      {"registration id type", registration->zhengJianTextField.get(), 33, nullptr, 17, 13},
      {"registration id number", registration->zhengJianNumTextField.get(), 33, nullptr, 17, 13},
      {"forgotten account", forgot->inputTextField.get(), 51, light, 16, 0},
      {"reset new", reset->currentPasswordTextField.get(), 51, nullptr, 16, 0},
      {"reset repeat", reset->repeatPasswordTextField.get(), 51, nullptr, 16, 0},
      {"change old", change->oldPasswordTextField.get(), 51, nullptr, 16, 0},
      {"change new", change->currentPasswordTextField.get(), 51, nullptr, 16, 0},
      {"change repeat", change->repeatNewPasswordField.get(), 51, nullptr, 16, 0},
      {"details name", details->nameField.get(), 102, nullptr, 16, 12},
      {"details id", details->iDField.get(), 102, nullptr, 16, 12},
      {"phone number", phone->phoneTextField.get(), 51, light, 16, 0},
      {"captcha", code->validateView->inputField.get(), 51, "HelveticaNeue", 16, 0},
      {"ticket code", query->orderTextFiedld.get(), 51, light, 16, 0},
  };
  for (const FieldLook& c : looks) {
    // Adds the row's name to each failure in this pass; without it, a message would show only the
    // numbers and not which field was wrong.
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.field, nullptr);
    const hostkit::Color& colour = c.field->textColor();
    // Colour parts run from 0 to 1, so grey 33 is stored as about 0.129 and multiplied back. The
    // tolerance of 0.5 absorbs rounding but still tells 33 from 34.
    EXPECT_NEAR(colour.red * 255, c.grey, 0.5);
    EXPECT_NEAR(colour.green * 255, c.grey, 0.5);
    EXPECT_NEAR(colour.blue * 255, c.grey, 0.5);
    // The null face is turned into an empty text first, because a std::string cannot be compared
    // with a null pointer.
    EXPECT_EQ(c.field->font().name, c.face ? c.face : "");
    EXPECT_EQ(c.field->font().size, c.size);
    EXPECT_TRUE(c.field->clearsWhileEditing());
    // shrinksTo serves as both switch and value: 0 demands that shrinking is off, and the smallest
    // size is then not compared. For 12 or 13, shrinking must be on and stop at that size.
    EXPECT_EQ(c.field->adjustsFontSizeToFitWidth(), c.shrinksTo > 0);
    if (c.shrinksTo > 0) {
      EXPECT_EQ(c.field->minimumFontSize(), c.shrinksTo);
    }
  }
  // The table holds no frames, so this width is checked by itself: the field must stay at 160
  // points to leave space beside it.
  EXPECT_EQ(registration->passWordTextField->frame().width, 160) << "room for the switch";
}

}  // namespace
