// Which keyboard each account screen's fields bring up, and the login
// account field's shrinking text.
#include <gtest/gtest.h>

#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::KeyboardType;

class FieldKeyboards : public ScreenTest {};

TEST_F(FieldKeyboards, PasswordsTakePlainLettersAndTheIdNumberPunctuation) {
  signIn("amy@x.cn");
  auto verify = std::make_shared<QLVerifyPasswordViewController>();
  verify->userName = "old@example.com";
  auto bound = std::make_shared<QLRegisteredBoundViewController>();
  auto registration = std::make_shared<QLRegisterViewController>();
  auto reset = std::make_shared<QLChangePassWordViewController>();
  reset->email = "bob@x.cn";
  auto change = std::make_shared<QLUserCenterChangePasswordViewController>();
  auto details = std::make_shared<QLUserDetailViewController>();
  const std::vector<std::shared_ptr<hostkit::ViewController>> screens = {verify, bound,  registration,
                                                                         reset,  change, details};
  for (const auto& screen : screens) showStack({std::make_shared<QLUserCenterMainViewController>(), screen});

  const std::pair<const char*, hostkit::TextField*> fields[] = {
      {"verify password", verify->passwordTextField.get()},    {"register and bind", bound->passwordTextField.get()},
      {"registration", registration->passWordTextField.get()}, {"reset new", reset->currentPasswordTextField.get()},
      {"reset repeat", reset->repeatPasswordTextField.get()},  {"change old", change->oldPasswordTextField.get()},
      {"change new", change->currentPasswordTextField.get()},  {"change repeat", change->repeatNewPasswordField.get()}};
  for (const auto& [name, field] : fields) {
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->keyboardType(), KeyboardType::ASCIICapable) << name;
  }
  EXPECT_EQ(bound->accountTextField->keyboardType(), KeyboardType::EmailAddress);
  EXPECT_EQ(details->iDField->keyboardType(), KeyboardType::NumbersAndPunctuation);
}

TEST_F(FieldKeyboards, TheLoginAccountShrinksFromSeventeenToThirteenPoints) {
  auto login = std::make_shared<QLLoginViewController>();
  showStack({login});
  EXPECT_EQ(login->accountTextField->fontSize(), 17);
  EXPECT_TRUE(login->accountTextField->adjustsFontSizeToFitWidth());
  EXPECT_EQ(login->accountTextField->minimumFontSize(), 13);
  EXPECT_FALSE(login->passWordTextField->adjustsFontSizeToFitWidth());
}

}  // namespace
