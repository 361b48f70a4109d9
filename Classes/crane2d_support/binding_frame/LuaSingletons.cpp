/*
 * Compares the pointer a script holds with the instance that exists now, which the two lookups
 * supply as an address or null.
 */
#include "Classes/crane2d_support/binding_frame/LuaSingletons.h"

#include "crane2d/support/CCNotificationCenter.h"
#include "crane2d/support/CCUserDefault.h"

void* tolua_Crane2d_toliveself(lua_State* L, void* self, const void* live, const char* where) {
  // Only addresses are compared, so a stale self is not dereferenced. luaL_error does not return.
  if (self != live) luaL_error(L, "invalid 'self' in function '%s': a purged singleton; fetch it again", where);
  return self;
}

const void* tolua_Crane2d_live_CCUserDefault() { return crane2d::CCUserDefault::existingUserDefault(); }

const void* tolua_Crane2d_live_CCNotificationCenter() {
  return crane2d::CCNotificationCenter::existingNotifCenter();
}
