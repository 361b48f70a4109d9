// The two decoding roads on the generated fixtures, and the path lookup.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CraneSound/CDOpenALSupport.h"
#include "CraneSound/CDUtilities.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "tests/CraneSound/SoundTestSupport.h"

namespace {

// One row of the decoding table: a fixture and what CDGetOpenALAudioData must report for it, with
// size in bytes and rate in Hz. A zero format marks a file that must be refused, and such a row's
// size and rate are not compared.
struct DecodeCase {
  const char* file;
  ALenum format;  // 0: refused
  ALsizei size;
  ALsizei rate;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, TakesOrRefusesTheFile) {
  const DecodeCase& c = GetParam();
  // The outputs start at -1, which no row expects, so a decoder that accepts a file but leaves one
  // of them unset fails the comparisons below.
  ALsizei size = -1, rate = -1;
  ALenum format = -1;
  void* data = CDGetOpenALAudioData(testsupport::fixture(c.file), &size, &format, &rate);
  // A refusal is told by the null pointer alone, and there is then nothing to free.
  if (c.format == 0) {
    EXPECT_EQ(data, nullptr);
    return;
  }
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(format, c.format);
  // Bytes are frames times channels times bytes per sample: 22050 * 2 * 2 = 88200 for a 16-bit
  // stereo row.
  EXPECT_EQ(size, c.size);
  EXPECT_EQ(rate, c.rate);
  // The samples belong to the caller, who gives them back with free, not delete.
  std::free(data);
}

// Half a second at 44100 Hz is 22050 frames.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DecodeTest,
    ::testing::Values(DecodeCase{"tone440_mono8.wav", AL_FORMAT_MONO8, 22050, 44100},
                      DecodeCase{"tone440_mono16.wav", AL_FORMAT_MONO16, 44100, 44100},
                      DecodeCase{"tone440_stereo8.wav", AL_FORMAT_STEREO8, 44100, 44100},
                      DecodeCase{"tone880_stereo16.wav", AL_FORMAT_STEREO16, 88200, 44100},
                      DecodeCase{"tone880_stereo.flac", AL_FORMAT_STEREO16, 88200, 44100},
                      DecodeCase{"tone440_24bit.wav", 0, 0, 0}, DecodeCase{"tone440_3ch.wav", 0, 0, 0},
                      DecodeCase{"tone440_bigendian.wav", 0, 0, 0}, DecodeCase{"tone440_mulaw.wav", 0, 0, 0},
                      DecodeCase{"tone.aac", 0, 0, 0}, DecodeCase{"missing.wav", 0, 0, 0}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so tone440_mono8.wav
      // becomes tone440_mono8_wav.
      std::string name = info.param.file;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(Decoders, TheExtensionChoosesTheRoadWhateverItsCase) {
  // A 24-bit WAV is refused by the wave road but read by the converting one.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cranesound-decoders";
  std::filesystem::create_directories(dir);
  for (const char* name : {"deep.WAV", "deep.aiff", "deep"}) {
    // The same bytes go under three names, so only the name can change the outcome. Overwriting
    // copes with a directory left behind when the ASSERT below ends a run before the clean-up.
    std::filesystem::copy_file(testsupport::fixture("tone440_24bit.wav"), dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  ALsizei size = 0, rate = 0;
  ALenum format = 0;
  EXPECT_EQ(CDGetOpenALAudioData((dir / "deep.WAV").string(), &size, &format, &rate), nullptr);
  for (const char* name : {"deep.aiff", "deep"}) {
    void* data = CDGetOpenALAudioData((dir / name).string(), &size, &format, &rate);
    ASSERT_NE(data, nullptr) << name;
    EXPECT_EQ(format, AL_FORMAT_MONO16);
    // The 24-bit samples come out as 16-bit: 22050 frames * 2 bytes = 44100.
    EXPECT_EQ(size, 44100);
    std::free(data);
  }
  std::filesystem::remove_all(dir);
}

TEST(Decoders, AnUndecodableFileIsLogged) {
  // The capture has to exist before the decoding call whose message it looks for.
  hostkit::SystemLogCapture log;
  ALsizei size = 0, rate = 0;
  ALenum format = 0;
  EXPECT_EQ(CDGetOpenALAudioData(testsupport::fixture("tone.aac"), &size, &format, &rate), nullptr);
  EXPECT_TRUE(log.contains("cannot decode sound file")) << "logged";
  EXPECT_TRUE(log.contains("tone.aac"));
}

TEST(CDUtilities, AbsolutePathsStayAndRelativeOnesAreLookedUpInTheBundle) {
  hostkit::Bundle& bundle = hostkit::Bundle::mainBundle();
  bundle.setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures");
  // An absolute path comes back as given even though no such file exists.
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("/nowhere/a.wav"), "/nowhere/a.wav");
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("sound/tone440_mono8.wav"),
            SHELL_SOURCE_DIR "/tests/fixtures/sound/tone440_mono8.wav");
  // A relative path that is not found comes back unchanged, not empty.
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("sound/absent.wav"), "sound/absent.wav");
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath("tone440_mono8.wav"), "tone440_mono8.wav")
      << "looked up at the top of the bundle only";
  EXPECT_EQ(CDUtilities::fullPathFromRelativePath(""), "");
  // The main bundle is shared by the whole process, so the path set above would otherwise reach
  // later tests.
  bundle.resetForTests();
}

}  // namespace
