/*
 * Orders keys by walking both strings together, comparing digit runs as numbers and other
 * characters by lower case. Plain byte order decides the remaining ties, so "a01" comes before
 * "a1".
 */
#include "client_sdk/utils/CRVKeyOrder.h"

#include <cctype>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// <0, 0 or >0 as the number runs at a and b compare; both advance past them.
int compareDigitRuns(const std::string& a, size_t& i, const std::string& b, size_t& j) {
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  const size_t startA = i, startB = j;
  while (i < a.size() && isDigit(a[i])) ++i;
  while (j < b.size() && isDigit(b[j])) ++j;
  // With leading zeros gone, the longer run is the larger number, so 10 beats 9 without a
  // conversion that could overflow.
  const size_t lengthA = i - startA, lengthB = j - startB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  return a.compare(startA, lengthA, b, startB, lengthB);
}

int finderCompare(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const int order = compareDigitRuns(a, i, b, j);
      if (order != 0) return order;
      // Both indexes have already moved past at least one digit, so the loop still advances.
      continue;
    }
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[j]));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

bool crvKeyLess(const std::string& a, const std::string& b) {
  const int order = finderCompare(a, b);
  return order != 0 ? order < 0 : a < b;
}
