// The OpenAL sound engine on a loopback device: what it renders, how it
// hands out sources, and its buffer table.
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <chrono>
#include <thread>

#include "CraneSound/CDAsynchBufferLoader.h"
#include "CraneSound/CDSoundEngine.h"
#include "CraneSound/CDSoundSource.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "tests/CraneSound/SoundTestSupport.h"

namespace {

using testsupport::fixture;
using testsupport::render;

// Gives each test a fresh engine on a loopback output, with a 440 Hz mono tone in slot 0 and an
// 880 Hz stereo tone in slot 1, so that the pitch heard tells which buffer is playing. The audio
// member stands before the engine so that it is destroyed after it.
class SoundEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = CDSoundEngine::create();
    ASSERT_TRUE(engine->functioning());
    ASSERT_TRUE(engine->loadBuffer(0, fixture("tone440_mono16.wav")));
    ASSERT_TRUE(engine->loadBuffer(1, fixture("tone880_stereo16.wav")));
  }
  testsupport::Rendered renderTone() { return render(engine->openALContext(), 0.1); }

  testsupport::LoopbackAudio audio;
  std::shared_ptr<CDSoundEngine> engine;
};

TEST_F(SoundEngineTest, StartsWith32SourcesInOneGroupAnd64Slots) {
  EXPECT_EQ(engine->sourceTotal(), 32);
  EXPECT_EQ(engine->sourceGroupTotal(), 1);
  EXPECT_EQ(engine->bufferTotal(), 64);
  EXPECT_TRUE(engine->getGainWorks());
  EXPECT_TRUE(engine->enabled());
  EXPECT_FALSE(engine->mute());
}

TEST_F(SoundEngineTest, PlaysTheToneAtItsGainAndPan) {
  // An accepted play returns its source's name, and a value below kSoundRejected is taken as such
  // a name.
  ASSERT_LT(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
  const auto full = renderTone();
  const double centre = full.level(0, 440);
  EXPECT_GT(centre, 0.2);
  EXPECT_NEAR(full.level(1, 440), centre, 0.02) << "centred";
  EXPECT_LT(full.level(0, 880), 0.01) << "nothing at another pitch";

  // Each measurement starts from silence, since a tone still playing would add to the next level.
  engine->stopAllSounds();
  engine->playSound(0, 0, 1, 0, 0.5f, false);
  // Levels are compared as a ratio to the full one, so the test does not depend on the absolute
  // loudness of the output.
  EXPECT_NEAR(renderTone().level(0, 440) / centre, 0.5, 0.05);

  engine->stopAllSounds();
  engine->playSound(0, 0, 1, -1, 1, false);
  const auto left = renderTone();
  // The far channel need not be silent, only at less than a third of the near one.
  EXPECT_GT(left.level(0, 440), 3 * left.level(1, 440)) << "panned left";

  engine->stopAllSounds();
  engine->playSound(0, 0, 1, 1, 1, false);
  const auto right = renderTone();
  EXPECT_GT(right.level(1, 440), 3 * right.level(0, 440)) << "panned right";
}

TEST_F(SoundEngineTest, MuteSilencesAndRestoresTheMasterGain) {
  engine->setMasterGain(0.5f);
  // The tone loops so that it lasts through all the renders below.
  engine->playSound(0, 0, 1, 0, 1, true);
  const double half = renderTone().level(0, 440);
  EXPECT_GT(half, 0.1);

  engine->setMute(true);
  EXPECT_LT(renderTone().level(0, 440), 0.005);
  // While muted, the getter still gives the gain to be restored, not the silence in force.
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
  engine->setMute(false);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
  EXPECT_NEAR(renderTone().level(0, 440), half, 0.02);

  // A gain given while muted is the one in force afterwards.
  engine->setMute(true);
  engine->setMasterGain(0.3f);
  // Setting a gain must not lift the mute.
  EXPECT_LT(renderTone().level(0, 440), 0.005);
  engine->setMute(false);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
  // The level follows the gain: 0.3 after 0.5 gives a ratio of 0.6.
  EXPECT_NEAR(renderTone().level(0, 440) / half, 0.6, 0.06);
}

TEST_F(SoundEngineTest, DisabledEnginesRefuseAndStop) {
  engine->playSound(0, 0, 1, 0, 1, true);
  engine->setEnabled(false);
  // Disabling has to stop even a looping sound, not just refuse new ones.
  EXPECT_LT(renderTone().level(0, 440), 0.005);
  EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
  engine->setEnabled(true);
  EXPECT_LT(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
}

TEST_F(SoundEngineTest, ThePlayRefusals) {
  // SetUp fills slots 0 and 1 only, so 2 is the first empty one.
  EXPECT_EQ(engine->playSound(2, 0, 1, 0, 1, false), kSoundRejected) << "empty slot";
  EXPECT_EQ(engine->playSound(-1, 0, 1, 0, 1, false), kSoundRejected);
  // The table has 64 slots, numbered 0 to 63, so 64 is the first number past its end.
  EXPECT_EQ(engine->playSound(64, 0, 1, 0, 1, false), kSoundRejected) << "outside the table";
  // The two failures differ: a bad buffer is kSoundRejected, while a bad group is kSoundNoSource.
  EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, false), kSoundNoSource) << "no such group";
  EXPECT_EQ(engine->playSound(0, -1, 1, 0, 1, false), kSoundNoSource);
}

TEST_F(SoundEngineTest, AThirtyThirdEffectTakesTheOldestSource) {
  std::vector<ALuint> sources;
  // The sounds loop, so none of the 32 sources falls free by itself.
  for (int i = 0; i < 32; ++i) sources.push_back(engine->playSound(0, 0, 1, 0, 1, true));
  std::set<ALuint> distinct(sources.begin(), sources.end());
  EXPECT_EQ(distinct.size(), 32u) << "handed out in turn";
  // The search goes round the group, and after 32 plays it is back at the first source, which it
  // cuts off.
  EXPECT_EQ(engine->playSound(1, 0, 1, 0, 1, false), sources[0]);

  // A group that may not be interrupted gives up when every source is busy instead of cutting one
  // off.
  engine->setSourceGroupNonInterruptible(0, true);
  EXPECT_EQ(engine->playSound(1, 0, 1, 0, 1, false), kSoundNoSource);
  engine->stopSound(sources[5]);
  EXPECT_EQ(engine->playSound(1, 0, 1, 0, 1, false), sources[5]) << "a stopped source is free";
}

TEST_F(SoundEngineTest, GroupsTakeConsecutiveSourcesAndOversizedOnesAreRefused) {
  // 30 + 3 = 33 is one source more than the engine has.
  EXPECT_FALSE(engine->defineSourceGroups(std::vector<int>{30, 3}));
  // A negative size is refused by itself, although -1 + 3 = 2 would fit.
  EXPECT_FALSE(engine->defineSourceGroups(std::vector<int>{-1, 3}));
  EXPECT_EQ(engine->sourceGroupTotal(), 1) << "old groups kept";
  // 2 + 30 uses exactly the 32 sources there are.
  ASSERT_TRUE(engine->defineSourceGroups(std::vector<int>{2, 30}));
  const ALuint a = engine->playSound(0, 0, 1, 0, 1, true);
  const ALuint b = engine->playSound(0, 0, 1, 0, 1, true);
  EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), a) << "a group of two wraps";
  EXPECT_NE(engine->playSound(0, 1, 1, 0, 1, true), b);
  // An empty group can be defined, but then no sound can play in it.
  EXPECT_TRUE(engine->defineSourceGroups(std::vector<int>{0}));
  EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kSoundNoSource) << "a group without slots";
}

TEST_F(SoundEngineTest, TheGroupFlagStoresItsArgumentAndTrueBlocksAndStops) {
  // The sound loops, so only the flag can explain the silence later on.
  engine->playSound(0, 0, 1, 0, 1, true);
  EXPECT_FALSE(engine->sourceGroupEnabled(0)) << "no group starts blocked";
  engine->setSourceGroupEnabled(0, false);
  EXPECT_FALSE(engine->sourceGroupEnabled(0));
  EXPECT_GT(renderTone().level(0, 440), 0.005) << "false leaves the group playing";
  engine->setSourceGroupEnabled(0, true);
  EXPECT_TRUE(engine->sourceGroupEnabled(0));
  // A blocked group answers kSoundRejected, not the kSoundNoSource of a group that does not exist.
  EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
  EXPECT_LT(renderTone().level(0, 440), 0.005) << "stopped";
  engine->setSourceGroupEnabled(0, false);
  EXPECT_FALSE(engine->sourceGroupEnabled(0));
  EXPECT_LT(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
  // Asking about a group that does not exist gives false.
  EXPECT_FALSE(engine->sourceGroupEnabled(7));
}

// Loading beyond the end grows the table by as many steps of 16 as the slot needs: 64 gives 80, 80
// gives 96, and 200 takes seven steps at once to 208. The slot number must stay below the total,
// so a number equal to it already forces a step.
TEST_F(SoundEngineTest, TheBufferTableGrowsBySixteens) {
  EXPECT_TRUE(engine->loadBuffer(64, fixture("tone440_mono8.wav")));
  EXPECT_EQ(engine->bufferTotal(), 80);
  EXPECT_TRUE(engine->loadBuffer(80, fixture("tone440_mono8.wav")));
  EXPECT_EQ(engine->bufferTotal(), 96);
  EXPECT_TRUE(engine->loadBuffer(200, fixture("tone440_mono8.wav")));
  EXPECT_EQ(engine->bufferTotal(), 208);
  EXPECT_LT(engine->playSound(200, 0, 1, 0, 1, false), kSoundRejected);
}

TEST_F(SoundEngineTest, DurationsFollowTheFormat) {
  ASSERT_TRUE(engine->loadBuffer(2, fixture("tone440_1s_mono16.wav")));
  // Duration is bytes divided by rate, channels and bytes per sample: 88200 / (44100 * 2) = 1
  // second here, and 88200 / (44100 * 4) = 0.5 for the stereo buffer below.
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(2), 1.0f);
  EXPECT_EQ(engine->bufferSizeInBytes(2), 88200);
  EXPECT_EQ(engine->bufferFrequencyInHertz(2), 44100);
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(1), 0.5f) << "stereo 16-bit";
  ASSERT_TRUE(engine->loadBuffer(3, fixture("tone440_mono8.wav")));
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(3), 0.5f);
  // An empty slot gives -1, which cannot be mistaken for a very short sound.
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(9), -1) << "empty";
  EXPECT_EQ(engine->bufferSizeInBytes(-1), -1);
  const float samples[4] = {};
  // The float buffer itself loads; only its duration cannot be worked out, and that reads as 0
  // rather than -1.
  ASSERT_TRUE(engine->loadBufferFromData(4, samples, AL_FORMAT_MONO_FLOAT32, sizeof samples, 44100));
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(4), 0) << "a format without a factor";
}

TEST_F(SoundEngineTest, FailedAndUnloadedSlots) {
  EXPECT_FALSE(engine->loadBuffer(5, fixture("tone440_24bit.wav")));
  // A failed load leaves its mark on the slot, so failed and empty are different states.
  EXPECT_EQ(engine->bufferState(5), CDSoundEngine::kBufferFailed);
  EXPECT_TRUE(engine->loadBuffer(5, fixture("tone440_mono8.wav"))) << "a failed slot loads again";
  EXPECT_TRUE(engine->unloadBuffer(5));
  EXPECT_EQ(engine->bufferState(5), CDSoundEngine::kBufferEmpty);
  // Unloading does not grow the table as loading does: slot 64 is simply refused.
  EXPECT_FALSE(engine->unloadBuffer(64));

  // Unloading a playing buffer stops its source first.
  engine->playSound(0, 0, 1, 0, 1, true);
  // OpenAL will not delete a buffer that is still attached to a source.
  EXPECT_TRUE(engine->unloadBuffer(0));
  EXPECT_LT(renderTone().level(0, 440), 0.005);
}

TEST_F(SoundEngineTest, SoundSourcesHoldTheirSource) {
  // The source taken here stays out of playSound's reach for as long as the object lives. Forty
  // plays over the 31 others go round the whole group at least once, so a search that failed to
  // skip it would return it.
  auto source = engine->soundSourceForSound(0, 0);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->soundId(), 0);
  EXPECT_FLOAT_EQ(source->gain(), 1);
  EXPECT_FLOAT_EQ(source->pan(), 0);
  EXPECT_FALSE(source->looping());
  EXPECT_FLOAT_EQ(source->durationInSeconds(), 0.5f);
  // The held source is skipped by the search.
  for (int i = 0; i < 40; ++i) EXPECT_NE(engine->playSound(1, 0, 1, 0, 1, false), source->sourceId());

  source->setPan(1);
  EXPECT_TRUE(source->play());
  EXPECT_TRUE(source->isPlaying());
  source->setMute(true);
  // As with the engine's master gain, the getter does not show the mute.
  EXPECT_FLOAT_EQ(source->gain(), 1) << "the gain to restore";
  source->setMute(false);
  source->setEnabled(false);
  // Disabling stops the source at once, and play() is then refused.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->play());

  // A refused number is followed by a valid one, which must still be accepted.
  EXPECT_FALSE(source->setSoundId(64)) << "outside the table";
  EXPECT_TRUE(source->setSoundId(1));
  EXPECT_EQ(source->soundId(), 1);
  EXPECT_EQ(engine->soundSourceForSound(-1, 0), nullptr);
  EXPECT_EQ(engine->soundSourceForSound(64, 0), nullptr);

  // The name is copied first, since it cannot be asked for once the object is gone.
  const ALuint held = source->sourceId();
  source.reset();
  bool reused = false;
  // 32 plays visit each source of the group once, so the released one has to turn up among them.
  for (int i = 0; i < 32; ++i) reused |= engine->playSound(1, 0, 1, 0, 1, false) == held;
  EXPECT_TRUE(reused) << "released with its object";
}

TEST_F(SoundEngineTest, TheBackgroundLoaderReportsProgressAndCompletion) {
  // The counter is atomic because the loading runs in the background and the notice may come from
  // another thread.
  std::atomic<int> notices{0};
  auto& center = hostkit::NotificationCenter::defaultCenter();
  const auto token = center.addObserver(kCDN_AsynchLoadComplete, [&] { ++notices; });
  // The middle request fails on purpose, and the one after it must still be loaded. Slot 70 lies
  // past the 64 slots, so the loader also has to grow the table, to 80.
  engine->loadBuffersAsynchronously({CDBufferLoadRequest(10, fixture("tone440_mono8.wav")),
                                     CDBufferLoadRequest(11, fixture("missing.wav")),
                                     CDBufferLoadRequest(70, fixture("tone880_stereo.flac"))});
  // Waits at most 1000 * 5 ms, five seconds, so a lost notice fails the test instead of hanging
  // it.
  for (int i = 0; i < 1000 && notices == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The observer goes before the ASSERT, which may return early: its lambda refers to the local
  // counter.
  center.removeObserver(token);
  ASSERT_EQ(notices, 1);
  // Progress counts requests dealt with, failed ones included, so it reaches 1 all the same.
  EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1);
  EXPECT_TRUE(engine->validateBufferId(10));
  EXPECT_EQ(engine->bufferState(11), CDSoundEngine::kBufferFailed);
  EXPECT_TRUE(engine->validateBufferId(70));
  EXPECT_EQ(engine->bufferTotal(), 80);
}

class SoundEngineWithoutOutput : public ::testing::TestWithParam<hostkit::AudioOutputDriver::Failure> {};

// The failure is set only around create(), so it cannot reach later tests. create() still returns
// an object, which has to stay refusing after the setting is lifted; callers learn of this from
// functioning(), not from a null pointer.
TEST_P(SoundEngineWithoutOutput, RefusesEverything) {
  hostkit::AudioOutputDriver::setFailure(GetParam());
  auto engine = CDSoundEngine::create();
  hostkit::AudioOutputDriver::setFailure(hostkit::AudioOutputDriver::Failure::None);
  EXPECT_FALSE(engine->functioning());
  EXPECT_FALSE(engine->loadBuffer(0, fixture("tone440_mono8.wav")));
  EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kSoundRejected);
  EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
}

// Opening the device and making the context fail separately, and both must leave the same refusing
// engine.
INSTANTIATE_TEST_SUITE_P(NoDeviceOrNoContext, SoundEngineWithoutOutput,
                         ::testing::Values(hostkit::AudioOutputDriver::Failure::Device,
                                           hostkit::AudioOutputDriver::Failure::Context));

}  // namespace
