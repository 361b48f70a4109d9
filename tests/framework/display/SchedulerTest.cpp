/*
 * Steps a clock by hand, ticks VLScheduler and counts the executeSchedule calls that reach the
 * recording script engine. Due times follow the clock, not the delta given to update, so tickAfter
 * can pass a fixed 0.5. The first tick that sees an entry only starts its timing, which is why the
 * tests begin with tickAfter(0).
 */
#include <gtest/gtest.h>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/base/utils/VLScheduler.h"
#include "hostkit/app/Clock.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"
#include "tests/support/hostkit/SteppedClock.h"

using namespace vortlane;
using testsupport::ScopedScriptEngine;

namespace {

class SchedulerTest : public ::testing::Test {
 public:
  void SetUp() override {
    scheduler = new VLScheduler();
    current = this;
  }
  void TearDown() override {
    // The handler uses the scheduler through current, so it is unhooked before the release.
    scripts.engine->onSchedule = nullptr;
    scheduler->release();
    crane2d::CCPoolManager::getInstance()->pop();
  }
  // Ticks after moving the clock on by `seconds`.
  void tickAfter(double seconds) {
    hostkit::Clock::shared().advance(seconds);
    scheduler->update(0.5);
  }
  int fired(int handler) const {
    int n = 0;
    for (const auto& call : scripts.engine->calls) n += call.name == "executeSchedule" && call.a == handler;
    return n;
  }

  // Lets a handler lambda without captures reach the running fixture.
  static SchedulerTest* current;
  testsupport::SteppedClock clock;
  ScopedScriptEngine scripts;
  VLScheduler* scheduler = nullptr;
};

SchedulerTest* SchedulerTest::current = nullptr;

TEST_F(SchedulerTest, RepeatingEntryCatchesUpWholeIntervalsAfterAPause) {
  scheduler->scheduleScriptFunc(11, 2, true);
  tickAfter(0);  // sees S: starts, fires nothing
  tickAfter(1);  // S + 1
  EXPECT_EQ(fired(11), 0);
  tickAfter(6);  // S + 7 after a pause: S + 2, S + 4, S + 6
  EXPECT_EQ(fired(11), 3);
  // Due times stay on the S + 2, S + 4 grid instead of restarting at the late tick, so one more
  // second is enough.
  tickAfter(1);  // S + 8
  EXPECT_EQ(fired(11), 4);
}

TEST_F(SchedulerTest, NonRepeatingEntryFiresOnceEvenAfterAPause) {
  scheduler->scheduleScriptFunc(12, 1, false);
  tickAfter(0);
  tickAfter(5);
  tickAfter(5);
  tickAfter(5);
  EXPECT_EQ(fired(12), 1);
}

TEST_F(SchedulerTest, UnscheduleStopsOnlyTheNewerOfTwoEntries) {
  scheduler->scheduleScriptFunc(13, 1, true);
  scheduler->scheduleScriptFunc(13, 1, true);
  // One of the two entries survives, so the handler runs once at S + 1 and not twice.
  scheduler->unscheduleScriptEntry(13);
  tickAfter(0);
  tickAfter(1);
  EXPECT_EQ(fired(13), 1);
}

TEST_F(SchedulerTest, UnscheduleTwiceInOneTickStillStopsOnlyTheNewest) {
  scheduler->scheduleScriptFunc(18, 1, true);
  scheduler->scheduleScriptFunc(18, 1, true);
  scheduler->unscheduleScriptEntry(18);
  // Finds the same newest entry again, already stopped, and does not move on to the older one;
  // otherwise the count would be 0.
  scheduler->unscheduleScriptEntry(18);
  tickAfter(0);
  tickAfter(1);
  EXPECT_EQ(fired(18), 1);
}

TEST_F(SchedulerTest, IntervalZeroFiresOncePerTick) {
  scheduler->scheduleScriptFunc(14, 0, true);
  tickAfter(0);
  tickAfter(0.5);
  tickAfter(0.5);
  EXPECT_EQ(fired(14), 2);
}

TEST_F(SchedulerTest, HandlersMayUnscheduleAllOrScheduleDuringATick) {
  scheduler->scheduleScriptFunc(15, 1, true);
  scheduler->scheduleScriptFunc(16, 1, true);
  // Changes the entry list while the scheduler is still walking through it.
  scripts.engine->onSchedule = [](int handler, double) {
    if (handler == 16) {
      current->scheduler->unscheduleAll();
      current->scheduler->scheduleScriptFunc(17, 0, true);
    }
  };
  tickAfter(0);
  tickAfter(1);  // newest first: 16 clears everything, 15 is skipped
  EXPECT_EQ(fired(16), 1);
  EXPECT_EQ(fired(15), 0);
  EXPECT_EQ(fired(17), 0);  // new entries wait a tick
  scripts.engine->onSchedule = nullptr;
  tickAfter(1);  // 17 starts
  tickAfter(1);
  EXPECT_EQ(fired(17), 1);
  EXPECT_EQ(fired(15), 0);
}

}  // namespace
