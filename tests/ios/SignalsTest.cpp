// gameshell as a process: life-cycle signals reach the application's steps,
// and a terminating signal keeps what the scripts stored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Eventually.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/SampleServers.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

using testsupport::eventually;

// The shell on the signal fixture, after `prefix` (a program that runs it).
pid_t launchShell(const std::string& writable, std::vector<std::string> prefix = {}) {
  for (const char* arg :
       {SHELL_BINARY_DIR "/ios/gameshell", "--resources", SHELL_SOURCE_DIR "/tests/fixtures/signals", "--writable"})
    prefix.push_back(arg);
  prefix.push_back(writable);
  return testsupport::spawnChild(prefix);
}

// Waits (bounded) for the shell to leave a file in its writable folder.
bool appears(const std::filesystem::path& file) {
  return eventually([&] { return std::filesystem::exists(file); });
}

// Waits (bounded) for the shell to stop (WUNTRACED) or continue (WCONTINUED);
// a lost signal fails here instead of hanging the test.
bool reaches(pid_t shell, int which) {
  return eventually(
      [&] {
        int status = 0;
        if (::waitpid(shell, &status, which | WNOHANG) != shell) return false;
        return which == WUNTRACED ? WIFSTOPPED(status) : WIFCONTINUED(status);
      },
      std::chrono::seconds(20));
}

size_t lineCount(const std::filesystem::path& file) {
  const std::string text = std::filesystem::exists(file) ? testsupport::readFile(file) : std::string();
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(GameShellSignals, StopContinueAndTerminateRunTheLifeCycleAndKeepTheUserDefaults) {
  testsupport::ScratchFolder writable("shell-signals");
  const pid_t shell = launchShell(writable.path());
  ASSERT_GT(shell, 0);
  ASSERT_TRUE(appears(writable.path("ready")));

  int status = 0;
  ASSERT_EQ(::kill(shell, SIGUSR1), 0);  // a memory warning: the shell runs on
  ASSERT_EQ(::kill(shell, SIGTSTP), 0);
  ASSERT_EQ(::waitpid(shell, &status, WUNTRACED), shell);
  EXPECT_TRUE(WIFSTOPPED(status)) << "stopped after the background step";
  EXPECT_TRUE(std::filesystem::exists(writable.path("background")));
  ASSERT_EQ(::kill(shell, SIGCONT), 0);
  ASSERT_EQ(::waitpid(shell, &status, WCONTINUED), shell);
  EXPECT_TRUE(WIFCONTINUED(status));

  ASSERT_EQ(::kill(shell, SIGTERM), 0);
  ASSERT_EQ(::waitpid(shell, &status, 0), shell);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(testsupport::readFile(writable.path("UserDefault.xml")).find("<kept>yes</kept>"), std::string::npos)
      << "flushed on the way out";
}

// Each trip waits for the step before it: a stop signal sent while a
// continue is still pending would make the kernel drop the continue.
TEST(GameShellSignals, FiftyQuickStopsAndContinuesThenATerminateAreAllHandled) {
  testsupport::ScratchFolder writable("shell-signal-burst");
  const pid_t shell = launchShell(writable.path());
  ASSERT_GT(shell, 0);
  ASSERT_TRUE(appears(writable.path("ready")));
  const std::filesystem::path steps = writable.path("steps");
  constexpr size_t kTrips = 50;
  for (size_t trip = 0; trip < kTrips; ++trip) {
    ASSERT_EQ(::kill(shell, SIGTSTP), 0);
    if (!reaches(shell, WUNTRACED)) {
      ::kill(shell, SIGKILL);
      ::waitpid(shell, nullptr, 0);
      FAIL() << "stop " << trip + 1 << " was never handled";
    }
    ASSERT_EQ(::kill(shell, SIGCONT), 0);
    ASSERT_TRUE(reaches(shell, WCONTINUED));
    if (!eventually([&] { return lineCount(steps) >= 2 * (trip + 1); }, std::chrono::seconds(20))) {
      ::kill(shell, SIGKILL);
      ::waitpid(shell, nullptr, 0);
      FAIL() << "continue " << trip + 1 << " was never handled";
    }
  }
  ASSERT_EQ(::kill(shell, SIGTERM), 0);
  EXPECT_EQ(testsupport::waitForChild(shell, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 0)
      << "the terminate was handled";
  std::string expected;
  for (size_t trip = 0; trip < kTrips; ++trip) expected += "background\nforeground\n";
  EXPECT_EQ(testsupport::readFile(steps), expected);
}

bool keptTheUserDefaults(const testsupport::ScratchFolder& writable) {
  const std::filesystem::path file = writable.path("UserDefault.xml");
  return std::filesystem::exists(file) && testsupport::readFile(file).find("<kept>yes</kept>") != std::string::npos;
}

// A closed terminal (SIGHUP) ends the game as SIGTERM does. Started under
// nohup the game plays on: a trip to the background and back after the
// hang-up is still seen, and SIGTERM ends it.
TEST(GameShellSignals, AClosedTerminalEndsTheGameAndKeepsTheUserDefaultsButNotUnderNohup) {
  const struct {
    const char* name;
    std::vector<std::string> prefix;
  } cases[] = {{"terminal", {}}, {"nohup", {"nohup"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder writable(std::string("shell-hangup-") + c.name);
    const pid_t shell = launchShell(writable.path(), c.prefix);
    ASSERT_GT(shell, 0);
    ASSERT_TRUE(appears(writable.path("ready")));
    ASSERT_EQ(::kill(shell, SIGHUP), 0);
    if (!c.prefix.empty()) {
      ASSERT_EQ(::kill(shell, SIGTSTP), 0);
      ASSERT_TRUE(reaches(shell, WUNTRACED));
      ASSERT_EQ(::kill(shell, SIGCONT), 0);
      ASSERT_TRUE(reaches(shell, WCONTINUED));
      EXPECT_TRUE(eventually([&] { return lineCount(writable.path("steps")) >= 2; }, std::chrono::seconds(20)))
          << "the game played on after the hang-up";
      ASSERT_EQ(::kill(shell, SIGTERM), 0);
    }
    EXPECT_EQ(testsupport::waitForChild(shell, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 0);
    EXPECT_TRUE(keptTheUserDefaults(writable)) << "flushed on the way out";
  }
}

// ./dev run's terminal closing: the hang-up reaches the whole job, the
// stand-in (tools/standin.py), its platform server and the game under it.
// The game ends flushed, the platform server writes the players it keeps
// when the stand-in stops it, and the stand-in ends with the game's status.
TEST(GameShellSignals, AClosedTerminalUnderTheStandInKeepsTheGamesAndTheServersState) {
  testsupport::ScratchFolder scratch("shell-hangup-standin");
  const std::string resources = testsupport::sampleWithServersOn(scratch, testsupport::freeLoopbackPorts(5));
  ASSERT_FALSE(resources.empty());
  testsupport::ScratchFolder writable("shell-hangup-standin-game");
  const std::string state = scratch.path("standin-state.json");
  // setsid: the stand-in leads a process group of its own, as a terminal's job does.
  const pid_t job = launchShell(
      writable.path(), {"setsid", "python3", SHELL_SOURCE_DIR "/tools/standin.py", "--state", state, resources, "--"});
  ASSERT_GT(job, 0);
  ASSERT_TRUE(appears(writable.path("ready")));
  ASSERT_EQ(::kill(-job, SIGHUP), 0);
  EXPECT_EQ(testsupport::waitForChild(job, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 0);
  EXPECT_TRUE(keptTheUserDefaults(writable)) << "the game flushed on the way out";
  EXPECT_TRUE(std::filesystem::exists(state)) << "the platform server wrote its state";
}

// The stand-in's platform server: its child that runs platform_server.py, or 0.
pid_t platformServerOf(pid_t standIn) {
  const std::string task = "/proc/" + std::to_string(standIn) + "/task/" + std::to_string(standIn) + "/children";
  std::istringstream children(testsupport::readFile(task));
  for (pid_t child = 0; children >> child;)
    if (testsupport::readFile("/proc/" + std::to_string(child) + "/cmdline").find("platform_server.py") !=
        std::string::npos)
      return child;
  return 0;
}

// Whether the process has taken the signal sent to it: none of its threads
// holds it pending any more.
bool taken(pid_t pid, int number) {
  std::istringstream status(testsupport::readFile("/proc/" + std::to_string(pid) + "/status"));
  const unsigned long long bit = 1ULL << (number - 1);
  for (std::string line; std::getline(status, line);)
    if ((line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) &&
        (std::stoull(line.substr(7), nullptr, 16) & bit) != 0)
      return false;
  return true;
}

// A server of the stand-in that ends while the game plays ends the game as
// SIGTERM does, and the stand-in says so, whatever came before: a script's
// background job (SIGINT ignored, as `cmd &` has it) interrupted as a group,
// which only the platform server takes, the platform server dying, or dying
// after an interrupt the game ignored. The terminal's interrupt (Ctrl+C)
// reaches the game too, and one sent to the stand-in alone is passed on to
// it: the game ends on it, and nothing is said. The game ends flushed and the
// job with its status.
TEST(GameShellSignals, AServerThatEndsUnderTheStandInEndsTheGame) {
  enum class Step { InterruptTheJob, InterruptTheStandIn, KillThePlatformServer };
  const std::vector<std::string> ignoringInterrupts{"sh", "-c", "trap '' INT; exec \"$@\"", "sh"};
  const struct {
    const char* name;
    std::vector<std::string> launcher;  // before the stand-in, which leads a process group of its own
    std::vector<std::string> game;      // between the stand-in and the game
    std::vector<Step> steps;
    bool told;  // the stand-in says a server stopped
  } cases[] = {
      {"a background job interrupted", ignoringInterrupts, {}, {Step::InterruptTheJob}, true},
      {"the platform server killed", {}, {}, {Step::KillThePlatformServer}, true},
      {"the terminal's interrupt", {}, {}, {Step::InterruptTheJob}, false},
      {"an interrupt to the stand-in alone", {}, {}, {Step::InterruptTheStandIn}, false},
      {"the platform server killed after an interrupt the game ignored",
       {},
       ignoringInterrupts,
       {Step::InterruptTheStandIn, Step::KillThePlatformServer},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder scratch("shell-standin-server-ends");
    const std::string resources = testsupport::sampleWithServersOn(scratch, testsupport::freeLoopbackPorts(5));
    ASSERT_FALSE(resources.empty());
    testsupport::ScratchFolder writable("shell-standin-server-ends-game");
    const std::string state = scratch.path("standin-state.json");
    const std::string said = scratch.path("said.txt");
    std::vector<std::string> prefix{"setsid"};
    prefix.insert(prefix.end(), c.launcher.begin(), c.launcher.end());
    for (const std::string& arg : {std::string("sh"), std::string("-c"), std::string("exec \"$@\" 2>\"$0\""), said,
                                   std::string("python3"), std::string(SHELL_SOURCE_DIR "/tools/standin.py"),
                                   std::string("--state"), state, resources, std::string("--")})
      prefix.push_back(arg);
    prefix.insert(prefix.end(), c.game.begin(), c.game.end());
    const pid_t job = launchShell(writable.path(), prefix);
    ASSERT_GT(job, 0);
    ASSERT_TRUE(appears(writable.path("ready")));
    for (const Step step : c.steps) {
      if (step == Step::InterruptTheJob) {
        ASSERT_EQ(::kill(-job, SIGINT), 0);
      } else if (step == Step::InterruptTheStandIn) {
        ASSERT_EQ(::kill(job, SIGINT), 0);
        ASSERT_TRUE(eventually([&] { return taken(job, SIGINT); }));
      } else {
        const pid_t server = platformServerOf(job);
        ASSERT_GT(server, 0);
        ASSERT_EQ(::kill(server, SIGKILL), 0);
      }
    }
    EXPECT_EQ(testsupport::waitForChild(job, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 0);
    EXPECT_TRUE(keptTheUserDefaults(writable)) << "the game ended flushed";
    if (std::find(c.steps.begin(), c.steps.end(), Step::KillThePlatformServer) == c.steps.end()) {
      EXPECT_TRUE(std::filesystem::exists(state)) << "the platform server wrote its state";
    }
    const std::string output = testsupport::readFile(said);
    EXPECT_EQ(
        output.find("stand-in: the platform server has stopped; the game is ended as on SIGTERM") != std::string::npos,
        c.told)
        << output;
  }
}

}  // namespace
