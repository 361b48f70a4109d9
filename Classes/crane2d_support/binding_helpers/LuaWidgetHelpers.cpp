/*
 * Adapts widget calls to the form the scripts use. The deletes share one check that decides
 * whether the script is the last holder; the other two wrappers reorder or cast their arguments
 * before calling the widget.
 */
#include "Classes/crane2d_support/binding_helpers/LuaWidgetHelpers.h"

#include <string>

#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"
#include "Classes/crane2d_support/binding_frame/LuaScriptDelete.h"
#include "Classes/crane2d_support/binding_frame/LuaScriptLinks.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/platform/CCCommon.h"
#include "framework/display/ui/VLBaseButton.h"

namespace luabinding {

namespace {

void deleteHeldByScriptOnly(crane2d::CCObject* self, lua_State* L, const char* className) {
  auto* node = dynamic_cast<crane2d::CCNode*>(self);
  // One of these is enough to count as another holder: a retain count other than 1, the managed
  // flag, or a parent. An object that is no CCNode skips the parent test.
  const bool heldElsewhere = self->retainCount() != 1 || self->m_bManaged || (node && node->getParent());
  const std::string refusal = std::string(className) + ":delete refused: something else still holds the object";
  // The || asks luaScriptDropsReference only when no other holder was found; a false answer from
  // it refuses the delete too.
  deleteForScript(self, L, heldElsewhere || !luaScriptDropsReference(self), refusal.c_str());
}

}  // namespace

void VLStackView_delete(vortlane::VLStackView* self, lua_State* L) { deleteHeldByScriptOnly(self, L, "VLStackView"); }
void VLScroller_delete(vortlane::VLScroller* self, lua_State* L) { deleteHeldByScriptOnly(self, L, "VLScroller"); }
void VLTabControl_delete(vortlane::VLTabControl* self, lua_State* L) {
  deleteHeldByScriptOnly(self, L, "VLTabControl");
}
void VLViewNavController_delete(vortlane::VLViewNavController* self, lua_State* L) {
  deleteHeldByScriptOnly(self, L, "VLViewNavController");
}

void VLScroller_moveWithAction(vortlane::VLScroller* self, float distance, crane2d::CCActionEase* ease) {
  self->moveWithAction(ease, distance);
}

void VLTabControl_removeElement(vortlane::VLTabControl* self, crane2d::CCObject* button) {
  // The cast gives null for an object that is no VLBaseButton, and removeElement receives that
  // null.
  self->removeElement(dynamic_cast<vortlane::VLBaseButton*>(button));
}

}  // namespace luabinding
