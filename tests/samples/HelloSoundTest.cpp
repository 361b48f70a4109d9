// The sample game's sound end to end: the music loop plays while its scene
// is open and every tap plays an effect; the stop says whether a sound
// device hears them (a loopback device, which a test could read) or the
// machine has none (OpenAL's null output, as on a machine without sound).
#include <gtest/gtest.h>

#include <string>

#include "CraneSound/SimpleAudioEngine.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/media/AudioOutput.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/hostkit/ScopedEnv.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

constexpr double kSoundRejected = 0xFEEDBAB;
constexpr double kSoundNoSource = 0xFEEDFAC;

struct Output {
  bool device;  // a loopback device, else the null output
  std::string music;
  std::string effectNote;  // after the effect's name
};

class HelloSound : public ::testing::TestWithParam<Output> {
 protected:
  void SetUp() override { hostkit::AudioOutputDriver::useLoopback(GetParam().device); }
  // The engine's devices close while the test driver that opened them is on.
  void TearDown() override {
    CraneSound::SimpleAudioEngine::end();
    hostkit::AudioOutputDriver::useLoopback(false);
  }
  testsupport::ScopedEnv drivers{"ALSOFT_DRIVERS", "null"};
};

TEST_P(HelloSound, MusicPlaysAndEveryTapPlaysAnEffect) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  CraneSound::SimpleAudioEngine* sound = CraneSound::SimpleAudioEngine::sharedEngine();
  EXPECT_FALSE(sound->isBackgroundMusicPlaying()) << "the title scene is quiet";
  testsupport::tour::open(app, testsupport::tour::Stop::Sound);
  EXPECT_TRUE(sound->isBackgroundMusicPlaying());
  EXPECT_EQ(app.number("#soundTapEffects"), 0);
  const std::string stop = "require('bootstrap.Sound')";
  EXPECT_EQ(app.text(stop + ".music:getString()"), GetParam().music);
  EXPECT_EQ(app.text(stop + ".effect:getString()"), "");

  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  for (int tap = 1; tap <= 3; ++tap) {
    finger.began({{0, 60.0f * tap, 200}});
    finger.ended({{0, 60.0f * tap, 200}});
    app.stepFrames(1);
    ASSERT_EQ(app.number("#soundTapEffects"), tap);
    const double id = app.number("soundTapEffects[" + std::to_string(tap) + "]");
    EXPECT_GT(id, 0);
    EXPECT_NE(id, kSoundRejected) << "tap " << tap;
    EXPECT_NE(id, kSoundNoSource) << "tap " << tap;
  }
  EXPECT_NE(app.number("soundTapEffects[1]"), app.number("soundTapEffects[2]"));
  EXPECT_EQ(app.text(stop + ".effect:getString()"), "Effect 3: sounds/tap.wav" + GetParam().effectNote)
      << "the newest effect is named";
  app.stepFrames(30);
  EXPECT_TRUE(sound->isBackgroundMusicPlaying()) << "the loop goes on";
  testsupport::tour::tap(testsupport::tour::kBack);
  app.stepFrames(1);
  EXPECT_FALSE(sound->isBackgroundMusicPlaying()) << "and stops when the scene is left";
  EXPECT_EQ(app.number("#soundTapEffects"), 3) << "the back button plays no effect";
  freeSampleTextures(app);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HelloSound,
    ::testing::Values(Output{true, "Playing: the music loop, sounds/loop.wav, over and over", ""},
                      Output{false, "No sound device: the music loop, sounds/loop.wav, would play here",
                             " (no sound device)"}),
    [](const ::testing::TestParamInfo<Output>& info) { return info.param.device ? "OnADevice" : "WithoutADevice"; });

}  // namespace
