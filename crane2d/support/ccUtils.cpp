/*
 * Fills every bit below the highest one of x - 1, then adds one: 5 goes 4, 6, 7, 8.
 */
#include "crane2d/support/ccUtils.h"

namespace crane2d {

unsigned long ccNextPOT(unsigned long x) {
  x = x - 1;
  x = x | (x >> 1);
  x = x | (x >> 2);
  x = x | (x >> 4);
  x = x | (x >> 8);
  x = x | (x >> 16);
  return x + 1;
}

}  // namespace crane2d
