/*
 * Draws bounded integers from the C library's process-wide rand state, which sedRand resets.
 */
#include "framework/base/utils/VLRandomUtils.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace vortlane {

int VLRandomUtils::getRandom(int min, int max) {
  if (max < min) std::swap(min, max);
  // Widened first because the span can pass INT_MAX: 0 to 2147483647 gives 2147483648.
  long long span = static_cast<long long>(max) - min + 1;
  return static_cast<int>(min + std::rand() % span);
}

unsigned int VLRandomUtils::sedRand(unsigned int seed) {
  if (seed == 0) seed = static_cast<unsigned int>(std::time(nullptr));
  std::srand(seed);
  return seed;
}

}  // namespace vortlane
