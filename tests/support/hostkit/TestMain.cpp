// The test programs' entry. Code under test that ends the process while a
// test runs (an exit() with status 0) must not read as a pass: such an exit
// fails the program instead. After each test the view kit starts afresh, so
// nothing a test left shown, focused or recorded reaches the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostkit/foundation/PicturesFolder.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/ui/FreshStart.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

std::string g_running;  // the test running now, empty between tests
pid_t g_runningPid = 0;

class EarlyExitGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    g_running = std::string(info.test_suite_name()) + "." + info.name();
    g_runningPid = getpid();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    g_running.clear();
    g_runningPid = 0;
  }
};

// After the test's fixture is gone, so what it still held is let go of too.
class KitFreshStart : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { hostkit::resetKitForFreshStart(); }
};

void failAnExitDuringATest() {
  // A forked death test's child exits on purpose.
  if (g_running.empty() || g_runningPid != getpid()) return;
  std::fprintf(stderr, "%s ended the process before it finished\n", g_running.c_str());
  std::fflush(stderr);
  _exit(1);
}

// The game's data folder (keychain, user defaults, downloads) of everything
// the program runs is a fresh one of its own, gone when it ends: a test never
// reads or changes a person's own game data, nor another program's.
void useOwnDataHome() {
  static const testsupport::ScratchFolder dataHome("shell-test-data");
  if (!dataHome.path().empty()) setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
}

bool isDeathTestChild(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strstr(argv[i], "internal_run_death_test") != nullptr) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool deathTestChild = isDeathTestChild(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // The tests read what the platform stand-ins were asked to do.
  hostkit::setTestDriverAttached(true);
  // The picture chooser never shows the person's own pictures in a test: a
  // test that wants pictures points it at a folder of its own.
  setenv(hostkit::kPicturesFolderVariable, "/dev/null/no-pictures", 1);
  if (!deathTestChild) {
    useOwnDataHome();  // a death test's child keeps its parent's
    ::testing::UnitTest::GetInstance()->listeners().Append(new EarlyExitGuard);
    ::testing::UnitTest::GetInstance()->listeners().Append(new KitFreshStart);
    std::atexit(failAnExitDuringATest);
  }
  return RUN_ALL_TESTS();
}
