// gameshell as a process with a set number of frames: the run's length
// reaches the scripts, and the sample walks every stop of its tour in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// The shell's output of a headless run of `frames` frames on the sample.
std::string runSample(const std::string& writable, int frames) {
  const std::string command = std::string(SHELL_BINARY_DIR "/ios/gameshell --resources ") +
                              SHELL_SOURCE_DIR "/samples/hello --writable '" + writable + "' --frames " +
                              std::to_string(frames) + " 2>&1";
  std::string output;
  FILE* shell = ::popen(command.c_str(), "r");
  if (!shell) return output;
  char chunk[4096];
  while (size_t read = std::fread(chunk, 1, sizeof chunk, shell)) output.append(chunk, read);
  EXPECT_EQ(::pclose(shell), 0) << output;
  return output;
}

TEST(GameShellSteppedRun, TheSampleWalksEveryStopOfItsTourInTheRun) {
  testsupport::ScratchFolder writable("shell-stepped-run");
  // Two frames for the title and each of the ten stops.
  const std::string output = runSample(writable.path(), 22);
  for (const char* stop : {"Sprites and actions", "Labels and text input", "Tile map", "Particles and effects",
                           "Transitions", "Sound", "Movie clips and widgets", "Native dialogs and sharing",
                           "Platform login and user centre", "Script HTTP request"}) {
    EXPECT_NE(output.find(std::string("hello: open ") + stop + "\n"), std::string::npos) << stop;
  }
}

TEST(GameShellSteppedRun, ARunTooShortToShareStaysOnTheTitle) {
  testsupport::ScratchFolder writable("shell-short-run");
  EXPECT_EQ(runSample(writable.path(), 3).find("hello: open "), std::string::npos);
}

}  // namespace
