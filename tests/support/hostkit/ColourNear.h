#ifndef TESTS_SUPPORT_COLOURNEAR_H
#define TESTS_SUPPORT_COLOURNEAR_H

#include <gtest/gtest.h>

#include <array>

namespace testsupport {

// Whether every channel of two RGB colours is within `tolerance`, described
// for a failure.
::testing::AssertionResult colourNear(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                                      int tolerance = 8);

}  // namespace testsupport

#endif
