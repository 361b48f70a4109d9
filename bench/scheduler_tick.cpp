// A scheduler tick with 10,000 per-frame targets and 10,000 interval timers,
// against a plain loop calling the same 10,000 virtual update functions.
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

void BM_PlainUpdateLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Ticking>> owned(kTargets);
  std::vector<CCObject*> targets(kTargets);
  for (int i = 0; i < kTargets; ++i) {
    owned[i] = std::make_unique<Ticking>();
    targets[i] = owned[i].get();
  }
  for (auto _ : state) {
    for (CCObject* target : targets) target->update(1.0 / 60);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_PlainUpdateLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

RATIO_MAIN({"BM_SchedulerTick", "BM_PlainUpdateLoop"})
