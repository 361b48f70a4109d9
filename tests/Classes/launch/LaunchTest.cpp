// The launch on the fixture resource folder, once per device class.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/BuildSettings.h"

#include "crane2d/CCDirector.h"
#include "framework/head/AppInformation.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/services/PushClient.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "sdk_bridge/BaseTessary.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

using crane2d::CCDirector;

namespace {

// One row per simulated device: deviceClass selects the device the fixture starts, and the other
// fields are what the launch must produce on it. contentScale and retina are separate columns
// because they do not follow each other: the low-resolution rows still expect a scale of 2 with
// retina off.
struct DeviceCase {
  const char* deviceClass;
  const char* deviceType;
  float contentScale;
  bool retina;
  float designWidth, designHeight, designScale;
  float winWidth;  // the GL view takes the window's width on phones
};

// Design size and window size can differ: iphone-x keeps a 320-wide design while its window is 375
// wide. Tablets keep the 320 x 480 design and scale it by height, 1024 / 480 = about 2.13.
const DeviceCase kDevices[] = {
    {"iphone", "IPHONE_LOW", 2, false, 320, 480, 1, 320},
    {"iphone-retina", "IPHONE_RETINA", 2, true, 320, 480, 1, 320},
    {"iphone-tall", "IPHONE_RETINA", 2, true, 320, 568, 1, 320},
    {"iphone-x", "IPHONE_X", 2, true, 320, 568, 1, 375},
    {"ipad", "IPAD_LOW", 2, false, 320, 480, 1024.0f / 480.0f, 320},
    {"ipad-retina", "IPAD_RETINA", 2, true, 320, 480, 1024.0f / 480.0f, 320},
};

class LaunchTest : public ::testing::TestWithParam<DeviceCase> {};

// Launches once per row and then only reads state back, apart from the single frame stepped at the
// end. The values come from the settings, the director, the script and the host services, so one
// failing group points at one part of the launch.
TEST_P(LaunchTest, WritesSettingsSetsUpTheDirectorAndRunsTheFirstScript) {
  const DeviceCase& device = GetParam();
  LaunchFixture app(device.deviceClass);
  app.launch();
  AppInformation* info = AppInformation::getInstance();

  EXPECT_EQ(info->getValue("ios_device_type"), device.deviceType);
  EXPECT_FLOAT_EQ(info->originScreenWidth, device.designWidth);
  EXPECT_FLOAT_EQ(info->originScreenHeight, device.designHeight);
  EXPECT_FLOAT_EQ(info->originScaleX, device.designScale);
  EXPECT_FLOAT_EQ(info->originScaleY, device.designScale);

  CCDirector* director = CCDirector::sharedDirector();
  EXPECT_FLOAT_EQ(director->getContentScaleFactor(), device.contentScale);
  EXPECT_EQ(director->isRetinaDisplay(), device.retina);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director->isDisplayFPS());
  EXPECT_EQ(director->getProjection(), crane2d::kCCDirectorProjection2D);
  EXPECT_EQ(director->getDeviceOrientation(), crane2d::CCDeviceOrientationPortrait);

  // Named build fields and the values map, from defaults and the settings file.
  EXPECT_TRUE(info->use_hd_resource);
  EXPECT_EQ(info->app_platform, "ios37");
  EXPECT_EQ(info->app_channel_name, "build_ipa_quorla_ios37");
  EXPECT_EQ(info->app_build_id, "build_apk_test");
  EXPECT_EQ(info->app_game_id, "25");
  EXPECT_EQ(info->os_platform, "ios");
  EXPECT_EQ(info->getValue("APP_VERSION_TEXT"), "4.4");
  EXPECT_EQ(info->getValue("vl-agent"), "pmx-client24245");
  EXPECT_EQ(info->getValue("LUA_INTERFACE_VERSION"), "5");
  EXPECT_EQ(info->getValue("reportDevice"), "true");
  EXPECT_EQ(info->getValue("tapjoy_app_id"), "00000000-0000-4000-8000-000000000001");
  EXPECT_EQ(info->getValue("tapjoy_app_key"), "FixtureKey0123456789");
  // rfind with position 0 is a prefix test, so whatever follows the version in the string is free
  // to vary.
  EXPECT_EQ(info->strGL_VERSION.rfind("OpenGL ES-CM 1.1", 0), 0u) << info->strGL_VERSION;
  EXPECT_FALSE(info->strGL_RENDERER.empty());
  EXPECT_EQ(info->mode, 1) << "a development build's settings version is \"dev\"";

  // The first script ran and saw the director as set up.
  EXPECT_FLOAT_EQ(app.number("launched.scale"), device.contentScale);
  // The script recorded this while the launch was running, which shows that the window size was
  // already set before the first script started.
  EXPECT_EQ(app.number("launched.winWidth"), device.winWidth);

  // The controller's own part of the launch.
  EXPECT_TRUE(hostkit::PushClient::shared().isSetUp());
  EXPECT_TRUE(BaseTessary::sharedBaseTessary()->hasComponent("account"));
  EXPECT_EQ(hostkit::Notifications::shared().userSettingsTypes(), 4);
  EXPECT_EQ(hostkit::Notifications::shared().remoteNotificationTypes(), 7);
  EXPECT_TRUE(hostkit::Application::shared().isStatusBarHidden());
  EXPECT_EQ(AppController::sharedInstance(), &app.controller());

  // The first frame shown already has the surface's full size and scale. A
  // phone's surface is its screen; a tablet shows it stretched over its
  // frame, so what is captured is the screen, at the screen's pixels.
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  // The count is taken just before stepping because the launch may already have captured frames;
  // one step must add exactly one.
  const int framesBefore = sink.frameCount();
  app.stepFrames(1);
  EXPECT_EQ(sink.frameCount(), framesBefore + 1);
  const crane2d::CCSize pixels = director->getWinSizeInPixels();
  // The surface is measured in pixels, so iphone-x gives 375 * 2 = 750.
  EXPECT_FLOAT_EQ(pixels.width, device.winWidth * device.contentScale);
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const bool tablet = hostkit::Device::shared().isPad();
  // On a tablet the director's surface is 320 * 2 = 640 pixels wide, which is not the size of the
  // capture, so the expected size comes from the device's screen facts instead.
  EXPECT_EQ(sink.lastFrame().width, static_cast<int>(tablet ? facts.screenWidth * facts.screenScale : pixels.width));
  EXPECT_EQ(sink.lastFrame().height, static_cast<int>(tablet ? facts.screenHeight * facts.screenScale : pixels.height));
}

// Test names may hold only letters, digits and underscores, so the dashes are replaced:
// iphone-retina becomes iphone_retina.
INSTANTIATE_TEST_SUITE_P(Devices, LaunchTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           std::string name = info.param.deviceClass;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(LaunchFailure, AFailedApplicationServiceIsToldAndTheLaunchGoesOn) {
  LaunchFixture app("iphone-retina");
  // A regular file where the writable folder should be: no settings database.
  std::filesystem::path blocker = app.writable() / "not-a-folder";
  { std::ofstream(blocker) << "x"; }
  // The path was built from the old writable folder, and the replacement has to happen before
  // launch, which is when the settings database is opened.
  app.writable() = blocker;
  app.launch();
  // The Lua expression gives 1 only if the script set its global; otherwise it gives nil or false
  // and the comparison fails.
  EXPECT_EQ(app.number("launched and 1"), 1) << "the first script ran";
  bool told = false;
  // Other alerts may be presented as well, so the whole list is searched. The message is optional
  // and is tested before it is dereferenced.
  for (const hostkit::AlertRecord& alert : hostkit::presentedAlerts()) {
    if (alert.message && *alert.message == "Can't open setting database!") told = true;
  }
  EXPECT_TRUE(told);
}

// Both builds use the same resources except for one settings value, so the differences in mode,
// script and search path come from that value alone.
TEST(LaunchRunModes, OnlyADevelopmentBuildFindsAPlainScriptInTheResourceFolder) {
  // A release build: the settings version is no "dev", and the resource
  // library (empty) has no enciphered first script.
  testsupport::ScratchFolder release("launch-release");
  // The fixture folder is copied because the settings file is rewritten below, and the other tests
  // read the original.
  std::filesystem::copy(SHELL_SOURCE_DIR "/tests/fixtures/launch", release.path(),
                        std::filesystem::copy_options::recursive);
  std::string settings = testsupport::readFile(release.path("build_settings.json"));
  const std::string dev = "\"packaged_app_version\": \"dev\"";
  // Stops here if the fixture's wording has changed, since replace would throw when given npos as
  // its position.
  ASSERT_NE(settings.find(dev), std::string::npos);
  settings.replace(settings.find(dev), dev.size(), "\"packaged_app_version\": \"24245\"");
  release.write("build_settings.json", settings);

  const struct {
    const char* build;
    std::string resources;
    int mode;
    bool firstScriptRuns;
  } builds[] = {
      {"development", SHELL_SOURCE_DIR "/tests/fixtures/launch", 1, true},
      {"release", release.path(), 3, false},
  };
  // Each pass builds its own fixture, so the Lua globals of the development launch cannot make the
  // release launch look as if its script had run.
  for (const auto& build : builds) {
    SCOPED_TRACE(build.build);
    LaunchFixture app("iphone-retina", build.resources);
    app.launch();
    EXPECT_EQ(AppInformation::getInstance()->mode, build.mode);
    EXPECT_EQ(app.text("tostring(launched ~= nil)"), build.firstScriptRuns ? "true" : "false");
    // The final true makes find compare plain text; without it, the dots, dashes and question mark
    // in the path would be read as Lua pattern characters.
    EXPECT_EQ(
        app.text("tostring(package.path:find(" + std::string("'") + build.resources + "/?.lua', 1, true) ~= nil)"),
        build.firstScriptRuns ? "true" : "false");
  }
}

// The bad files cover a root that is not an object, a value of the wrong type, text that is not
// JSON and a word table that is refused. Each must return false, fill in the error and leave the
// default platform in place.
TEST(BuildSettingsFile, BadFilesAreReportedAndDefaultsStay) {
  struct Case {
    const char* text;
    bool ok;
    const char* platform;
  };
  const Case cases[] = {
      {"{\"app_platform\": \"ios99\"}", true, "ios99"},
      {"[1, 2]", false, "ios37"},
      {"{\"app_platform\": 5}", false, "ios37"},
      {"not json", false, "ios37"},
      {"{\"key_word_table\": \"0x1 0x2\"}", false, "ios37"},
  };
  std::filesystem::path file = std::filesystem::temp_directory_path() / "launch-build-settings.json";
  for (const Case& c : cases) {
    { std::ofstream(file) << c.text; }
    // A new object for each case, so a value read from an earlier file cannot pass for a default.
    BuildSettings settings;
    std::string error;
    EXPECT_EQ(loadBuildSettings(file.string(), settings, error), c.ok) << c.text;
    EXPECT_EQ(settings.app_platform, c.platform) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
    EXPECT_TRUE(settings.tapjoy_app_key.empty()) << "no ad-network key is built in";
    EXPECT_TRUE(settings.key_word_table.empty()) << c.text << ": the built-in word table stays";
  }
  std::filesystem::remove(file);
  BuildSettings settings;
  std::string error;
  // An absent file counts as success and leaves the defaults, unlike a file that exists but cannot
  // be used.
  EXPECT_TRUE(loadBuildSettings("/nonexistent/build_settings.json", settings, error));
  EXPECT_EQ(settings.network_interface, "") << "the first interface up by default";
  { std::ofstream(file) << R"({"network_interface": "eth7"})"; }
  // Loads into the same object as the absent file did, so the change from empty to eth7 can only
  // come from this file.
  EXPECT_TRUE(loadBuildSettings(file.string(), settings, error));
  EXPECT_EQ(settings.network_interface, "eth7");
  std::filesystem::remove(file);
}

}  // namespace
