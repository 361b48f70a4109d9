// The facade and the engine under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "CraneSound/CDAudioManager.h"
#include "CraneSound/CDBufferManager.h"
#include "CraneSound/CDSoundEngine.h"
#include "CraneSound/CDSoundSource.h"
#include "CraneSound/SimpleAudioEngine.h"
#include "CraneSound/SimpleAudioEngineCore.h"
#include "tests/CraneSound/SoundTestSupport.h"

namespace {

using testsupport::fixture;

// Gives each test a loopback output and the facade, then ends the engine so that the next test
// starts from nothing. The audio member is declared before the facade so that the output is set up
// first, and TearDown runs while it still exists.
class SimpleAudioEngineTest : public ::testing::Test {
 protected:
  void TearDown() override { CraneSound::SimpleAudioEngine::end(); }

  // Call this only after something has made the manager: existingManager() is null until then, and
  // the result is dereferenced unchecked.
  CDSoundEngine* soundEngine() { return CDAudioManager::existingManager()->soundEngine(); }

  testsupport::LoopbackAudio audio;
  CraneSound::SimpleAudioEngine* facade = CraneSound::SimpleAudioEngine::sharedEngine();
};

// Fetching the facade and calling setResource, even with null, must not make the manager. The
// first volume query does, which is why the same null check is made twice before it and reversed
// after it.
TEST_F(SimpleAudioEngineTest, TheFacadeAloneOpensNothing) {
  EXPECT_EQ(CDAudioManager::existingManager(), nullptr);
  facade->setResource("anything.zip");
  CraneSound::SimpleAudioEngine::setResource(nullptr);
  EXPECT_EQ(CDAudioManager::existingManager(), nullptr);
  EXPECT_FLOAT_EQ(facade->getEffectsVolume(), 1);
  EXPECT_NE(CDAudioManager::existingManager(), nullptr);
}

// A volume handed to the facade and the one its getter must return afterwards.
struct ClampCase {
  float given;
  float kept;
};

class FacadeClamps : public SimpleAudioEngineTest, public ::testing::WithParamInterface<ClampCase> {};

// Music and effects volumes follow the same rule, so each value goes through both: 1.5 is kept as
// 1, -0.2 as 0, and 0.4 unchanged.
TEST_P(FacadeClamps, VolumesStayBetweenZeroAndOne) {
  facade->setBackgroundMusicVolume(GetParam().given);
  EXPECT_FLOAT_EQ(facade->getBackgroundMusicVolume(), GetParam().kept);
  facade->setEffectsVolume(GetParam().given);
  EXPECT_FLOAT_EQ(facade->getEffectsVolume(), GetParam().kept);
}

// NaN has a row of its own because it compares false with any bound, so plain less-than tests
// could let it through. It must end as 1.
INSTANTIATE_TEST_SUITE_P(Values, FacadeClamps,
                         ::testing::Values(ClampCase{1.5f, 1}, ClampCase{-0.2f, 0}, ClampCase{0.4f, 0.4f},
                                           ClampCase{NAN, 1}));

TEST_F(SimpleAudioEngineTest, TheEngineItselfDoesNotClamp) {
  ::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(1.5f);
  // The class in the global namespace is not the facade of the same name in CraneSound. It hands
  // 1.5 back untouched, so callers that go round the facade have to keep the range themselves.
  EXPECT_FLOAT_EQ(::SimpleAudioEngine::sharedEngine()->backgroundMusicVolume(), 1.5f);
}

TEST_F(SimpleAudioEngineTest, EffectsPlayInGroupZeroWithIdsOfTheirOwn) {
  const unsigned int first = facade->playEffect(fixture("tone440_mono8.wav").c_str());
  ASSERT_NE(first, kSoundRejected);
  ASSERT_NE(first, kSoundNoSource);
  // The level is measured on channel 0 at 440 Hz, so this shows the fixture's tone being heard and
  // not just an id being returned.
  EXPECT_GT(testsupport::render(soundEngine()->openALContext(), 0.1).level(0, 440), 0.1);
  std::set<unsigned int> ids{first};
  // Forty more plays exceed the engine's 32 sources, so some source has to serve twice. 41
  // different ids prove that an id is not simply the source's name.
  for (int i = 0; i < 40; ++i) ids.insert(facade->playEffect(fixture("tone440_mono8.wav").c_str()));
  EXPECT_EQ(ids.size(), 41u) << "never repeated, though sources are";
  EXPECT_EQ(ids.count(kSoundRejected) + ids.count(kSoundNoSource), 0u);

  EXPECT_EQ(facade->playEffect(fixture("missing.wav").c_str()), kSoundRejected);
  // A null path is answered like a missing file.
  EXPECT_EQ(facade->playEffect(nullptr), kSoundRejected);
}

TEST_F(SimpleAudioEngineTest, AnOldIdNeverStopsALaterSoundOnItsSource) {
  ::SimpleAudioEngine* engine = ::SimpleAudioEngine::sharedEngine();
  // This looping effect and the 31 after it fill all 32 sources, and it is the oldest, so it is
  // the one to be cut off.
  const unsigned int old = engine->playEffect(fixture("tone440_mono8.wav"), true);
  std::vector<unsigned int> middle;
  for (int i = 0; i < 31; ++i) middle.push_back(engine->playEffect(fixture("tone440_mono8.wav"), true));
  // Every source is busy: the next effect cuts the oldest off and takes its source.
  const unsigned int latest = engine->playEffect(fixture("tone880_stereo16.wav"), true);
  // With the middle effects stopped, any 440 Hz tone left could only come from the old effect,
  // while the latest one sounds at 880 Hz.
  for (unsigned int id : middle) engine->stopEffect(id);
  ALCcontext* context = soundEngine()->openALContext();
  const auto before = testsupport::render(context, 0.1);
  EXPECT_LT(before.level(0, 440), 0.03) << "the old effect was cut off";
  const double level = before.level(0, 880);
  EXPECT_GT(level, 0.1);

  // The source that played this id now plays the 880 Hz tone. If an id led straight to its source,
  // these calls would silence the wrong sound.
  engine->stopEffect(old);
  engine->pauseEffect(old);
  engine->stopEffect(kSoundRejected);
  EXPECT_NEAR(testsupport::render(context, 0.1).level(0, 880), level, level * 0.1) << "the later sound plays on";
  engine->stopEffect(latest);
  EXPECT_LT(testsupport::render(context, 0.1).level(0, 880), 0.005) << "its own id stops it";
}

TEST_F(SimpleAudioEngineTest, FilesLoadOnceAndFreedIdsAreReusedLastInFirstOut) {
  ::SimpleAudioEngine::sharedEngine();
  // This manager counts its own ids from 0 but loads into the shared engine, which has to exist
  // already; hence the sharedEngine() call before it. As a local it is gone before TearDown ends
  // the engine.
  CDBufferManager buffers(soundEngine());
  const std::string a = fixture("tone440_mono8.wav");
  const std::string b = fixture("tone440_mono16.wav");
  const std::string c = fixture("tone880_stereo16.wav");
  EXPECT_EQ(buffers.bufferForFile(a, true), 0);
  EXPECT_EQ(buffers.bufferForFile(a, true), 0) << "loaded once";
  EXPECT_EQ(buffers.bufferForFile(SHELL_SOURCE_DIR "/tests/fixtures/../fixtures/sound/tone440_mono8.wav", true), 1)
      << "another text for the same file is another buffer";
  // With false the call only looks the file up, and -1 means it is not loaded.
  EXPECT_EQ(buffers.bufferForFile(b, false), -1);
  EXPECT_EQ(buffers.bufferForFile(fixture("missing.wav"), true), -1);
  EXPECT_EQ(buffers.bufferForFile(b, true), 2) << "the failed file's id comes back";
  // Ids 0, 1 and 2 are in use here. Freeing a and then b leaves 2 on top of 0, so c takes 2, a
  // takes 0, and b, finding none free, gets the new id 3.
  buffers.releaseBufferForFile(a);
  buffers.releaseBufferForFile(b);
  // Releasing a file that was never loaded must not add an id to the free ones, or the numbers
  // below would shift.
  buffers.releaseBufferForFile(fixture("never.wav"));
  EXPECT_EQ(buffers.bufferForFile(c, true), 2) << "last freed, first reused";
  EXPECT_EQ(buffers.bufferForFile(a, true), 0);
  EXPECT_EQ(buffers.bufferForFile(b, true), 3);
}

TEST_F(SimpleAudioEngineTest, AFileThatAppearsLaterPlays) {
  const std::string later = std::string(::testing::TempDir()) + "cranesound-later.wav";
  // A copy left by an earlier run would make the first play succeed, and copy_file without options
  // fails on an existing target.
  std::remove(later.c_str());
  EXPECT_EQ(facade->playEffect(later.c_str()), kSoundRejected);
  std::filesystem::copy_file(fixture("tone440_mono8.wav"), later);
  // The earlier failure must not be remembered for the path: the second call tries the file again.
  EXPECT_NE(facade->playEffect(later.c_str()), kSoundRejected);
  std::remove(later.c_str());
}

TEST_F(SimpleAudioEngineTest, DisabledStillLoadsThenRefuses) {
  ::SimpleAudioEngine* engine = ::SimpleAudioEngine::sharedEngine();
  engine->setEnabled(false);
  EXPECT_FALSE(CDAudioManager::existingManager()->enabled());
  EXPECT_EQ(engine->playEffect(fixture("tone440_mono8.wav"), false), kSoundRejected);
  // Slot 0 is filled although the play was refused, so loading comes before the check that
  // refuses.
  EXPECT_TRUE(soundEngine()->validateBufferId(0)) << "loaded";
  engine->setEnabled(true);
  engine->setMute(true);
  EXPECT_TRUE(soundEngine()->mute());
}

TEST_F(SimpleAudioEngineTest, SoundSourcesForFiles) {
  ::SimpleAudioEngine* engine = ::SimpleAudioEngine::sharedEngine();
  auto source = engine->soundSourceForFile(fixture("tone440_mono8.wav"));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->play());
  EXPECT_EQ(engine->soundSourceForFile(fixture("missing.wav")), nullptr);
  // The engine may end while the source is still held.
  CraneSound::SimpleAudioEngine::end();
  // Letting go of the source after the end must work, whichever of the two goes first.
  source.reset();
}

TEST_F(SimpleAudioEngineTest, MusicThroughTheFacadeAndEndingEverything) {
  facade->playBackgroundMusic(fixture("music440_quarter.wav").c_str(), true);
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());
  EXPECT_TRUE(facade->willPlayBackgroundMusic());
  facade->stopBackgroundMusic(true);
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());
  facade->playBackgroundMusic(fixture("music440_quarter.wav").c_str());
  // Without a loop argument the music plays once, which is 0 further loops.
  EXPECT_EQ(CDAudioManager::existingManager()->backgroundMusic()->numberOfLoops(), 0);
  facade->stopBackgroundMusic(false);
  facade->preloadEffect(fixture("tone440_mono8.wav").c_str());
  facade->unloadEffect(fixture("tone440_mono8.wav").c_str());

  CraneSound::SimpleAudioEngine::end();
  EXPECT_EQ(CDAudioManager::existingManager(), nullptr);
  EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateUninitialised);
  // A new call makes everything again.
  EXPECT_NE(CraneSound::SimpleAudioEngine::sharedEngine()->playEffect(fixture("tone440_mono8.wav").c_str()),
            kSoundRejected);
  EXPECT_NE(CDAudioManager::existingManager(), nullptr);
}

}  // namespace
