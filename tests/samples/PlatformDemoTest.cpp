// The sample's native side end to end: the vendor id alert when its scene
// opens, and the login dialog opened by its button, answered back to the
// scripts.
#include <gtest/gtest.h>

#include "hostkit/device/Identifiers.h"
#include "hostkit/ui/input/UiDriver.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

using hostkit::UiDriver;

TEST(HelloSamplePlatform, ShowsTheVendorIdAndAnswersTheLoginDialog) {
  // Set before the scene opens, since the alert shown on opening must carry this very id as its
  // message.
  hostkit::Identifiers::current().vendorIdentifier = "0F0F0F0F-1111-2222-3333-444444444444";
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::NativeDialogsAndSharing);
  auto alert = UiDriver::topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Vendor id");
  EXPECT_EQ(alert->message(), "0F0F0F0F-1111-2222-3333-444444444444");
  // The alert has to go before the next step, or topAlert() could not tell the login dialog from
  // this one.
  ASSERT_TRUE(UiDriver::pressAlertButton("OK"));

  // Its button opens the login dialog.
  testsupport::tour::tap(testsupport::tour::kLoginDialog);
  app.stepFrames(1);
  alert = UiDriver::topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "登录");
  // The account field comes filled in, so only the second field, the password, is typed into.
  EXPECT_EQ(alert->textField(0)->text(), "player@example.com");
  UiDriver::typeInto(*alert->textField(1), "secret");
  ASSERT_TRUE(UiDriver::pressAlertButton("登录"));

  // platformAnswers is a script table, so its first answer has index 1.
  EXPECT_EQ(app.number("#platformAnswers"), 1);
  const std::string answer = app.text("platformAnswers[1]");
  // The search is on the raw JSON text, so it also depends on there being no space after the
  // colon.
  EXPECT_NE(answer.find("\"key\":\"btn_login_ok\""), std::string::npos) << answer;
  EXPECT_NE(answer.find("\"login_password\":\"secret\""), std::string::npos) << answer;
  ASSERT_TRUE(UiDriver::topAlert());
  EXPECT_EQ(UiDriver::topAlert()->title(), "Login answer");
  // A missing message becomes an empty text, which would pass the password check by itself; the
  // btn_login_ok check after it makes sure there was something to read.
  const std::string shown = UiDriver::topAlert()->message().value_or("");
  EXPECT_EQ(shown.find("secret"), std::string::npos) << "a typed password never shows: " << shown;
  EXPECT_NE(shown.find("btn_login_ok"), std::string::npos) << shown;
  freeSampleTextures(app);
}

}  // namespace
