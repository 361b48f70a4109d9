// The sample's bridge services end to end: the package facts on screen, and
// a button that shares a link whose outcome event comes back to the scripts.
#include <gtest/gtest.h>

#include "hostkit/services/ChatAppClient.h"
#include "hostkit/ui/input/UiDriver.h"
#include "sdk_bridge/TessaryPlatformInterface.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

using testsupport::LaunchFixture;

TEST(HelloSampleShare, ShowsThePackageInfoAndTheShareOutcome) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  // The chat client is one shared object for the whole process, so the installed flag is set
  // before the launch and reset in the last line.
  hostkit::ChatAppClient::shared().setAppInstalled(true);
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::NativeDialogsAndSharing);
  while (hostkit::UiDriver::topAlert()) hostkit::UiDriver::pressAlertButton(0);
  // Read before the share, because the same label later carries the outcome.
  const std::string info = app.text("packageInfoLabel:getString()");
  EXPECT_NE(info.find("\"package_name\":\"com.vortlane.vesk\""), std::string::npos) << info;

  testsupport::tour::tap(testsupport::tour::kShareLink);
  app.stepFrames(1);
  // The script gets only this interim answer from the tap; the result comes with the URL handed
  // over below.
  EXPECT_EQ(app.text("shareAnswer"), "ASYNC");
  const auto& sent = hostkit::ChatAppClient::shared().sentRequests();
  // Asserted rather than expected, so that `sent[0]` is not read from an empty list.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "https://www.vortlane.com/hello");

  // Plays the chat app's return to the game: `errCode=0` in the URL becomes the OK event checked
  // below.
  TessaryPlatformInterface::defultPlatformInterface()->handleOpenURL("wx3a5c7e9b1d2f4a6c://send?errCode=0",
                                                                     "com.tencent.xin");
  app.stepFrames(1);
  // Lua counts from 1, so with a length of 1 `shareEvents[1]` is the sole event.
  EXPECT_EQ(app.number("#shareEvents"), 1);
  EXPECT_EQ(app.text("shareEvents[1]"), "EVT_WEIXIN_SHARE_OK url");
  EXPECT_EQ(app.text("packageInfoLabel:getString()"), "share: url ok");
  freeSampleTextures(app);
  hostkit::ChatAppClient::shared().resetForTests();
}

}  // namespace
