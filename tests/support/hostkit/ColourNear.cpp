/*
 * Compares two colours channel by channel and stops at the first one too far off.
 */
#include "tests/support/hostkit/ColourNear.h"

#include <cstdlib>

namespace testsupport {

::testing::AssertionResult colourNear(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                                      int tolerance) {
  for (int i = 0; i < 3; ++i) {
    // The limit is inclusive: at tolerance 8, 100 against 108 passes and 109 fails.
    if (std::abs(actual[i] - expected[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") is not near (" << expected[0] << ", "
             << expected[1] << ", " << expected[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
