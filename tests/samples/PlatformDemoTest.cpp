// The sample's native side end to end: the vendor id alert at start, and the
// login dialog opened by a tap, answered back to the scripts.
#include <gtest/gtest.h>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/ui/InputDriver.h"
#include "hostkit/ui/UiDriver.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

using hostkit::UiDriver;

TEST(HelloSamplePlatform, ShowsTheVendorIdAndAnswersTheLoginDialog) {
  hostkit::Identifiers::current().vendorIdentifier = "0F0F0F0F-1111-2222-3333-444444444444";
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(2);
  auto alert = UiDriver::topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Vendor id");
  EXPECT_EQ(alert->message(), "0F0F0F0F-1111-2222-3333-444444444444");
  ASSERT_TRUE(UiDriver::pressAlertButton("OK"));

  // A tap in the lower right corner opens the login dialog.
  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  finger.began({{0, 300, 470}});
  finger.ended({{0, 300, 470}});
  app.stepFrames(1);
  alert = UiDriver::topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "登录");
  EXPECT_EQ(alert->textField(0)->text(), "player@example.com");
  UiDriver::typeInto(*alert->textField(1), "secret");
  ASSERT_TRUE(UiDriver::pressAlertButton("登录"));

  EXPECT_EQ(app.number("#platformAnswers"), 1);
  const std::string answer = app.text("platformAnswers[1]");
  EXPECT_NE(answer.find("\"key\":\"btn_login_ok\""), std::string::npos) << answer;
  EXPECT_NE(answer.find("\"login_password\":\"secret\""), std::string::npos) << answer;
  ASSERT_TRUE(UiDriver::topAlert());
  EXPECT_EQ(UiDriver::topAlert()->title(), "Login answer");
  freeSampleTextures(app);
}

}  // namespace
