/*
 * Checks how crvInteger turns a dictionary value into a long long: numbers and numeric text beyond
 * the range stop at LLONG_MAX or LLONG_MIN, fractions are cut toward zero (-2.9 gives -2), and an
 * array counts as 0.
 */
#include <gtest/gtest.h>

#include <climits>

#include "client_sdk/utils/CRVJson.h"

namespace {

TEST(CRVJson, IntegersAreHeldToTheirRange) {
  const struct {
    CRVDict value;
    long long integer;
  } cases[] = {{CRVDict(1e300), LLONG_MAX},
               {CRVDict(-1e300), LLONG_MIN},
               {CRVDict(9.3e18), LLONG_MAX},
               {CRVDict(18446744073709551615u), LLONG_MAX},
               {CRVDict(LLONG_MIN), LLONG_MIN},
               {CRVDict(-2.9), -2},
               {CRVDict("99999999999999999999"), LLONG_MAX},
               {CRVDict("-99999999999999999999"), LLONG_MIN},
               {CRVDict(true), 1},
               {CRVDict::array({1}), 0}};
  for (const auto& c : cases) EXPECT_EQ(crvInteger(CRVDict{{"n", c.value}}, "n"), c.integer) << c.value.dump();
}

}  // namespace
