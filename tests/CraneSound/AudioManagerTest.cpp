// The audio manager: session modes, background music rendered through the
// loopback device, interruptions, and its small helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CraneSound/CDAudioInterruptTargetGroup.h"
#include "CraneSound/CDAudioManager.h"
#include "CraneSound/CDPropertyModifier.h"
#include "CraneSound/CDSoundEngine.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "tests/CraneSound/SoundTestSupport.h"

namespace {

using testsupport::fixture;

// Makes a new manager for each test on a loopback device. The audio member is built before SetUp
// and destroyed after TearDown, so it outlives the manager. configure has to come before
// sharedManager, which creates the manager with the configured mode.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDAudioManager::configure(kAMM_FxPlusMusicIfNoOtherAudio);
    am = CDAudioManager::sharedManager();
  }
  void TearDown() override { CDAudioManager::end(); }

  // Needs music that loaded: with no player, as after a bad file, this would go through a null
  // pointer.
  ALCdevice* musicDevice() { return am->backgroundMusic()->audioSourcePlayer()->device(); }
  // Rendering moves the player's clock on: after music(0.2) from the start, the current time is
  // near 0.2 seconds.
  testsupport::Rendered music(double seconds) { return testsupport::play(musicDevice(), seconds); }

  testsupport::LoopbackAudio audio;
  CDAudioManager* am = nullptr;
};

// Walks through the manager's life three times: made on demand, made after configure, and made on
// another thread. Each creation posts one notice, so the count goes 1, 2, 3. The counter is atomic
// because the last manager is made off the main thread.
TEST(AudioManagerLife, MadeOnceAnnouncedAndEnded) {
  testsupport::LoopbackAudio audio;
  std::atomic<int> notices{0};
  auto& center = hostkit::NotificationCenter::defaultCenter();
  const auto token = center.addObserver(kCDN_AudioManagerInitialised, [&] { ++notices; });
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateUninitialised);
  CDAudioManager* first = CDAudioManager::sharedManager();
  EXPECT_EQ(CDAudioManager::sharedManager(), first);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
  EXPECT_EQ(first->mode(), kAMM_FxPlusMusicIfNoOtherAudio) << "the default mode";
  EXPECT_TRUE(first->soundEngine()->functioning());
  CDAudioManager::end();
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateUninitialised);
  // existingManager only looks, whereas sharedManager would create a new manager here.
  EXPECT_EQ(CDAudioManager::existingManager(), nullptr);

  CDAudioManager::configure(kAMM_MediaPlayback);
  EXPECT_EQ(CDAudioManager::sharedManager()->mode(), kAMM_MediaPlayback);
  EXPECT_EQ(notices, 2);
  CDAudioManager::end();

  // Made on a thread of its own; asking again while it is made changes nothing.
  CDAudioManager::initAsynchronously(kAMM_FxOnly);
  CDAudioManager::initAsynchronously(kAMM_PlayAndRecord);
  // Waits at most 2000 * 5 ms = 10 seconds for the other thread.
  for (int i = 0; i < 2000 && CDAudioManager::sharedManagerState() != kAMStateInitialised; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
  EXPECT_EQ(CDAudioManager::sharedManager()->mode(), kAMM_FxOnly);
  EXPECT_EQ(notices, 3);
  EXPECT_FALSE(CDAudioManager::sharedManager()->isDeviceMuted());
  // An empty output route is what the manager reports as a muted device.
  hostkit::AudioSessionDriver::setRoute("");
  EXPECT_TRUE(CDAudioManager::sharedManager()->isDeviceMuted());
  CDAudioManager::end();
  // The observer holds a reference to the local counter, so it has to go before the function
  // returns.
  center.removeObserver(token);
}

// One row of the mode table: the mode and whether other audio plays, then the session category and
// music permission expected from them.
struct ModeCase {
  int mode;
  bool otherAudio;
  const char* category;
  bool willPlay;
};

class AudioManagerModes : public AudioManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AudioManagerModes, ChooseTheCategoryAndWhetherMusicPlays) {
  const ModeCase& c = GetParam();
  // Set before setMode, which settles both the category and whether music may play. A later change
  // in other audio needs another setMode call, as the tests further down make.
  hostkit::AudioSessionDriver::setOtherAudioPlaying(c.otherAudio);
  am->setMode(c.mode);
  EXPECT_EQ(am->audioSessionCategory(), c.category);
  EXPECT_EQ(hostkit::AudioSession::shared().category(), c.category);
  EXPECT_EQ(am->willPlayBackgroundMusic(), c.willPlay);
}

// Only mode 2 is listed with both states of other audio: silence gives SoloAmbient with music,
// other audio gives Ambient without. The unknown mode 9 ends up like mode 0, with Ambient and no
// music.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioManagerModes,
    ::testing::Values(ModeCase{0, false, "AVAudioSessionCategoryAmbient", false},
                      ModeCase{1, true, "AVAudioSessionCategorySoloAmbient", true},
                      ModeCase{2, false, "AVAudioSessionCategorySoloAmbient", true},
                      ModeCase{2, true, "AVAudioSessionCategoryAmbient", false},
                      ModeCase{3, true, "AVAudioSessionCategoryPlayback", true},
                      ModeCase{4, false, "AVAudioSessionCategoryPlayAndRecord", true},
                      ModeCase{9, true, "AVAudioSessionCategoryAmbient", false}));

TEST_F(AudioManagerTest, MusicPlaysPausesResumesAndRewinds) {
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), false);
  ASSERT_TRUE(am->isBackgroundMusicPlaying());
  hostkit::MusicPlayer* player = am->backgroundMusic()->audioSourcePlayer();
  // Kept as the full-volume level that the last check of this test divides by.
  const double level = music(0.2).level(0, 440);
  EXPECT_GT(level, 0.2);
  EXPECT_NEAR(player->currentTime(), 0.2, 0.03);

  am->pauseBackgroundMusic();
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
  // Renders a tenth of a second while paused: the output is silent and the clock stays at 0.2.
  EXPECT_LT(music(0.1).level(0, 440), 0.005);
  EXPECT_NEAR(player->currentTime(), 0.2, 0.03) << "a pause keeps the place";

  am->resumeBackgroundMusic();
  EXPECT_GT(music(0.1).level(0, 440), 0.2);
  am->rewindBackgroundMusic();
  EXPECT_NEAR(player->currentTime(), 0, 0.001);
  am->stopBackgroundMusic();
  music(0.05);
  // Read after the stop and compared right after the resume with nothing rendered in between, so a
  // resume that jumped back to the start would show.
  const double kept = player->currentTime();
  am->resumeBackgroundMusic();
  EXPECT_NEAR(player->currentTime(), kept, 0.001) << "a stop keeps the place too";

  am->backgroundMusic()->setVolume(0.5f);
  // A volume of 0.5 halves the tone's measured level, so the ratio to the first measurement is
  // about 0.5.
  EXPECT_NEAR(music(0.2).level(0, 440) / level, 0.5, 0.05);
}

TEST_F(AudioManagerTest, LoopsAndTheFinishedCallback) {
  int finished = 0;
  am->setBackgroundMusicCompletionListener([&] { ++finished; });
  // A quarter second played twice.
  am->backgroundMusic()->setNumberOfLoops(1);
  // The loop count is set before the file is loaded and has to survive the load. It counts
  // repeats, not plays: 1 means two passes of 0.25 s, half a second in all.
  am->preloadBackgroundMusic(fixture("music440_quarter.wav"));
  am->backgroundMusic()->play();
  // At 0.4 s the second pass is still sounding; the 0.25 s rendered next reach 0.65 s, past the
  // end at 0.5 s, and the listener runs once.
  const auto first = music(0.4);
  EXPECT_EQ(finished, 0);
  EXPECT_GT(first.level(0, 440), 0.2) << "still playing past the file's end";
  music(0.25);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(am->isBackgroundMusicPlaying());

  // Looping for ever never finishes.
  am->playBackgroundMusic(fixture("music440_quarter.wav"), true);
  // Passing true for looping replaces the earlier count of 1 with -1, which repeats for ever; 1.5
  // s of rendering then covers six passes of the file.
  EXPECT_EQ(am->backgroundMusic()->numberOfLoops(), -1);
  EXPECT_GT(music(1.5).level(0, 440), 0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(am->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, LoadingTheSamePathKeepsThePlayer) {
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), false);
  hostkit::MusicPlayer* player = am->backgroundMusic()->audioSourcePlayer();
  music(0.2);
  am->preloadBackgroundMusic(fixture("tone440_1s_mono16.wav"));
  // Loading the same path again keeps the player object but stops it and winds it back to 0, so
  // preload is not harmless for music that is playing.
  EXPECT_EQ(am->backgroundMusic()->audioSourcePlayer(), player);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(player->currentTime(), 0, 0.001);
  am->preloadBackgroundMusic(fixture("music440_quarter.wav"));
  EXPECT_NE(am->backgroundMusic()->audioSourcePlayer(), nullptr);
  am->preloadBackgroundMusic(fixture("missing.ogg"));
  // A failed load also drops the earlier player, so the old music cannot be resumed. The resume
  // that follows has to cope with a null player.
  EXPECT_EQ(am->backgroundMusic()->audioSourcePlayer(), nullptr) << "no player for a bad file";
  am->resumeBackgroundMusic();
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MusicWaitsWhileOtherAudioPlaysOrMuted) {
  // With other audio playing, playBackgroundMusic still loads the file but does not start it, and
  // resume is held back by the same rule.
  hostkit::AudioSessionDriver::setOtherAudioPlaying(true);
  am->setMode(kAMM_FxPlusMusicIfNoOtherAudio);
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), true);
  EXPECT_NE(am->backgroundMusic()->audioSourcePlayer(), nullptr) << "loaded";
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
  am->resumeBackgroundMusic();
  EXPECT_FALSE(am->isBackgroundMusicPlaying());

  hostkit::AudioSessionDriver::setOtherAudioPlaying(false);
  // Called again so that the manager takes notice that the other audio has stopped.
  am->setMode(kAMM_FxPlusMusicIfNoOtherAudio);
  am->setMute(true);
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), true);
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
  // One setMute on the manager reaches the sound engine, the background music and channel 1 alike.
  EXPECT_TRUE(am->soundEngine()->mute());
  EXPECT_TRUE(am->backgroundMusic()->mute());
  EXPECT_TRUE(am->audioSourceForChannel(1)->mute());
  am->setMute(false);
  // The music did not start while muted, so after the mute is lifted it is started with an
  // explicit resume.
  am->resumeBackgroundMusic();
  EXPECT_TRUE(am->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, DisabledChannelsPauseRewindAndOnlyResume) {
  CDLongAudioSource* channel = am->backgroundMusic();
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), false);
  music(0.1);
  // Disabling stops the channel and winds it back to the start. After that play is refused, but
  // resume still starts the channel, even though it is disabled.
  am->setEnabled(false);
  EXPECT_FALSE(am->soundEngine()->enabled());
  EXPECT_FALSE(channel->isPlaying());
  EXPECT_NEAR(channel->audioSourcePlayer()->currentTime(), 0, 0.001);
  channel->play();
  EXPECT_FALSE(channel->isPlaying());
  channel->resume();
  EXPECT_TRUE(channel->isPlaying());
}

TEST_F(AudioManagerTest, InterruptionRetriesActivationOnTheRunLoop) {
  am->audioSessionSetActive(true);
  // Attempts are compared with this count, since setting the session active above may already have
  // added to it.
  const int before = hostkit::AudioSessionDriver::activationAttempts();
  hostkit::AudioSessionDriver::beginInterruption();
  EXPECT_TRUE(am->interrupted());
  EXPECT_FALSE(am->audioSessionActive());
  EXPECT_EQ(alcGetCurrentContext(), nullptr);

  // Two failures are lined up: the try made by endInterruption itself and the first retry. The
  // third try succeeds.
  hostkit::AudioSessionDriver::failActivations(2);
  hostkit::AudioSessionDriver::endInterruption(true);  // returns at once
  EXPECT_EQ(hostkit::AudioSessionDriver::activationAttempts(), before + 1);
  EXPECT_FALSE(am->audioSessionActive());
  // Retries are counted in run-loop refreshes: 29 are not enough and the 30th triggers one, which
  // is half a second at 60 refreshes a second.
  hostkit::RunLoop::main().stepRefreshes(29);
  EXPECT_EQ(hostkit::AudioSessionDriver::activationAttempts(), before + 1) << "half a second apart";
  hostkit::RunLoop::main().stepRefreshes(1);
  EXPECT_EQ(hostkit::AudioSessionDriver::activationAttempts(), before + 2);
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  hostkit::RunLoop::main().stepRefreshes(30);
  EXPECT_EQ(hostkit::AudioSessionDriver::activationAttempts(), before + 3);
  EXPECT_TRUE(am->audioSessionActive());
  EXPECT_EQ(alcGetCurrentContext(), am->soundEngine()->openALContext()) << "context restored";
  // 120 refreshes would be time for four more retries, so an unchanged count shows that retrying
  // ends with the success.
  hostkit::RunLoop::main().stepRefreshes(120);
  EXPECT_EQ(hostkit::AudioSessionDriver::activationAttempts(), before + 3) << "no more tries";
}

TEST_F(AudioManagerTest, MusicPausesForAnInterruptionAndPlaysOnAfter) {
  // Channel 1 is loaded but never played, which lets the test tell a channel that was interrupted
  // from one that was idle all along.
  am->audioSourceLoad(fixture("music440_quarter.wav"), 1);
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), true);
  hostkit::AudioSessionDriver::beginInterruption();
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
  hostkit::AudioSessionDriver::endInterruption(true);
  EXPECT_TRUE(am->isBackgroundMusicPlaying());
  EXPECT_FALSE(am->audioSourceForChannel(1)->isPlaying()) << "an idle channel stays idle";

  // Music that may not play stays paused.
  hostkit::AudioSessionDriver::beginInterruption();
  hostkit::AudioSessionDriver::setOtherAudioPlaying(true);
  // The mode is set again during the interruption, so music loses its permission before the
  // interruption ends, and the resume is skipped.
  am->setMode(kAMM_FxPlusMusicIfNoOtherAudio);
  hostkit::AudioSessionDriver::endInterruption(true);
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
}

// After an interruption that ends without leave to resume, the manager stays interrupted and no
// OpenAL context is current. The next playSound repairs this but itself returns kSoundNoSource, so
// that one sound is lost and has to be played again.
TEST_F(AudioManagerTest, AnInterruptionThatMayNotResumeIsLeftAlone) {
  CDSoundEngine* engine = am->soundEngine();
  ASSERT_TRUE(engine->loadBuffer(0, fixture("tone440_mono8.wav")));
  hostkit::AudioSessionDriver::beginInterruption();
  hostkit::AudioSessionDriver::endInterruption(false);
  EXPECT_TRUE(am->interrupted());
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  // A sound that fails for want of a context brings the context back.
  EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kSoundNoSource);
  EXPECT_FALSE(am->interrupted());
  EXPECT_EQ(alcGetCurrentContext(), engine->openALContext());
  // Failure codes start at kSoundRejected, so any smaller value is a real source.
  EXPECT_LT(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
}

TEST_F(AudioManagerTest, ResignBehaviourStopsAndResumes) {
  am->setResignBehavior(kAMRBStopPlay, true);
  am->playBackgroundMusic(fixture("tone440_1s_mono16.wav"), true);
  auto& center = hostkit::NotificationCenter::defaultCenter();
  // Posting the notifications by name is enough to drive the manager. Resigning stops the music
  // and switches the session to Ambient; becoming active brings back both the music and the
  // earlier category.
  center.post("UIApplicationWillResignActiveNotification");
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
  EXPECT_EQ(hostkit::AudioSession::shared().category(), "AVAudioSessionCategoryAmbient");
  center.post("UIApplicationDidBecomeActiveNotification");
  EXPECT_TRUE(am->isBackgroundMusicPlaying());
  EXPECT_EQ(hostkit::AudioSession::shared().category(), "AVAudioSessionCategorySoloAmbient");
  center.post("UIApplicationWillTerminateNotification");
  EXPECT_FALSE(am->isBackgroundMusicPlaying());
}

// Starts muted and disabled, the opposite of a new group's values, so a change right after it is
// added must have come from the group.
class Recorder : public CDAudioInterruptProtocol {
 public:
  bool mute() const override { return mute_; }
  void setMute(bool mute) override { mute_ = mute, ++calls; }
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled, ++calls; }
  bool mute_ = true, enabled_ = false;
  int calls = 0;
};

TEST(CDAudioInterruptTargetGroup, PassesMuteAndEnableOn) {
  CDAudioInterruptTargetGroup group;
  auto a = std::make_shared<Recorder>();
  auto b = std::make_shared<Recorder>();
  group.addAudioInterruptTarget(a);
  EXPECT_FALSE(a->mute_) << "takes the group's values";
  EXPECT_TRUE(a->enabled_);
  group.addAudioInterruptTarget(b);
  group.setMute(true);
  EXPECT_TRUE(a->mute_ && b->mute_);
  group.setMute(false);
  EXPECT_FALSE(a->mute_ || b->mute_);
  // Removal goes by the raw pointer, though targets are added as shared pointers. Afterwards b
  // keeps its last values: disabling the group reaches a only.
  group.removeAudioInterruptTarget(b.get());
  group.setEnabled(false);
  EXPECT_FALSE(a->enabled_);
  EXPECT_TRUE(b->enabled_);
}

// One interpolation: the curve type, the start and end values, the position t, and the value
// expected there.
struct InterpolationCase {
  int type;
  float start, end, t, expected;
};

class CDFloatInterpolatorTable : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(CDFloatInterpolatorTable, Interpolates) {
  const InterpolationCase& c = GetParam();
  // The tolerance has to stay well below 0.001, the gap between the two expected midpoints of type
  // 2.
  EXPECT_NEAR(CDFloatInterpolator(c.type, c.start, c.end).interpolate(c.t), c.expected, 1e-6);
}

// Type 0 is linear here: 2 + 0.25 * (4 - 2) = 2.5. Type 2 is at 2^-5 = 0.03125 halfway down from 1
// to 0, and 0.001 less halfway up from 0 to 1. The unknown type 7 gives 0 for the positions below
// 1, even when the range starts at 3, and the end value 5 at t = 2.
INSTANTIATE_TEST_SUITE_P(Cases, CDFloatInterpolatorTable,
                         ::testing::Values(InterpolationCase{2, 0, 1, 0, 0}, InterpolationCase{2, 0, 1, 0.5f, 0.03025f},
                                           InterpolationCase{2, 0, 1, 1, 1}, InterpolationCase{2, 1, 0, 0, 1},
                                           InterpolationCase{2, 1, 0, 0.5f, 0.03125f},
                                           InterpolationCase{1, 0, 1, 0.5f, 0.5f}, InterpolationCase{0, 2, 4, 0.25f, 2.5f},
                                           InterpolationCase{7, 0, 1, 0.5f, 0}, InterpolationCase{7, 3, 5, 0, 0},
                                           InterpolationCase{7, 3, 5, 2, 5}));

TEST(CDPropertyModifier, MovesTheTargetAndStopsItAtTheEnd) {
  testsupport::LoopbackAudio audio;
  auto engine = CDSoundEngine::create();
  CDSoundEngineFader fader(engine, kIT_Linear, 1, 0);
  // The fader runs from 1 to 0, so a quarter of the way gives 1 - 0.25 = 0.75, which is written to
  // the engine's master gain.
  fader.modify(0.25f);
  EXPECT_NEAR(engine->masterGain(), 0.75f, 1e-6);
  EXPECT_NEAR(fader.targetProperty(), 0.75f, 1e-6);
  ASSERT_TRUE(engine->loadBuffer(0, fixture("tone440_mono8.wav")));
  const ALuint source = engine->playSound(0, 0, 1, 0, 1, true);
  fader.setStopTargetWhenComplete(true);
  // The end value can be changed between steps: the next modify(1) lands on 0.2, and because it
  // completes the fade it also stops the playing source.
  fader.setEndValue(0.2f);
  fader.modify(1);
  EXPECT_NEAR(engine->masterGain(), 0.2f, 1e-6);
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  EXPECT_NE(state, AL_PLAYING) << "stopped when complete";

  CDPropertyModifier plain(engine, kIT_Linear, 0, 1);
  plain.modify(0.5f);
  // The base class has no property behind it, so it reports 0 even halfway through a change from 0
  // to 1.
  EXPECT_EQ(plain.targetProperty(), 0);
}

}  // namespace
