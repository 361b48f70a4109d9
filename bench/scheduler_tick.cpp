// A scheduler tick with 10,000 per-frame targets and 10,000 interval timers,
// against a plain loop doing the same work: the same 10,000 virtual updates
// in three priority lists and 10,000 timers kept as plain records, each
// accumulating its time and firing at its interval.
#include "bench/support/RatioMain.h"

#include <memory>
#include <vector>

#include "crane2d/CCScheduler.h"

using crane2d::CCObject;
using crane2d::CCScheduler;

namespace {

constexpr int kTargets = 10000;

class Ticking : public CCObject {
 public:
  void update(double dt) override { m_total += dt; }
  void onTimer(double elapsed) { m_total += elapsed; }
  double m_total = 0;
};

void BM_SchedulerTick(benchmark::State& state) {
  std::vector<std::unique_ptr<Ticking>> updated(kTargets);
  std::vector<std::unique_ptr<Ticking>> timed(kTargets);
  CCScheduler* scheduler = CCScheduler::sharedScheduler();
  for (int i = 0; i < kTargets; ++i) {
    updated[i] = std::make_unique<Ticking>();
    timed[i] = std::make_unique<Ticking>();
    scheduler->scheduleUpdateForTarget(updated[i].get(), i % 3 - 1, false);
    scheduler->scheduleSelector(schedule_selector(Ticking::onTimer), timed[i].get(), 0.5, false);
  }
  for (auto _ : state) scheduler->tick(1.0 / 60);
  scheduler->unscheduleAllSelectors();
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_SchedulerTick)->Unit(benchmark::kMicrosecond);

// A timer as a plain record: its target, interval and time so far.
struct PlainTimer {
  Ticking* target;
  double interval;
  double elapsed;
};

void BM_PlainUpdateLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Ticking>> owned(kTargets);
  std::vector<std::unique_ptr<Ticking>> timedOwned(kTargets);
  std::vector<CCObject*> byPriority[3];
  std::vector<PlainTimer> timers;
  timers.reserve(kTargets);
  for (int i = 0; i < kTargets; ++i) {
    owned[i] = std::make_unique<Ticking>();
    timedOwned[i] = std::make_unique<Ticking>();
    byPriority[i % 3].push_back(owned[i].get());
    timers.push_back({timedOwned[i].get(), 0.5, -1});
  }
  const double dt = 1.0 / 60;
  for (auto _ : state) {
    for (const std::vector<CCObject*>& list : byPriority) {
      for (CCObject* target : list) target->update(dt);
    }
    for (PlainTimer& timer : timers) {
      if (timer.elapsed == -1) {
        timer.elapsed = 0;
        continue;
      }
      timer.elapsed += dt;
      if (timer.elapsed < timer.interval) continue;
      timer.target->onTimer(timer.elapsed);
      timer.elapsed = 0;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_PlainUpdateLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

RATIO_MAIN({"BM_SchedulerTick", "BM_PlainUpdateLoop"})
