// Device presets, status bar, preferred languages, system log and alerts.
#include <gtest/gtest.h>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/alerts/AlertRecord.h"

using namespace hostkit;

namespace testsupport {
namespace {

// Device, application and language list are shared by the whole process, so every test hands them
// back in their default state.
class PlatformFactsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Device::shared().usePreset(Device::kDefaultClass);
    Application::shared().resetForTests();
    setPreferredLanguages({"en"});
  }
};

TEST_F(PlatformFactsTest, DevicePresetsDescribeEachClass) {
  const struct {
    const char* name;
    double width, height, scale;
    InterfaceIdiom idiom;
    const char* model;
  } cases[] = {
      {"iphone", 320, 480, 1, InterfaceIdiom::Phone, "iPhone"},
      {"iphone-retina", 320, 480, 2, InterfaceIdiom::Phone, "iPhone"},
      {"iphone-tall", 320, 568, 2, InterfaceIdiom::Phone, "iPhone"},
      {"iphone-x", 375, 812, 3, InterfaceIdiom::Phone, "iPhone"},
      {"ipad", 768, 1024, 1, InterfaceIdiom::Pad, "iPad"},
      {"ipad-retina", 768, 1024, 2, InterfaceIdiom::Pad, "iPad"},
  };
  // The sizes must match, so a preset added without a row in this table fails here.
  ASSERT_EQ(Device::presetNames().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Device::shared().usePreset(c.name));
    const DeviceFacts& facts = Device::shared().facts();
    EXPECT_EQ(facts.deviceClass, c.name);
    EXPECT_EQ(facts.screenWidth, c.width);
    EXPECT_EQ(facts.screenHeight, c.height);
    EXPECT_EQ(facts.screenScale, c.scale);
    EXPECT_EQ(facts.idiom, c.idiom);
    EXPECT_EQ(Device::shared().isPad(), c.idiom == InterfaceIdiom::Pad);
    EXPECT_EQ(facts.model, c.model);
  }
  // The loop leaves its last preset, ipad-retina, selected, and this machine name belongs to it.
  EXPECT_EQ(Device::shared().facts().machine, "iPad3,4");
  ASSERT_TRUE(Device::shared().usePreset("iphone-x"));
  EXPECT_EQ(Device::shared().facts().machine, "iPhone10,3");
  EXPECT_GT(Device::shared().facts().safeAreaBottom, 0);
}

TEST_F(PlatformFactsTest, UnknownPresetChangesNothingAndFactsAreSettable) {
  // Holds because the fixture restores the default class after each test.
  EXPECT_EQ(Device::shared().facts().deviceClass, Device::kDefaultClass);
  EXPECT_FALSE(Device::shared().usePreset("nokia"));
  EXPECT_FALSE(Device::shared().usePreset(""));
  EXPECT_EQ(Device::shared().facts().deviceClass, Device::kDefaultClass);
  // Takes a copy, so the edit below has no effect on the device until setFacts hands it back.
  DeviceFacts facts = Device::shared().facts();
  facts.screenScale = 3;
  Device::shared().setFacts(facts);
  EXPECT_EQ(Device::shared().facts().screenScale, 3);
}

TEST_F(PlatformFactsTest, StatusBarFrameFollowsOrientationAndHiding) {
  Device::shared().usePreset("iphone");
  Application& app = Application::shared();
  // The frames stay in portrait coordinates of the 320 x 480 screen whatever the orientation.
  // Upside down, the 20-point bar starts at 480 - 20 = 460; in LandscapeLeft it is a column
  // starting at 320 - 20 = 300.
  const struct {
    InterfaceOrientation orientation;
    double x, y, w, h;
  } cases[] = {{InterfaceOrientation::Portrait, 0, 0, 320, 20},
               {InterfaceOrientation::PortraitUpsideDown, 0, 460, 320, 20},
               {InterfaceOrientation::LandscapeRight, 0, 0, 20, 480},
               {InterfaceOrientation::LandscapeLeft, 300, 0, 20, 480}};
  for (const auto& c : cases) {
    app.setStatusBarOrientation(c.orientation);
    const Rect frame = app.statusBarFrame();
    EXPECT_EQ(frame.x, c.x);
    EXPECT_EQ(frame.y, c.y);
    EXPECT_EQ(frame.width, c.w);
    EXPECT_EQ(frame.height, c.h);
  }
  // Each of the four calls counts, including the one that sets Portrait, which is also what a
  // reset gives.
  EXPECT_EQ(app.statusBarOrientationChanges(), 4);
  app.setStatusBarHidden(true);
  // A hidden bar reports an empty frame, so layout code that subtracts its size gets the full
  // screen.
  EXPECT_EQ(app.statusBarFrame().width, 0);
  EXPECT_EQ(app.statusBarFrame().height, 0);
  app.setIconBadgeNumber(3);
  EXPECT_EQ(app.iconBadgeNumber(), 3);
  app.resetForTests();
  EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::Portrait);
  EXPECT_EQ(app.iconBadgeNumber(), 0);
}

TEST_F(PlatformFactsTest, LocaleLanguageCodes) {
  const struct {
    const char* identifier;
    const char* code;
  } cases[] = {{"zh-Hans", "zh"}, {"zh-Hans-CN", "zh"}, {"en_US", "en"}, {"pt", "pt"},
               {"sr@latin", "sr"}, {"", ""},           {"-x", ""}};
  // The code is whatever precedes the first "-", "_" or "@", so "zh-Hans-CN" gives "zh" and "-x",
  // with nothing in front, gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(localeLanguageCode(c.identifier), c.code) << c.identifier;
  EXPECT_EQ(preferredLanguages(), std::vector<std::string>{"en"});
  setPreferredLanguages({"fr-FR", "en"});
  EXPECT_EQ(preferredLanguages().front(), "fr-FR");
}

TEST(SystemLogTest, CaptureCollectsWholeLinesAndDataIsNeverAFormat) {
  SystemLogCapture capture;
  // Used as a format, this text would read a missing argument and write through another. Passed as
  // an argument, it must come out unchanged.
  const char* data = "100%s %n";
  systemLog("value %d: %s", 7, data);
  systemLogLine("plain");
  // Each call yields one entry without a line ending.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"value 7: 100%s %n", "plain"}));
  EXPECT_TRUE(capture.contains("value 7"));
  EXPECT_FALSE(capture.contains("absent"));
}

TEST(AlertRecordTest, AlertsAreRecordedWithMissingPartsDistinct) {
  SystemLogCapture quiet;
  AlertRecord alert;
  alert.message = "hello";
  alert.buttons = {"OK"};
  presentAlert(alert);
  ASSERT_EQ(presentedAlerts().size(), 1u);
  // The title was never set, and it must be recorded as absent and not as an empty string.
  EXPECT_FALSE(presentedAlerts()[0].title.has_value());
  EXPECT_EQ(presentedAlerts()[0].message, "hello");
  // The record is shared and keeps growing, so it is emptied here; a later test that counts alerts
  // would otherwise find this one.
  clearPresentedAlerts();
  EXPECT_TRUE(presentedAlerts().empty());
}

}  // namespace
}  // namespace testsupport
