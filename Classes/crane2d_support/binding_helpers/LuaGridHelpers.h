#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAGRIDHELPERS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAGRIDHELPERS_H

// What the grid-effect and transition bindings call besides the engine's
// own functions.
#include "crane2d/actions/CCActionGrid.h"
#include "crane2d/actions/CCActionGrid3D.h"
#include "crane2d/actions/CCActionTiledGrid.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransitionRadial.h"

namespace luabinding {

// Positions in points, as copies.
crane2d::CCPoint CCLens3D_getPosition(crane2d::CCLens3D* self);
crane2d::CCPoint CCRipple3D_getPosition(crane2d::CCRipple3D* self);
crane2d::CCPoint CCTwirl_getPosition(crane2d::CCTwirl* self);

// Shuffles a one-element list holding `value` and returns its element; the
// list never grows, so a longer length is read as 1.
int CCShuffleTiles_shuffle(crane2d::CCShuffleTiles* self, int value, unsigned int len);
int CCTurnOffTiles_shuffle(crane2d::CCTurnOffTiles* self, int value, unsigned int len);

}  // namespace luabinding

#endif
