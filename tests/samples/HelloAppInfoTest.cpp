// The sample reads its design size from the application-information service
// and writes its own lines through the service's default file logger.
#include <gtest/gtest.h>

#include <string>

#include "framework/head/AppInformation.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

TEST(HelloSample, LogsTheDesignSizeThroughTheDefaultFileLogger) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(31);
  AppInformation::getInstance()->setEnableLogFastFlush(true);
  AppInformation::getInstance()->getFileLogger("default")->emit(4, "(end)");
  const std::string text = testsupport::readFile((app.writable() / "vesk.default.log").string());
  EXPECT_NE(text.find("[INFO]hello: design size 320 x 480, run mode "), std::string::npos) << text;
  EXPECT_NE(text.find("[INFO]hello: frame 30 of the 320 x 480 design\n"), std::string::npos) << text;
}
