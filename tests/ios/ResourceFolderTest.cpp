// The resource folder a start names: a file, a missing folder or a folder
// without the game's first script is refused with status 2 and one line,
// before anything of the game runs.
#include "ios/ResourceFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/hostkit/ScratchFolder.h"

namespace {

struct FolderCase {
  const char* name;
  const char* file;     // written below the scratch folder; null: nothing
  const char* given;    // what follows --resources, below the scratch folder
  const char* refusal;  // a part of the one line; null: accepted
};

class ResourceFolderCases : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ResourceFolderCases, AreAcceptedOrRefusedInOneLine) {
  testsupport::ScratchFolder scratch("shell-resources");
  // The cases that write a file all write the same text, also where the script is named as
  // encrypted, so acceptance here follows from the path that exists and not from what the file
  // holds.
  if (GetParam().file) scratch.write(GetParam().file, "return true\n");
  const std::string refusal = refusedResourceFolder(scratch.path(GetParam().given));
  if (!GetParam().refusal) {
    EXPECT_EQ(refusal, "");
    return;
  }
  EXPECT_NE(refusal.find(GetParam().refusal), std::string::npos) << refusal;
  // The refusal carries no line break of its own, not even at the end; the process's output in the
  // test below does end in one.
  EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
}

// AFile names the script itself as the folder, so the path exists but is of the wrong kind, unlike
// NoFolder, where nothing is written. The generator at the end puts the case name into the test
// name, which GoogleTest allows only with letters, digits and underscores and without duplicates.
INSTANTIATE_TEST_SUITE_P(Starts, ResourceFolderCases,
                         ::testing::Values(FolderCase{"PlainScript", "game/bootstrap/GameUpdater.lua", "game", nullptr},
                                           FolderCase{"EncryptedScript", "game/bootstrap.GameUpdater", "game", nullptr},
                                           FolderCase{"ResourceLibrary",
                                                      "game/release/214/1992mansfortunesareaccordingtohispains", "game",
                                                      nullptr},
                                           FolderCase{"AFile", "game/bootstrap/GameUpdater.lua",
                                                      "game/bootstrap/GameUpdater.lua", "is a file, not a folder"},
                                           FolderCase{"NoFirstScript", "game/bootstrap/Other.lua", "game",
                                                      "first script bootstrap.GameUpdater is missing"},
                                           FolderCase{"NoFolder", nullptr, "absent", "does not exist"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(GameShellStart, AFolderWithoutTheGameEndsWithStatusTwoAndOneLine) {
  testsupport::ScratchFolder scratch("shell-no-game");
  // An unrelated file makes the folder exist, so the start is refused for the missing first script
  // and not for a missing folder.
  scratch.write("game/readme.txt", "not a game\n");
  // popen hands over standard output only; 2>&1 joins standard error to it, so the exact
  // comparison below covers both.
  const std::string command = std::string(SHELL_BINARY_DIR "/ios/gameshell --resources '") + scratch.path("game") +
                              "' --writable '" + scratch.path("writable") + "' --frames 1 2>&1";
  std::string output;
  FILE* shell = ::popen(command.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  char chunk[4096];
  while (size_t read = std::fread(chunk, 1, sizeof chunk, shell)) output.append(chunk, read);
  // pclose waits for the command and returns a wait status, not an exit code: WEXITSTATUS means
  // something only once WIFEXITED holds.
  const int status = ::pclose(shell);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 2) << output;
  EXPECT_EQ(output, "gameshell: the resource folder " + scratch.path("game") +
                        " holds no game: its first script bootstrap.GameUpdater is missing\n");
}

}  // namespace
