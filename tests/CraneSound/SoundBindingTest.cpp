// The sound rows of the scripts' bindings, under the real Lua host.
#include "CraneSound/CDAudioManager.h"
#include "CraneSound/CDSoundEngine.h"
#include "CraneSound/SimpleAudioEngine.h"
#include "tests/CraneSound/SoundTestSupport.h"
#include "tests/support/Classes/LuaHostFixture.h"

namespace {

// Runs scripts against the sound bindings with a loopback output. The base SetUp goes first
// because L() is used right after it, and the engine is ended before the base TearDown.
class SoundBindingTest : public testsupport::LuaHostTest {
 protected:
  void SetUp() override {
    testsupport::LuaHostTest::SetUp();
    // The trailing slash lets scripts append a bare file name to SOUNDS.
    lua_pushstring(L(), SHELL_SOURCE_DIR "/tests/fixtures/sound/");
    lua_setglobal(L(), "SOUNDS");
  }
  void TearDown() override {
    CraneSound::SimpleAudioEngine::end();
    testsupport::LuaHostTest::TearDown();
  }
  testsupport::LoopbackAudio audio;
};

TEST_F(SoundBindingTest, TheEighteenFunctions) {
  // The script reaches the clamping facade: 1.5 reads back as 1 and -0.2 as 0. The value 0.5 can
  // be compared exactly because a float holds it without rounding. Failure values arrive as plain
  // numbers, not as nil or an error, so scripts have to compare ids before using them.
  run(R"(
    local e = SimpleAudioEngine:sharedEngine()
    assert(e == SimpleAudioEngine:sharedEngine())
    SimpleAudioEngine:setResource("anything.zip")
    e:preloadBackgroundMusic(SOUNDS .. "music440_quarter.wav")
    e:playBackgroundMusic(SOUNDS .. "music440_quarter.wav")
    assert(e:isBackgroundMusicPlaying() and e:willPlayBackgroundMusic())
    e:pauseBackgroundMusic()
    assert(not e:isBackgroundMusicPlaying())
    e:resumeBackgroundMusic()
    e:rewindBackgroundMusic()
    e:stopBackgroundMusic()
    assert(not e:isBackgroundMusicPlaying())

    e:setBackgroundMusicVolume(1.5)
    assert(e:getBackgroundMusicVolume() == 1)
    e:setEffectsVolume(-0.2)
    assert(e:getEffectsVolume() == 0)
    e:setEffectsVolume(0.5)
    assert(e:getEffectsVolume() == 0.5)

    e:preloadEffect(SOUNDS .. "tone440_mono8.wav")
    local id = e:playEffect(SOUNDS .. "tone440_mono8.wav")
    assert(id ~= 0xFEEDBAB and id ~= 0xFEEDFAC and id > 0)
    e:stopEffect(id)
    e:unloadEffect(SOUNDS .. "tone440_mono8.wav")
    assert(e:playEffect(SOUNDS .. "missing.wav") == 0xFEEDBAB, "failure values pass unchanged")
    assert(e:playEffect(nil) == 0xFEEDBAB)
    e:stopEffect(0xFEEDBAB)
  )");
  EXPECT_EQ(CDAudioManager::existingManager()->backgroundMusic()->numberOfLoops(), 0) << "loop false by default";
  run(R"(SimpleAudioEngine:sharedEngine():playBackgroundMusic(SOUNDS .. "music440_quarter.wav", true))");
  // A true loop argument reaches the player as -1, where false gave 0.
  EXPECT_EQ(CDAudioManager::existingManager()->backgroundMusic()->numberOfLoops(), -1);
  run(R"(SimpleAudioEngine:sharedEngine():playEffect(SOUNDS .. "tone440_mono8.wav", 0))");
  // The play above passes the number 0 where a boolean belongs. The first script unloaded its
  // effect, which freed id 0, so a filled slot 0 shows that this call got through and loaded its
  // file.
  EXPECT_TRUE(CDAudioManager::existingManager()->soundEngine()->validateBufferId(0));
}

TEST_F(SoundBindingTest, AReferenceKeptAcrossTheEndRaisesAScriptError) {
  run(R"(kept = SimpleAudioEngine:sharedEngine()
         assert(kept:playEffect(SOUNDS .. "tone440_mono8.wav") ~= 0xFEEDBAB))");
  // Ending the engine leaves the script's variable holding a reference to an object that is gone.
  CraneSound::SimpleAudioEngine::end();
  // Calls through the kept reference must raise an error that pcall can catch. The method is
  // looked up on kept before pcall starts, so that lookup still has to work after the end. The
  // search for the message is a plain one, without Lua patterns.
  run(R"(
    local ok, err = pcall(kept.playEffect, kept, SOUNDS .. "tone440_mono8.wav")
    assert(not ok and err:find("invalid 'self'", 1, true), tostring(err))
    ok = pcall(kept.getEffectsVolume, kept)
    assert(not ok)
    -- Fetched again, the singleton works.
    local fresh = SimpleAudioEngine:sharedEngine()
    assert(fresh:playEffect(SOUNDS .. "tone440_mono8.wav") ~= 0xFEEDBAB)
    assert(not pcall(fresh.stopEffect, nil, 1), "nil self")
  )");
}

TEST_F(SoundBindingTest, HasSoundDeviceSaysWhetherWhatPlaysIsHeard) {
  using Failure = hostkit::AudioOutputDriver::Failure;
  // One output set-up and whether hasSoundDevice must say yes. Only a device that really opens
  // counts: the third row asks for loopback but its device fails, so the answer is false.
  struct Case {
    const char* output;
    bool loopback;
    Failure failure;
    bool heard;
  };
  const Case cases[] = {{"a loopback device", true, Failure::None, true},
                        {"the null output of a machine without sound", false, Failure::None, false},
                        {"no device at all", true, Failure::Device, false}};
  for (const Case& c : cases) {
    // Both settings have to be in place before sharedEngine() opens the output. The end() at the
    // foot of the loop makes the next row open it afresh.
    hostkit::AudioOutputDriver::useLoopback(c.loopback, testsupport::kRate);
    hostkit::AudioOutputDriver::setFailure(c.failure);
    // The row's description becomes the assert message, so a failure names its row.
    run(std::string("assert(SimpleAudioEngine:sharedEngine():hasSoundDevice() == ") + (c.heard ? "true" : "false") +
        ", '" + c.output + "')");
    CraneSound::SimpleAudioEngine::end();
  }
  // The failure is a static setting, and the last row leaves it at Device, so it would outlive
  // this test.
  hostkit::AudioOutputDriver::setFailure(Failure::None);
}

}  // namespace
