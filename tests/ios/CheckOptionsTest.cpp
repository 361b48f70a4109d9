// gameshell --check-options as a process, as ./dev run asks it before it
// starts its stand-in: the options and the resource folder are judged and
// answered at once, and nothing of the game starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/hostkit/ScratchFolder.h"

namespace {

struct Answer {
  int status = -1;
  std::string output;  // both outputs
};

Answer ask(const std::string& options) {
  const std::string command = std::string(SHELL_BINARY_DIR "/ios/gameshell --check-options ") + options + " 2>&1";
  Answer answer;
  FILE* shell = ::popen(command.c_str(), "r");
  if (!shell) return answer;
  char chunk[4096];
  while (size_t read = std::fread(chunk, 1, sizeof chunk, shell)) answer.output.append(chunk, read);
  const int status = ::pclose(shell);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

TEST(GameShellCheckOptions, AnswersAtOnceAndStartsNothing) {
  testsupport::ScratchFolder scratch("shell-check-options");
  const std::string sample = "--resources " SHELL_SOURCE_DIR "/samples/hello";
  const std::string writable = scratch.path("writable");
  const struct {
    std::string options;
    int status;
    std::string said;  // the start of the output; empty: nothing said
  } cases[] = {
      {sample + " --writable " + writable + " --frames 3", 0, ""},
      {sample + " --writable " + writable + " --window --scale 2", 0, ""},
      {sample + " --writable " + writable + " --bogus", 2, "gameshell: unknown option: --bogus\n"},
      {sample + " --writable " + writable + " --scale 2", 2, "gameshell: --scale sizes the window: it needs --window"},
      {"--resources " + scratch.path("none") + " --writable " + writable, 2, "gameshell: "},
      {"--help", 0, "usage: gameshell [OPTIONS]\n"},
      {"--version", 0, "gameshell "},
  };
  for (const auto& c : cases) {
    const Answer answer = ask(c.options);
    EXPECT_EQ(answer.status, c.status) << c.options << "\n" << answer.output;
    if (c.said.empty()) {
      EXPECT_EQ(answer.output, "") << c.options;
    } else {
      EXPECT_EQ(answer.output.rfind(c.said, 0), 0u) << c.options << "\n" << answer.output;
    }
    EXPECT_FALSE(std::filesystem::exists(writable)) << "the game did not start: " << c.options;
  }
}

}  // namespace
