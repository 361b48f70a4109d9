#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAWIDGETHELPERS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUAWIDGETHELPERS_H

// Script-side forms of the widget classes' calls.
#include "crane2d/actions/CCActionEase.h"
#include "framework/display/ui/VLScroller.h"
#include "framework/display/ui/VLStackView.h"
#include "framework/display/ui/VLTabControl.h"
#include "framework/display/ui/VLViewNavController.h"

struct lua_State;

namespace luabinding {

// `delete` from the scripts destroys only an object the script alone holds;
// one that the scene, a controller or a pool still holds is refused (logged).
void VLStackView_delete(vortlane::VLStackView* self, lua_State* L);
void VLScroller_delete(vortlane::VLScroller* self, lua_State* L);
void VLTabControl_delete(vortlane::VLTabControl* self, lua_State* L);
void VLViewNavController_delete(vortlane::VLViewNavController* self, lua_State* L);

// The scripts pass the distance first.
void VLScroller_moveWithAction(vortlane::VLScroller* self, float distance, crane2d::CCActionEase* ease);
// Any engine object: one that is no button of the control changes nothing.
void VLTabControl_removeElement(vortlane::VLTabControl* self, crane2d::CCObject* button);

}  // namespace luabinding

#endif
