// The frame clock, run-loop timers, display links and cross-thread posting.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include "hostkit/app/Clock.h"
#include "hostkit/app/DisplayLink.h"
#include "hostkit/app/RunLoop.h"
#include "tests/support/hostkit/SteppedClock.h"

using namespace hostkit;

namespace testsupport {
namespace {

// The microsecond difference may be negative; the seconds term makes up for it.
std::int64_t microsSince(const Timeval& start, const Timeval& end) {
  return (end.seconds - start.seconds) * 1000000 + (end.microseconds - start.microseconds);
}

TEST(ClockTest, SteppedRefreshesAreExactlyOneSixtiethEach) {
  // The guard must live as long as the test. RealTimeDoesNotStep expects the shared clock in real
  // time, so stepped mode has to end with the guard.
  SteppedClock stepped;
  Clock& clock = Clock::shared();
  const Timeval start = clock.now();
  const double startUptime = clock.uptime();
  EXPECT_EQ(start.microseconds, 0) << "stepped time starts on a whole second";
  std::int64_t stepped_so_far = 0;
  for (std::int64_t n : {1, 2, 3, 59, 60, 61, 3600, 216000}) {
    // The listed numbers are totals, so only the difference is stepped: going from 3 to 59 takes
    // 56 refreshes.
    clock.stepRefreshes(n - stepped_so_far);
    stepped_so_far = n;
    SCOPED_TRACE(n);
    EXPECT_EQ(clock.refreshCount(), n);
    EXPECT_EQ(clock.steppedElapsed(), static_cast<double>(n) / 60);
    EXPECT_NEAR(clock.uptime() - startUptime, static_cast<double>(n) / 60, 1e-9);
    // Wall time in whole microseconds: the exact time rounded, never drifting.
    EXPECT_EQ(microsSince(start, clock.now()), (n * 1000000 + 30) / 60);
  }
  EXPECT_EQ(microsSince(start, clock.now()), 3600LL * 1000000) << "an hour of frames is an hour";
}

TEST(ClockTest, SteppedTimeStandsStillAndIgnoresNegativeSteps) {
  SteppedClock stepped;
  Clock& clock = Clock::shared();
  const double before = clock.uptime();
  clock.stepRefreshes(0);
  clock.stepRefreshes(-5);
  clock.advance(-1);
  EXPECT_EQ(clock.uptime(), before);
  clock.advance(0.25);
  EXPECT_EQ(clock.steppedElapsed(), 0.25);
}

TEST(ClockTest, SteppedWallTimeInSecondsFollowsSteps) {
  SteppedClock stepped;
  Clock& clock = Clock::shared();
  const double start = clock.wallTime();
  EXPECT_EQ(start, static_cast<double>(clock.now().seconds)) << "starts on a whole second";
  // Free advances and refreshes add up: 10.4 s and then 30 / 60 s give 10.9.
  clock.advance(10.4);
  EXPECT_NEAR(clock.wallTime() - start, 10.4, 1e-6);
  clock.stepRefreshes(30);
  EXPECT_NEAR(clock.wallTime() - start, 10.9, 1e-6);
}

TEST(ClockTest, RealTimeDoesNotStep) {
  Clock& clock = Clock::shared();
  ASSERT_EQ(clock.mode(), Clock::Mode::RealTime);
  clock.stepRefreshes(100);
  EXPECT_EQ(clock.refreshCount(), 0);
  const double a = clock.uptime();
  EXPECT_LE(a, clock.uptime());
  const double wall = clock.wallTime();
  // std::time counts whole seconds, so the two readings can differ by almost one; 2.0 leaves room
  // for that.
  EXPECT_LE(std::abs(wall - static_cast<double>(std::time(nullptr))), 2.0);
}

class SteppedRunLoopTest : public ::testing::Test {
 protected:
  // Declared before the loop, so it is built first and destroyed last, and the loop spends its
  // whole life on stepped time.
  SteppedClock stepped_;
  RunLoop loop_;
};

TEST_F(SteppedRunLoopTest, OneShotTimerFiresOnTheStepThatReachesIt) {
  int fired = 0;
  loop_.schedule(0.5, [&] { ++fired; });
  // Half a second is 30 refreshes, so 29 stop just short of it.
  loop_.stepRefreshes(29);
  EXPECT_EQ(fired, 0);
  loop_.stepRefreshes(1);
  EXPECT_EQ(fired, 1);
  loop_.stepRefreshes(120);
  EXPECT_EQ(fired, 1);
}

TEST_F(SteppedRunLoopTest, RepeatingTimerKeepsItsCadenceAndSkipsMissedFirings) {
  int fired = 0;
  loop_.scheduleRepeating(0.25, [&] { ++fired; });
  loop_.stepRefreshes(60);
  EXPECT_EQ(fired, 4);
  // Time goes from 1.0 to 2.0, passing the firings due at 1.25, 1.5, 1.75 and 2.0. The single pass
  // below fires once for all of them, and the next firing comes 15 refreshes later, at 2.25.
  Clock::shared().advance(1.0);  // the loop was busy for a second
  loop_.runOnce();
  EXPECT_EQ(fired, 5) << "missed firings are skipped, not replayed";
  loop_.stepRefreshes(15);
  EXPECT_EQ(fired, 6);
}

TEST_F(SteppedRunLoopTest, TimersMayCancelThemselvesOthersAndScheduleMore) {
  std::vector<std::string> log;
  RunLoop::TimerId self = 0, victim = 0;
  // The callback captures self by reference, because the id is assigned only after this call
  // returns. Both timers fall due on the sixth refresh; this one runs first, so its cancel must
  // stop the victim within the same pass.
  self = loop_.scheduleRepeating(0.1, [&] {
    log.push_back("self");
    loop_.cancel(self);
    loop_.cancel(victim);
    loop_.schedule(0, [&] { log.push_back("child"); });
  });
  victim = loop_.schedule(0.1, [&] { log.push_back("victim"); });
  loop_.stepRefreshes(6);
  EXPECT_EQ(log, (std::vector<std::string>{"self"}));
  // A timer added during a pass waits for the next one even with a delay of 0, so a callback that
  // reschedules itself cannot trap the loop.
  loop_.runOnce();
  EXPECT_EQ(log, (std::vector<std::string>{"self", "child"}));
  EXPECT_FALSE(loop_.isScheduled(self));
  EXPECT_FALSE(loop_.isScheduled(victim));
}

TEST_F(SteppedRunLoopTest, DisplayLinkFiresEveryIntervalRefreshes) {
  const struct {
    int interval;
    // Intervals below 1 count as 1, which is why 0 and -3 still fire 60 times.
    int firesIn60;
  } cases[] = {{1, 60}, {2, 30}, {15, 4}, {0, 60}, {-3, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    int fired = 0;
    auto link = DisplayLink::create([&] { ++fired; });
    link->setFrameInterval(c.interval);
    link->addToRunLoop(loop_);
    loop_.stepRefreshes(60);
    EXPECT_EQ(fired, c.firesIn60);
    link->invalidate();
    EXPECT_EQ(loop_.displayLinkCount(), 0u);
  }
}

TEST_F(SteppedRunLoopTest, LinkInvalidatedInsideItsTargetStopsAndIsReleased) {
  int fired = 0;
  // The callback reaches the link through a weak pointer; a captured shared pointer would make the
  // link own itself and never expire. After the block only the loop keeps it alive, so it must be
  // freed once the invalidated link leaves the loop.
  std::weak_ptr<DisplayLink> weak;
  {
    std::shared_ptr<DisplayLink> link;
    link = DisplayLink::create([&] {
      ++fired;
      if (auto l = weak.lock()) l->invalidate();
    });
    weak = link;
    link->addToRunLoop(loop_);
  }
  loop_.stepRefreshes(3);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(weak.expired());
}

TEST_F(SteppedRunLoopTest, RunUntilStepsVirtualTimeAndGivesUpAtTheTimeout) {
  int frames = 0;
  auto link = DisplayLink::create([&] { ++frames; });
  link->addToRunLoop(loop_);
  EXPECT_TRUE(loop_.runUntil([&] { return frames == 10; }, 1.0));
  EXPECT_EQ(frames, 10);
  EXPECT_FALSE(loop_.runUntil([] { return false; }, 0.5));
  // The failed wait still steps its full 0.5 s, and those 30 refreshes bring 10 to 40.
  EXPECT_EQ(frames, 40);
  link->invalidate();
}

TEST(RunLoopTest, TasksPostedFromOtherThreadsRunOnTheLoopInOrder) {
  RunLoop loop;
  constexpr int kThreads = 4, kTasks = 500;
  std::vector<std::vector<int>> seen(kThreads);
  int total = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kTasks; ++i) {
        // Tasks run on the thread that drives the loop, so seen and total need no lock. Order is
        // checked for each posting thread, not between threads.
        loop.post([&, t, i] {
          seen[t].push_back(i);
          ++total;
        });
      }
    });
  }
  const bool done = loop.runUntil([&] { return total == kThreads * kTasks; }, 20.0);
  // Joining comes before the assertion, because a failed ASSERT returns at once and destroying a
  // joinable thread ends the program.
  for (std::thread& thread : threads) thread.join();
  ASSERT_TRUE(done);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST(RunLoopTest, RealTimeLinkAndTimerRunAndStopEndsRun) {
  RunLoop loop;
  int frames = 0;
  bool timerFired = false;
  auto link = DisplayLink::create([&] {
    if (++frames == 3) loop.post([&] { loop.stop(); });
  });
  link->addToRunLoop(loop);
  loop.schedule(0.0, [&] { timerFired = true; });
  // A fallback: if the link never reaches three frames, the run ends after ten seconds and the
  // checks fail instead of hanging.
  loop.schedule(10.0, [&] { loop.stop(); });
  loop.run();
  // More frames may arrive before the posted stop runs, so three is a minimum.
  EXPECT_GE(frames, 3);
  EXPECT_TRUE(timerFired);
  link->invalidate();
}

TEST(RunLoopTest, RunOnceWakesForAPostWithoutWaitingOutItsTimeout) {
  RunLoop loop;
  std::atomic<bool> ran{false};
  // The post may come before or during the wait, and it has to be noticed in both cases.
  std::thread poster([&] { loop.post([&] { ran = true; }); });
  const bool done = loop.runUntil([&] { return ran.load(); }, 20.0);
  poster.join();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace testsupport
