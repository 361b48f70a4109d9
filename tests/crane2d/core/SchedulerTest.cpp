/*
 * Ticks the shared scheduler by hand and checks which callbacks run, in what order and with what
 * delta, including when a callback changes the schedule while it is being walked. Within a tick,
 * update entries run before selector timers. Targets append to g_log, and the script tests count
 * calls on a recording engine instead. Retain counts are checked as well, because the scheduler
 * holds a reference for each entry and must give it back on removal. Removed script entries let go
 * of their handlers only when the pool drains.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crane2d/CCScheduler.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

using namespace crane2d;

namespace {

// One log for all targets, so the order between targets can be compared as well as the calls
// themselves.
std::vector<std::string> g_log;

// A scheduled target that logs its calls and can act on the scheduler from
// inside them.
class Target : public CCObject {
 public:
  explicit Target(std::string name) : m_name(std::move(name)) {}

  // The call is logged before the hook runs, so it is recorded even if the hook removes this
  // target.
  void update(double dt) override {
    g_log.push_back(m_name + ".update");
    m_lastDelta = dt;
    if (m_onUpdate) m_onUpdate(this);
  }
  void tickA(double elapsed) {
    g_log.push_back(m_name + ".a");
    // Keeps every elapsed value, which shows both how often the timer fired and how much time it
    // reported.
    m_elapsed.push_back(elapsed);
    if (m_onTick) m_onTick(this);
  }
  void tickB(double) { g_log.push_back(m_name + ".b"); }

  std::string m_name;
  double m_lastDelta = -1;
  std::vector<double> m_elapsed;
  // These are plain function pointers, so hooks cannot capture; they reach a second target through
  // m_other and the scheduler through its shared instance.
  void (*m_onUpdate)(Target*) = nullptr;
  void (*m_onTick)(Target*) = nullptr;
  Target* m_other = nullptr;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    scheduler = CCScheduler::sharedScheduler();
  }
  // Purging drops all entries and settings, so nothing such as a time scale carries over. The
  // saved pointer is stale afterwards, which is why SetUp fetches it again.
  void TearDown() override {
    CCScheduler::purgeSharedScheduler();
    CCPoolManager::getInstance()->pop();
  }
  CCScheduler* scheduler = nullptr;
};

TEST_F(SchedulerTest, TimerStartsThenFiresOncePerInterval) {
  Target target("t");
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &target, 0.5, false);
  scheduler->tick(0.3);  // starts the timer
  scheduler->tick(0.3);  // 0.3 < 0.5
  scheduler->tick(0.3);  // 0.6 fires and restarts
  scheduler->tick(0.3);
  ASSERT_EQ(target.m_elapsed.size(), 1u);
  // The timer reports the time really accumulated, 0.3 + 0.3, not the 0.5 interval. The tick that
  // starts it adds nothing, and the fourth tick is too short to fire it again.
  EXPECT_DOUBLE_EQ(target.m_elapsed[0], 0.6);
  EXPECT_EQ(target.retainCount(), 2u);  // the scheduler keeps its target alive
  scheduler->unscheduleAllSelectorsForTarget(&target);
  EXPECT_EQ(target.retainCount(), 1u);
}

TEST_F(SchedulerTest, ZeroIntervalFiresEveryTickAndRescheduleOnlyChangesInterval) {
  Target target("t");
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &target, 0, false);
  // Scheduling the same selector again must not add a second timer. Two ticks therefore give two
  // values: 0 from the tick that starts the timer, then 0.25.
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &target, 0, false);
  scheduler->tick(0.25);
  scheduler->tick(0.25);
  EXPECT_EQ(target.m_elapsed, (std::vector<double>{0, 0.25}));
  scheduler->unscheduleAllSelectorsForTarget(&target);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrder) {
  // Lower numbers run first, so -1 comes before 0 and 0 before 1. The two targets with priority -1
  // keep the order in which they were scheduled.
  Target p1("p1"), n1("n1"), zero("zero"), n2("n2");
  scheduler->scheduleUpdateForTarget(&p1, 1, false);
  scheduler->scheduleUpdateForTarget(&n1, -1, false);
  scheduler->scheduleUpdateForTarget(&zero, 0, false);
  scheduler->scheduleUpdateForTarget(&n2, -1, false);
  scheduler->tick(1.0 / 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"n1.update", "n2.update", "zero.update", "p1.update"}));
  scheduler->unscheduleAllSelectors();
  EXPECT_EQ(p1.retainCount(), 1u);
}

TEST_F(SchedulerTest, TimeScaleMultipliesTheDelta) {
  Target target("t");
  scheduler->scheduleUpdateForTarget(&target, 0, false);
  // The scale applies to the delta before targets see it: 0.1 * 2 = 0.2. It is a property of the
  // scheduler, so it affects all targets.
  scheduler->setTimeScale(2);
  scheduler->tick(0.1);
  EXPECT_DOUBLE_EQ(target.m_lastDelta, 0.2);
  scheduler->setTimeScale(1);
  scheduler->tick(0.1);
  EXPECT_EQ(target.m_lastDelta, 0.1);
  scheduler->unscheduleUpdateForTarget(&target);
}

TEST_F(SchedulerTest, UnscheduleSelfAndOthersDuringTheTick) {
  Target self("self"), other("other"), later("later");
  self.m_other = &later;
  // The hook removes the running timer and also all timers of another target, so both the inner
  // walk over selectors and the outer walk over targets change underneath the tick.
  self.m_onTick = [](Target* t) {
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Target::tickA), t);
    CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(t->m_other);
  };
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &self, 0, false);
  scheduler->scheduleSelector(schedule_selector(Target::tickB), &self, 0, false);
  // Scheduled between self and other on purpose: its removal must not make the walk skip the
  // target that follows it.
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &later, 0, false);
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &other, 0, false);
  scheduler->tick(0.1);
  // tickB moved into tickA's slot and still ran; 'later' was removed before its turn.
  EXPECT_EQ(g_log, (std::vector<std::string>{"self.a", "self.b", "other.a"}));
  g_log.clear();
  // The second tick proves that the removals are lasting and that the remaining timers run once
  // each.
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"self.b", "other.a"}));
  EXPECT_EQ(later.retainCount(), 1u);
  scheduler->unscheduleAllSelectors();
  EXPECT_EQ(self.retainCount(), 1u);
  EXPECT_EQ(other.retainCount(), 1u);
}

TEST_F(SchedulerTest, TargetRemovingAllItsSelectorsFromInsideOne) {
  Target target("t");
  // All timers of the target go while the first of them is running. tickB, next in line, must not
  // run in this tick or the following one.
  target.m_onTick = [](Target* t) { CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(t); };
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &target, 0, false);
  scheduler->scheduleSelector(schedule_selector(Target::tickB), &target, 0, false);
  scheduler->tick(0.1);
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, std::vector<std::string>{"t.a"});
  // The scheduler has to keep the target's entry until the callback returns, but must still give
  // up its reference afterwards.
  EXPECT_EQ(target.retainCount(), 1u);
}

TEST_F(SchedulerTest, ScheduleDuringTickAndReviveMarkedUpdate) {
  Target first("first"), added("added");
  first.m_other = &added;
  first.m_onUpdate = [](Target* t) {
    CCScheduler* s = CCScheduler::sharedScheduler();
    // Removing an update during the tick only marks the entry. Scheduling it again before the tick
    // ends clears the mark, so the target keeps running.
    s->unscheduleUpdateForTarget(t);
    s->scheduleUpdateForTarget(t, 0, false);  // revives the marked entry
    s->scheduleUpdateForTarget(t->m_other, 5, false);
    // Clearing the hook limits the rescheduling to the first tick.
    t->m_onUpdate = nullptr;
  };
  scheduler->scheduleUpdateForTarget(&first, 0, false);
  scheduler->tick(0.1);
  // Only the second tick is compared, so the test leaves open whether the added target already ran
  // in the first.
  g_log.clear();
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.update", "added.update"}));
  scheduler->unscheduleAllSelectors();
}

TEST_F(SchedulerTest, EntriesAddedAheadOfTheRunningOneWaitForTheNextTick) {
  Target runner("runner"), ahead("ahead"), last("last");
  runner.m_other = &ahead;
  runner.m_onUpdate = [](Target* t) {
    // Priority -2 places the new entry before the running one, in a part of the list the tick has
    // already passed. The insertion must neither run the runner twice nor skip the last target.
    CCScheduler::sharedScheduler()->scheduleUpdateForTarget(t->m_other, -2, false);
    t->m_onUpdate = nullptr;
  };
  scheduler->scheduleUpdateForTarget(&runner, -1, false);
  scheduler->scheduleUpdateForTarget(&last, -1, false);
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"runner.update", "last.update"}));
  g_log.clear();
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"ahead.update", "runner.update", "last.update"}));
  scheduler->unscheduleAllSelectors();
}

TEST_F(SchedulerTest, ManyRemovalsBetweenTicksKeepTheRestIntact) {
  std::vector<std::unique_ptr<Target>> targets;
  for (int i = 0; i < 10; ++i) {
    // Each target is a separate heap object, so its address stays the same while the vector grows;
    // the scheduler keeps these pointers.
    targets.push_back(std::make_unique<Target>("t" + std::to_string(i)));
    scheduler->scheduleUpdateForTarget(targets.back().get(), 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tickA), targets.back().get(), 0, false);
  }
  // Removes the first entry, neighbours and single ones, leaving 1, 4, 7 and 9. Target 9 is then
  // paused, so only three of them should log.
  for (int i : {0, 2, 3, 5, 6, 8}) scheduler->unscheduleAllSelectorsForTarget(targets[i].get());
  scheduler->pauseTarget(targets[9].get());
  scheduler->tick(0.1);
  // All updates come before the first selector, even for the same target.
  EXPECT_EQ(g_log, (std::vector<std::string>{"t1.update", "t4.update", "t7.update", "t1.a", "t4.a", "t7.a"}));
  EXPECT_TRUE(scheduler->isTargetPaused(targets[9].get()));
  EXPECT_EQ(targets[0]->retainCount(), 1u);
  // One reference from the test plus one for each of the two entries makes 3.
  EXPECT_EQ(targets[1]->retainCount(), 3u);  // its update entry and its selector entry
  // The unique_ptrs delete the targets whatever their count is, so the scheduler must have let go
  // of them first.
  scheduler->unscheduleAllSelectors();
  for (const auto& target : targets) EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(SchedulerTest, UnscheduleUpdateDuringTickTakesEffectAfterIt) {
  Target first("first"), second("second");
  first.m_other = &second;
  // The second target is marked while the first one runs. A marked entry is skipped in the same
  // tick, and the entry and its reference are dropped when the tick ends.
  first.m_onUpdate = [](Target* t) { CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(t->m_other); };
  scheduler->scheduleUpdateForTarget(&first, 0, false);
  scheduler->scheduleUpdateForTarget(&second, 0, false);
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, std::vector<std::string>{"first.update"});
  EXPECT_EQ(second.retainCount(), 1u);
  scheduler->unscheduleAllSelectors();
}

TEST_F(SchedulerTest, PausedTargetsSkipUpdatesAndTimers) {
  Target target("t");
  scheduler->scheduleUpdateForTarget(&target, 0, false);
  EXPECT_FALSE(scheduler->isTargetPaused(&target));
  // The update entry is paused by this call even though isTargetPaused cannot show it; the empty
  // log after the tick does.
  scheduler->pauseTarget(&target);
  EXPECT_FALSE(scheduler->isTargetPaused(&target));  // only a selector entry answers
  // The last argument creates the selector entry already paused.
  scheduler->scheduleSelector(schedule_selector(Target::tickA), &target, 0, true);
  EXPECT_TRUE(scheduler->isTargetPaused(&target));
  scheduler->tick(0.1);
  EXPECT_TRUE(g_log.empty());
  // One resume covers both kinds of entry. The timer has interval 0, so it fires on the very next
  // tick.
  scheduler->resumeTarget(&target);
  scheduler->tick(0.1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"t.update", "t.a"}));
  scheduler->unscheduleAllSelectorsForTarget(&target);
}

TEST_F(SchedulerTest, ScriptFunctionsRunAndUnscheduleFromInside) {
  testsupport::ScopedScriptEngine scripts;
  unsigned int first = scheduler->scheduleScriptFunc(11, 0, false);
  unsigned int second = scheduler->scheduleScriptFunc(12, 0, false);
  EXPECT_EQ(second, first + 1);
  // Static because the captureless hook needs the id, and assigned separately so that each run of
  // the test gets the current one.
  static unsigned int s_selfEntry;
  s_selfEntry = second;
  scripts.engine->onSchedule = [](int handler, double) {
    if (handler == 12) CCScheduler::sharedScheduler()->unscheduleScriptEntry(s_selfEntry);
  };
  // The first tick runs 12 and 11, and 12 removes itself. The second runs only 11, which makes
  // three calls.
  scheduler->tick(0.1);
  scheduler->tick(0.1);
  EXPECT_EQ(scripts.engine->count("executeSchedule"), 3);  // 12 ran once, 11 twice
  // The removed entry is still waiting in the pool, so its handler is kept until the drain below.
  EXPECT_EQ(scripts.engine->count("removeLuaHandler"), 0);
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(scripts.engine->count("removeLuaHandler"), 1);  // the removed entry let its handler go
  scheduler->unscheduleAllSelectors();
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(scripts.engine->count("removeLuaHandler"), 2);
  scripts.engine->onSchedule = nullptr;
}

// Script functions run last entry first; one that unschedules everything
// stops the others of the same tick.
TEST_F(SchedulerTest, ScriptFunctionUnschedulingEverythingStopsTheRestOfTheTick) {
  testsupport::ScopedScriptEngine scripts;
  scheduler->scheduleScriptFunc(11, 0, false);
  scheduler->scheduleScriptFunc(12, 0, false);
  scheduler->scheduleScriptFunc(13, 0, false);
  // With entries 11, 12 and 13, handler 13 runs first and empties the list, so the walk must stop
  // before it reaches the other two.
  scripts.engine->onSchedule = [](int handler, double) {
    if (handler == 13) CCScheduler::sharedScheduler()->unscheduleAllSelectors();
  };
  scheduler->tick(0.1);
  EXPECT_EQ(scripts.engine->count("executeSchedule"), 1);
  scheduler->tick(0.1);
  EXPECT_EQ(scripts.engine->count("executeSchedule"), 1);
  // All three entries are destroyed by this drain, and each gives up its handler, including the
  // two that never ran.
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(scripts.engine->count("removeLuaHandler"), 3);
  scripts.engine->onSchedule = nullptr;
}

// Functions scheduled by the one that unscheduled everything are entries
// added during the tick: they first run on the next one.
TEST_F(SchedulerTest, FunctionsScheduledAfterUnschedulingEverythingWaitForTheNextTick) {
  testsupport::ScopedScriptEngine scripts;
  scheduler->scheduleScriptFunc(11, 0, false);
  scheduler->scheduleScriptFunc(12, 0, false);
  scheduler->scheduleScriptFunc(13, 0, false);
  // After the clearing, two new entries fill positions 0 and 1, just where a walk counting down
  // from 2 would go next. The tick has to tell them from the old ones, or 22 and 21 would run at
  // once.
  scripts.engine->onSchedule = [](int handler, double) {
    if (handler != 13) return;
    CCScheduler::sharedScheduler()->unscheduleAllSelectors();
    CCScheduler::sharedScheduler()->scheduleScriptFunc(21, 0, false);
    CCScheduler::sharedScheduler()->scheduleScriptFunc(22, 0, false);
  };
  scheduler->tick(0.1);
  EXPECT_EQ(scripts.engine->count("executeSchedule"), 1);
  scheduler->tick(0.1);
  // One call from the first tick and two from the second.
  EXPECT_EQ(scripts.engine->count("executeSchedule"), 3);  // 22 and 21, once each
  scripts.engine->onSchedule = nullptr;
}

TEST_F(SchedulerTest, ScriptTimerWithoutScriptEngineDoesNothing) {
  ASSERT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
  // The timer is driven directly, without a scheduler. With interval 0 it is due on both updates,
  // so each one reaches the case where there is no engine to call.
  CCTimer* timer = CCTimer::timerWithScriptHandler(5, 0);
  timer->update(0.1);
  timer->update(0.1);
  EXPECT_EQ(timer->getScriptHandler(), 5);
}

TEST(SchedulerScriptEntry, IdsCountUpAndFlagsStartAsGiven) {
  // Both entries use the same handler number, so the ids must come from a counter of their own and
  // not from the handler.
  CCSchedulerScriptHandlerEntry* a = CCSchedulerScriptHandlerEntry::entryWithHandler(1, 0, true);
  CCSchedulerScriptHandlerEntry* b = CCSchedulerScriptHandlerEntry::entryWithHandler(1, 0, false);
  EXPECT_EQ(b->getEntryID(), a->getEntryID() + 1);
  EXPECT_TRUE(a->isPaused());
  EXPECT_FALSE(b->isPaused());
  EXPECT_FALSE(a->isMarkedForDeletion());
  // This test has no fixture, so it drains the pool itself.
  CCPoolManager::getInstance()->pop();
}

}  // namespace
