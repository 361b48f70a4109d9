// The application object, the frame driver, CCLog, CCMessageBox and CCTime.
#include <gtest/gtest.h>

#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCApplication.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCTime.h"
#include "crane2d/platform/ios/CCDirectorCaller.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/DisplayLink.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "tests/support/hostkit/KitFrame.h"

using namespace crane2d;

namespace testsupport {
namespace {

// Records the launch steps run() calls and answers each with a result fixed by the test, so
// `calls` shows both their order and where the sequence stopped.
class TestApplication : public CCApplication {
 public:
  TestApplication(bool init, bool launch) : init_(init), launch_(launch) {}
  bool initInstance() override {
    calls += "init;";
    return init_;
  }
  bool applicationDidFinishLaunching() override {
    calls += "launch;";
    return launch_;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  std::string calls;

 private:
  bool init_, launch_;
};

// The frame driver, the platform application and the preferred languages are shared by the whole
// process, so TearDown puts them back after each test. Tests that leave a display link running,
// such as the animation interval one, rely on destroy() here.
class ApplicationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CCDirectorCaller::destroy();
    hostkit::Application::shared().resetForTests();
    hostkit::setPreferredLanguages({"en"});
  }
};

TEST_F(ApplicationTest, RunStartsTheFrameDriverOnlyWhenBothLaunchStepsSucceed) {
  // The third row stops after "init;" because a failed initInstance() must keep
  // applicationDidFinishLaunching() from being called at all. run() returns 0 in all three rows,
  // so only the display link count tells whether frames were started.
  const struct {
    bool init, launch;
    const char* calls;
    bool started;
  } cases[] = {{true, true, "init;launch;", true},
               {true, false, "init;launch;", false},
               {false, true, "init;", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    // The first row leaves a running link behind; without this it would be counted in the next
    // row, which expects 0.
    CCDirectorCaller::destroy();
    TestApplication app(c.init, c.launch);
    // Constructing the object is enough to register it as the shared application; no separate call
    // is made.
    EXPECT_EQ(&CCApplication::sharedApplication(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.calls, c.calls);
    EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), c.started ? 1u : 0u);
  }
}

TEST_F(ApplicationTest, SharedApplicationFallsBackToAStandInOnceUnregistered) {
  { TestApplication app(true, true); }
  CCApplication& standIn = CCApplication::sharedApplication();
  EXPECT_EQ(standIn.run(), 0);
  EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 0u);
  EXPECT_EQ(standIn.setOrientation(CCApplication::kOrientationPortrait), CCApplication::kOrientationPortrait);
}

// The expected interval is the number of 1/60 s refreshes that fit into the requested time: 0.25 s
// gives 0.25 * 60 = 15, so one frame is drawn on every fifteenth refresh.
TEST_F(ApplicationTest, AnimationIntervalGivesRefreshesPerFrame) {
  const struct {
    double seconds;
    int interval;
  } cases[] = {{1.0 / 60, 1}, {1.0 / 30, 2}, {0.25, 15}, {1.0, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    CCApplication::sharedApplication().setAnimationInterval(c.seconds);
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(caller->interval(), c.interval);
    ASSERT_NE(caller->displayLink(), nullptr);
    EXPECT_EQ(caller->displayLink()->frameInterval(), c.interval);
    // The rows run without a destroy() between them, so this also checks that changing the
    // interval of a running driver does not add a second link to the run loop.
    EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 1u);
  }
}

TEST_F(ApplicationTest, StartMainLoopTwiceLeavesOneActiveLink) {
  CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
  caller->startMainLoop();
  // Kept only to compare addresses after the restart. It must not be dereferenced then, since the
  // second startMainLoop() replaces the link.
  hostkit::DisplayLink* first = caller->displayLink();
  caller->startMainLoop();
  EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 1u);
  EXPECT_NE(caller->displayLink(), first);
  EXPECT_TRUE(caller->displayLink()->isValid());
  CCDirectorCaller::destroy();
  EXPECT_EQ(hostkit::RunLoop::main().displayLinkCount(), 0u);
}

TEST_F(ApplicationTest, CurrentLanguageFromFirstPreferredLocale) {
  // Only the language part before '-' or '_' decides, so "zh-Hans" and "zh_TW" are both Chinese.
  // Later entries are ignored: {"ru", "zh"} gives Russian. A language without a match such as
  // "pt", an empty list and an empty string all end up as English.
  const struct {
    std::vector<std::string> preferred;
    ccLanguageType language;
  } cases[] = {{{"zh-Hans"}, kLanguageChinese}, {{"zh_TW"}, kLanguageChinese}, {{"pt"}, kLanguageEnglish},
               {{"en-GB"}, kLanguageEnglish},   {{"fr"}, kLanguageFrench},    {{"it-IT"}, kLanguageItalian},
               {{"de-CH"}, kLanguageGerman},    {{"es"}, kLanguageSpanish},   {{"ru", "zh"}, kLanguageRussian},
               {{}, kLanguageEnglish},          {{""}, kLanguageEnglish}};
  for (const auto& c : cases) {
    hostkit::setPreferredLanguages(c.preferred);
    EXPECT_EQ(CCApplication::getCurrentLanguage(), c.language) << (c.preferred.empty() ? "(none)" : c.preferred[0]);
  }
}

TEST_F(ApplicationTest, SetOrientationMapsToTheStatusBarAndReturnsItsArgument) {
  using IO = hostkit::InterfaceOrientation;
  // The numbers are passed as plain ints so that values outside the four orientations can be
  // tried: 7 and -1 turn the status bar to portrait, yet the call still returns 7 and -1
  // unchanged.
  const struct {
    int orientation;
    IO statusBar;
  } cases[] = {{0, IO::Portrait}, {1, IO::PortraitUpsideDown}, {2, IO::LandscapeRight},
               {3, IO::LandscapeLeft}, {7, IO::Portrait},    {-1, IO::Portrait}};
  hostkit::Application& platform = hostkit::Application::shared();
  for (const auto& c : cases) {
    // Puts the bar into an orientation other than the expected one, so that a call which did
    // nothing would fail. LandscapeLeft serves for all rows but the one that expects it, which
    // starts from Portrait.
    platform.setStatusBarOrientation(IO::LandscapeLeft);
    if (c.statusBar == IO::LandscapeLeft) platform.setStatusBarOrientation(IO::Portrait);
    const auto given = static_cast<CCApplication::Orientation>(c.orientation);
    EXPECT_EQ(CCApplication::sharedApplication().setOrientation(given), given);
    EXPECT_EQ(platform.statusBarOrientation(), c.statusBar) << c.orientation;
  }
  // This call makes sure the bar is at LandscapeRight before the change counter is read; the
  // identical call after it must then leave the counter where it was.
  CCApplication::sharedApplication().setOrientation(CCApplication::kOrientationLandscapeRight);
  const int changes = platform.statusBarOrientationChanges();
  CCApplication::sharedApplication().setOrientation(CCApplication::kOrientationLandscapeRight);
  EXPECT_EQ(platform.statusBarOrientationChanges(), changes) << "already there: left alone";
}

TEST_F(ApplicationTest, StatusBarFrameFillsTheRect) {
  // Starts with values that differ from the expected ones, so a field left unwritten shows up in
  // the checks.
  CCRect rect(1, 2, 3, 4);
  CCApplication::sharedApplication().statusBarFrame(&rect);
  const hostkit::Rect expected = hostkit::Application::shared().statusBarFrame();
  EXPECT_EQ(rect.size.width, expected.width);
  EXPECT_EQ(rect.size.height, 20);
  EXPECT_EQ(rect.origin.x, 0);
  // A null rect has to be tolerated; the test passes here simply by not crashing.
  CCApplication::sharedApplication().statusBarFrame(nullptr);
}

TEST(CCLogTest, PrefixTextAndNewline) {
  testing::internal::CaptureStdout();
  // The percent signs in the arguments must come out untouched. If the finished text were used as
  // a format a second time, the "%s%n%d" of the next call would read arguments that do not exist,
  // and %n would even write through one.
  CCLog("frame %d of %s", 3, "100%");
  CCLog("%s", "%s%n%d");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Crane2d: frame 3 of 100%\nCrane2d: %s%n%d\n");
}

TEST(CCLogTest, LongTextIsCutAtTheBuffer) {
  // The limit includes the terminating zero, so kMaxLogLength - 1 characters fit whole,
  // kMaxLogLength loses one, and 200000 is cut to the same length. The prefix and the newline do
  // not count towards it and survive the cut.
  const struct {
    size_t length;
    size_t printed;
  } cases[] = {{kMaxLogLength - 1, kMaxLogLength - 1}, {kMaxLogLength, kMaxLogLength - 1}, {200000, kMaxLogLength - 1}};
  for (const auto& c : cases) {
    const std::string text(c.length, 'a');
    testing::internal::CaptureStdout();
    CCLog("%s", text.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Crane2d: " + std::string(c.printed, 'a') + "\n") << c.length;
  }
}

TEST(CCMessageBoxTest, ShowsAnAlertWithOneOkButton) {
  hostkit::SystemLogCapture quiet;
  CCMessageBox("requireFile file(x) failed!", "Notification");
  CCMessageBox("no title", nullptr);
  CCMessageBox(nullptr, nullptr);
  const auto& alerts = hostkit::presentedAlerts();
  // Stops the test on a wrong count, because the checks below index the first three entries.
  ASSERT_EQ(alerts.size(), 3u);
  EXPECT_EQ(alerts[0].title, "Notification");
  EXPECT_EQ(alerts[0].message, "requireFile file(x) failed!");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  // A null title or message stays absent in the record instead of becoming an empty string.
  EXPECT_FALSE(alerts[1].title.has_value());
  EXPECT_EQ(alerts[1].message, "no title");
  EXPECT_FALSE(alerts[2].message.has_value());
}

// 64 MB as title and message: the alert shows and draws in a frame with
// what fits the screen; the log line tells the length instead of the text.
TEST(CCMessageBoxTest, AHugeTextShowsWhatFitsTheScreenAtOnce) {
  hostkit::SystemLogCapture quiet;
  KitFrame screen{320, 480};
  ASSERT_TRUE(screen.ready());
  // 64 << 20 is 67108864 characters, the number looked for in the log line below.
  const std::string big(64u << 20, 'a');
  CCMessageBox(big.c_str(), big.c_str());
  screen.present();
  const auto shown = hostkit::AlertView::shownAlerts();
  ASSERT_FALSE(shown.empty());
  const hostkit::Rect panel = shown.back()->frame();
  // The panel has to lie within the 480 points of screen height, and the message area must still
  // have some height, so dropping the text altogether would not pass.
  EXPECT_GE(panel.y, 0);
  EXPECT_LE(panel.y + panel.height, 480);
  EXPECT_GT(shown.back()->layout().message.height, 0);
  EXPECT_TRUE(quiet.contains("(67108864 bytes)"));
  // Closes the alert and empties the record, so that neither is carried into a later test.
  shown.back()->dismiss(0);
  hostkit::clearPresentedAlerts();
}

TEST(CCTimeTest, ReadsTheSteppedClock) {
  hostkit::Clock& clock = hostkit::Clock::shared();
  clock.setMode(hostkit::Clock::Mode::Stepped);
  cc_timeval a{}, b{};
  EXPECT_EQ(CCTime::gettimeofdayCrane2d(&a, nullptr), 0);
  clock.stepRefreshes(1);
  CCTime::gettimeofdayCrane2d(&b, nullptr);
  // Seconds and microseconds are combined because a second boundary may fall between the two
  // readings. 1/60 s is 16666.67 microseconds, rounded to 16667.
  EXPECT_EQ((b.tv_sec - a.tv_sec) * 1000000 + (b.tv_usec - a.tv_usec), 16667);
  // With the first step this makes 60 refreshes, which must be exactly one second. A clock that
  // added up rounded steps would be at 60 * 16667 = 1000020 microseconds and fail on tv_usec.
  clock.stepRefreshes(59);
  CCTime::gettimeofdayCrane2d(&b, nullptr);
  EXPECT_EQ(b.tv_sec - a.tv_sec, 1);
  EXPECT_EQ(b.tv_usec, a.tv_usec);
  EXPECT_EQ(CCTime::gettimeofdayCrane2d(nullptr, nullptr), 0);
  // The clock is shared, so later tests would otherwise find time standing still.
  clock.setMode(hostkit::Clock::Mode::RealTime);
}

}  // namespace
}  // namespace testsupport
