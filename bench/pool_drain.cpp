// Draining 100,000 autoreleased objects against deleting them directly.
#include "bench/support/RatioMain.h"

#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"

using crane2d::CCObject;
using crane2d::CCPoolManager;

namespace {

// Times creating and destroying the same number of objects through the autorelease pool and by
// plain delete, with allocation counted on both sides.
constexpr int kObjects = 100000;

void BM_PoolDrain(benchmark::State& state) {
  CCPoolManager* pools = CCPoolManager::getInstance();
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) (new CCObject())->autorelease();
    // The loop never pushes a pool, so it relies on one still being there after each pop.
    pools->pop();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PoolDrain)->Unit(benchmark::kMillisecond);

void BM_DirectDelete(benchmark::State& state) {
  std::vector<CCObject*> objects(kObjects);
  for (auto _ : state) {
    // Creates all the objects before deleting any, so that 100,000 are alive at once, as in the
    // pool. The vector itself is allocated outside the timed loop.
    for (auto& object : objects) object = new CCObject();
    for (CCObject* object : objects) delete object;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DirectDelete)->Unit(benchmark::kMillisecond);

}  // namespace

RATIO_MAIN({"BM_PoolDrain", "BM_DirectDelete"})
