#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/LifeCycleSignals.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/NotificationCenter.h"

namespace {

using hostkit::LifeCycle;

// As the shell's main does, before the program starts a thread: a signal sent
// to the process then waits for the signal thread, whichever test runs.
[[maybe_unused]] const bool g_signalsBlocked = (hostkit::blockLifeCycleSignals(), true);

// Records the delegate's handlers and the notifications posted after them.
class LifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LifeCycle::shared().resetForTests();
    hostkit::NotificationCenter::defaultCenter().clearPosted();
    auto record = [this](const char* name) { return [this, name] { steps.push_back(name); }; };
    LifeCycle::shared().setDelegate({record("resign"), record("background"), record("foreground"), record("active"),
                                     record("terminate"), record("memory")});
  }
  void TearDown() override {
    hostkit::uninstallLifeCycleSignals();
    hostkit::setSuspendForTests(nullptr);
    LifeCycle::shared().resetForTests();
  }
  std::vector<std::string> posted() const {
    std::vector<std::string> names;
    for (const auto& notification : hostkit::NotificationCenter::defaultCenter().posted()) {
      names.push_back(notification.name);
    }
    return names;
  }
  // Sends the signal to the process and serves the main run loop until `count`
  // steps were seen.
  void signal(int number, size_t count) {
    ASSERT_EQ(::kill(::getpid(), number), 0);
    EXPECT_TRUE(hostkit::RunLoop::main().runUntil([&] { return steps.size() >= count; }, 10)) << number;
  }

  std::vector<std::string> steps;
};

TEST_F(LifeCycleTest, StepsCallTheDelegateThenPostTheNotifications) {
  LifeCycle& cycle = LifeCycle::shared();
  cycle.enterForeground();  // not in the background: nothing
  cycle.enterBackground();
  cycle.enterBackground();  // already there: nothing
  EXPECT_TRUE(cycle.isInBackground());
  cycle.enterForeground();
  cycle.memoryWarning();
  cycle.terminate();
  cycle.terminate();
  cycle.enterBackground();  // terminating: nothing more
  EXPECT_EQ(steps, (std::vector<std::string>{"resign", "background", "foreground", "active", "memory", "terminate"}));
  EXPECT_EQ(posted(),
            (std::vector<std::string>{
                "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
                "UIApplicationWillEnterForegroundNotification", "UIApplicationDidBecomeActiveNotification",
                "UIApplicationDidReceiveMemoryWarningNotification", "UIApplicationWillTerminateNotification"}));
  EXPECT_TRUE(cycle.isTerminating());
}

TEST_F(LifeCycleTest, SignalsReachTheStepsOnTheMainRunLoop) {
  int suspended = 0;
  hostkit::setSuspendForTests([&] { ++suspended; });
  ASSERT_TRUE(hostkit::installLifeCycleSignals());
  const struct {
    int number;
    std::vector<std::string> steps;  // all so far
  } cases[] = {
      {SIGUSR1, {"memory"}},
      {SIGTSTP, {"memory", "resign", "background"}},
      {SIGCONT, {"memory", "resign", "background", "foreground", "active"}},
      {SIGTERM, {"memory", "resign", "background", "foreground", "active", "terminate"}},
  };
  for (const auto& c : cases) {
    signal(c.number, c.steps.size());
    EXPECT_EQ(steps, c.steps) << c.number;
  }
  EXPECT_EQ(suspended, 1) << "stopped after entering the background";
  EXPECT_TRUE(LifeCycle::shared().isTerminating());

  // Ctrl-C, and the terminal that started the game closing.
  for (int number : {SIGINT, SIGHUP}) {
    LifeCycle::shared().resetForTests();
    steps.clear();
    LifeCycle::shared().setDelegate(
        {nullptr, nullptr, nullptr, nullptr, [this] { steps.push_back("terminate"); }, nullptr});
    signal(number, 1);
    EXPECT_EQ(steps, std::vector<std::string>{"terminate"}) << number;
  }
}

}  // namespace
