#include "Classes/crane2d_support/binding_helpers/LuaActionHelpers.h"

#include "crane2d/actions/CCActionManager.h"
#include "crane2d/base_nodes/CCNode.h"

namespace luabinding {

crane2d::CCNode* CCAction_getTarget(crane2d::CCAction* self) {
  crane2d::CCNode* target = self->getTarget();
  if (!target) return nullptr;
  // Only compares the address: a node the manager holds is alive.
  return crane2d::CCActionManager::sharedManager()->numberOfRunningActionsInTarget(target) > 0 ? target
                                                                                             : nullptr;
}

}  // namespace luabinding
