#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAACTIONHELPERS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAACTIONHELPERS_H

// What the action bindings call besides the engine's own functions.
#include "crane2d/actions/CCAction.h"
#include "crane2d/actions/CCActionAnimate.h"
#include "crane2d/actions/CCActionCamera.h"
#include "crane2d/actions/CCActionColor.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionEase.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionMotion.h"

namespace luabinding {

// The node the action runs on; null once it no longer runs. An action keeps
// its last target after the manager let it go (and the node may be gone), so
// the target is given only while the manager still holds it.
crane2d::CCNode* CCAction_getTarget(crane2d::CCAction* self);

}  // namespace luabinding

#endif
