/*
 * Gives scripts plain functions for grid-effect positions and for tile shuffling, where a single
 * int stands in for the engine's array.
 */
#include "Classes/crane2d_support/binding_helpers/LuaGridHelpers.h"

#include <algorithm>

namespace luabinding {

using namespace crane2d;

CCPoint CCLens3D_getPosition(CCLens3D* self) { return self->getPosition(); }

CCPoint CCRipple3D_getPosition(CCRipple3D* self) { return self->getPosition(); }

CCPoint CCTwirl_getPosition(CCTwirl* self) { return self->getPosition(); }

namespace {

int shuffleOne(CCTileOrder* order, int value, unsigned int len) {
  int list[1] = {value};
  // The length is capped at the one int of storage: 5 becomes 1, while 0 stays 0. The shuffle
  // works in place, so the result is read back from the list.
  order->shuffle(list, std::min(len, 1u));
  return list[0];
}

}  // namespace

int CCShuffleTiles_shuffle(CCShuffleTiles* self, int value, unsigned int len) {
  return shuffleOne(self, value, len);
}

int CCTurnOffTiles_shuffle(CCTurnOffTiles* self, int value, unsigned int len) {
  return shuffleOne(self, value, len);
}

}  // namespace luabinding
