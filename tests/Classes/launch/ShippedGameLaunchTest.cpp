// A shipped game's launch (run mode 3) on tests/fixtures/shipped_game: the
// first script, the module it requires and the picture it shows are found
// through the resource library, the scripts enciphered and compressed under
// the key of the build settings.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "crane2d/CCDirector.h"
#include "framework/head/AppInformation.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "tests/support/hostkit/ColourNear.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

const char kShippedGame[] = SHELL_SOURCE_DIR "/tests/fixtures/shipped_game";
// Where the library puts the first script and the picture (make_fixture.py).
const char kFirstScript[] = "release/s/7f/1d0c4e.bin";
const char kPicture[] = "release/a/5e/mark-5e21.png";

using Rgb = std::array<int, 3>;
// The picture's halves, as make_fixture.py paints them, and the empty screen.
const Rgb kLeft{230, 120, 30};
const Rgb kRight{30, 90, 210};
const Rgb kBlack{0, 0, 0};

::testing::AssertionResult shows(const hostkit::Frame& frame, int x, int y, const Rgb& expected) {
  const std::array<uint8_t, 4> p = frame.pixel(x, y);
  return testsupport::colourNear({p[0], p[1], p[2]}, expected, 2) << " at (" << x << ", " << y << ")";
}

void expectTheShippedMode(const AppInformation* info) {
  EXPECT_EQ(info->mode, 3);
  EXPECT_EQ(info->currentVersion, "24245");
  EXPECT_TRUE(info->search_file_from_reslib);
  EXPECT_TRUE(info->enable_custom_lua_loader);
  EXPECT_FALSE(info->enable_lua_error_alert);
}

TEST(ShippedGameLaunch, RunsTheEncipheredFirstScriptItsModuleAndItsPictureThroughTheLibrary) {
  LaunchFixture app("iphone-retina", kShippedGame);
  app.launch();
  expectTheShippedMode(AppInformation::getInstance());

  EXPECT_EQ(app.text("shipped.greeting"), "hello from an enciphered module");
  EXPECT_EQ(app.text("tostring(package.loaded['game.Greeting'] ~= nil)"), "true");
  EXPECT_EQ(app.text("shipped.picturePath"), std::string(kShippedGame) + "/" + kPicture);

  // The picture, centred: its left half left of the middle, its right half
  // right of it, black around it.
  app.stepFrames(1);
  const hostkit::Frame& frame = hostkit::CaptureSink::shared().lastFrame();
  ASSERT_FALSE(frame.empty());
  const int x = frame.width / 2, y = frame.height / 2;
  EXPECT_TRUE(shows(frame, x - 8, y, kLeft));
  EXPECT_TRUE(shows(frame, x + 8, y, kRight));
  EXPECT_TRUE(shows(frame, x - 80, y, kBlack));
  EXPECT_TRUE(shows(frame, x, y + 80, kBlack));

  EXPECT_TRUE(hostkit::presentedAlerts().empty()) << hostkit::presentedAlerts().front().message.value_or("");
}

// A first script that does not decipher or inflate is a script error, told
// as a shipped game tells one (the error report, no alert), and the launch
// goes on without a scene.
TEST(ShippedGameLaunch, AFirstScriptThatDoesNotDecipherIsAnErrorAndTheLaunchGoesOn) {
  const struct {
    const char* damage;
    const char* reason;
    void (*apply)(std::string& bytes);
  } cases[] = {
      {"a byte of its first block changed", "cannot inflate", [](std::string& bytes) { bytes[16] ^= 0x5a; }},
      {"cut short of a whole block", "cannot decipher", [](std::string& bytes) { bytes.resize(bytes.size() - 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    testsupport::ScratchFolder game("shipped-game");
    std::filesystem::copy(kShippedGame, game.path(), std::filesystem::copy_options::recursive);
    std::string stored = testsupport::readFile(game.path(kFirstScript));
    ASSERT_GT(stored.size(), 32u);
    c.apply(stored);
    game.write(kFirstScript, stored);

    hostkit::clearPresentedAlerts();
    LaunchFixture app("iphone-retina", game.path());
    app.launch();
    expectTheShippedMode(AppInformation::getInstance());
    EXPECT_EQ(app.text("tostring(shipped)"), "nil");
    EXPECT_EQ(app.text("tostring(package.loaded['bootstrap.GameUpdater'])"), "nil")
        << "a file that does not decipher is no empty module";
    const std::string error = app.text("select(2, pcall(require, 'bootstrap.GameUpdater'))");
    EXPECT_EQ(error.rfind("error loading module bootstrap.GameUpdater from file " + game.path(kFirstScript), 0), 0u)
        << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(hostkit::presentedAlerts().empty()) << hostkit::presentedAlerts().front().message.value_or("");

    app.stepFrames(2);
    EXPECT_EQ(crane2d::CCDirector::sharedDirector()->getRunningScene(), nullptr);
    const hostkit::Frame& frame = hostkit::CaptureSink::shared().lastFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(shows(frame, frame.width / 2, frame.height / 2, kBlack));
  }
}

}  // namespace
