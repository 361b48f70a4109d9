// What a headless launch to the sample's title loads: not the libraries that
// only a window, a transfer, a sound, the kit's drawing, a socket, a cipher, a
// regular expression or text in a system font needs (they open on their first
// call), nor, at start, the XML reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// The dynamic loader's account of every library a one-frame run loads.
std::string launchLoaderLog(const std::string& writable) {
  const std::string command = std::string("LD_DEBUG=files " SHELL_BINARY_DIR "/ios/gameshell --resources ") +
                              SHELL_SOURCE_DIR "/samples/hello --writable '" + writable + "' --frames 1 2>&1";
  std::string output;
  FILE* shell = ::popen(command.c_str(), "r");
  if (!shell) return output;
  char chunk[4096];
  while (size_t read = std::fread(chunk, 1, sizeof chunk, shell)) output.append(chunk, read);
  EXPECT_EQ(::pclose(shell), 0);
  return output;
}

TEST(GameShellLaunch, TheTitleLoadsNoLibraryItsFirstFrameDoesNotUse) {
  testsupport::ScratchFolder writable("shell-launch-libraries");
  const std::string log = launchLoaderLog(writable.path());
  ASSERT_NE(log.find("libEGL"), std::string::npos) << "the loader's account is there";
  for (const char* library : {"libSDL2", "libcurl", "libsndfile", "libcairo", "libpango", "libgobject", "libopenal",
                              "libwebsockets", "libssl", "libcrypto", "libicui18n", "libfontconfig", "libfreetype"}) {
    EXPECT_EQ(log.find(library), std::string::npos) << library;
  }
  // libxml2 comes with the GL driver's own libraries, not with the shell: at
  // start the loader searches only what the shell itself needs.
  const size_t xml = log.find("file=libxml2.so.2");
  ASSERT_NE(xml, std::string::npos);
  const std::string xmlLine = log.substr(xml, log.find('\n', xml) - xml);
  EXPECT_EQ(xmlLine.find("gameshell"), std::string::npos) << xmlLine;
}

}  // namespace
