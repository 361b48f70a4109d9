/*
 * Ties C++ objects to their Lua user data through two registry tables, one from id to pointer and
 * one from id to type name. The tables must be prepared before the first push, since later code
 * indexes them unchecked. The first push of an object fills both; removal reads them back to find
 * the user data, clears its pointer and erases the entries. References to script functions are
 * kept apart from this, as plain registry slots.
 */
#include "Classes/crane2d_support/tolua_fix.h"

#include "Classes/crane2d_support/LuaBindingFrame.h"
#include "Classes/crane2d_support/LuaScriptLinks.h"

#include <cstdint>
#include <cstdio>
#include <string>

void toluafix_prepare_ccobject_table(lua_State* L) {
  lua_pushstring(L, TOLUA_REFID_PTR_MAPPING);
  lua_newtable(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_pushstring(L, TOLUA_REFID_TYPE_MAPPING);
  lua_newtable(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

static bool isRegisteredType(lua_State* L, const char* type) {
  luaL_getmetatable(L, type);
  bool found = lua_istable(L, -1);
  // A missing metatable is pushed as nil, so there is one value to pop in both cases.
  lua_pop(L, 1);
  return found;
}

// Pushes exactly one value either way: user data with result 0, or nil with -1.
int toluafix_pushusertype_ccobject(lua_State* L, unsigned int uid, unsigned int* p_refid,
                                   void* ptr, const char* type) {
  // tolua++ dereferences a missing metatable, so an unknown class must stop here.
  if (ptr == nullptr || p_refid == nullptr || type == nullptr || !isRegisteredType(L, type)) {
    lua_pushnil(L);
    return -1;
  }
  // A nonzero id means the object is already recorded. With uid 7 the first push sets *p_refid to
  // 7 and stores the pointer and type under 7; a later push with another type name leaves the
  // stored type as it was, and removal goes by that first one.
  if (*p_refid == 0) {
    *p_refid = uid;
    lua_pushstring(L, TOLUA_REFID_PTR_MAPPING);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushnumber(L, static_cast<lua_Number>(uid));
    lua_pushlightuserdata(L, ptr);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    lua_pushstring(L, TOLUA_REFID_TYPE_MAPPING);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushnumber(L, static_cast<lua_Number>(uid));
    lua_pushstring(L, type);
    lua_rawset(L, -3);
    lua_pop(L, 1);
  }
  tolua_pushusertype(L, ptr, type);
  return 0;
}

// Returns 0 when the user data was found and cleared, -1 for id 0, a missing type or a null block,
// -2 for an id that was not recorded, and -3 when no user data is cached for the pointer. The
// exits after top is saved restore the stack to it.
int toluafix_remove_ccobject_by_refid(lua_State* L, int refid) {
  if (refid == 0) return -1;
  luaScriptForgetObject(static_cast<unsigned int>(refid));
  const int top = lua_gettop(L);

  lua_pushstring(L, TOLUA_REFID_PTR_MAPPING);
  lua_rawget(L, LUA_REGISTRYINDEX);                     // ptrs
  lua_pushnumber(L, refid);
  lua_rawget(L, -2);                                    // ptrs ptr
  if (lua_isnil(L, -1)) {
    lua_settop(L, top);
    return -2;
  }
  void* ptr = lua_touserdata(L, -1);
  lua_pop(L, 1);
  lua_pushnumber(L, refid);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);

  lua_pushstring(L, TOLUA_REFID_TYPE_MAPPING);
  lua_rawget(L, LUA_REGISTRYINDEX);                     // types
  lua_pushnumber(L, refid);
  lua_rawget(L, -2);                                    // types type
  if (!lua_isstring(L, -1)) {
    std::printf("[LUA ERROR] remove CCObject with NULL type, refid: %d, ptr: %lx\n", refid,
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(ptr)));
    lua_settop(L, top);
    return -1;
  }
  // Copied because the table entry is erased next, after which Lua may free its string.
  const std::string type = lua_tostring(L, -1);
  lua_pop(L, 1);
  lua_pushnumber(L, refid);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);

  // The class's own cache of user data, else the common one.
  luaL_getmetatable(L, type.c_str());
  if (lua_istable(L, -1)) {
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, -2);
  } else {
    lua_pushnil(L);
  }
  // Swaps the missing class cache for the registry's and keeps the metatable slot beneath it, so
  // the steps below find the cache in the same place in both cases.
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
  }
  if (!lua_istable(L, -1)) {
    lua_settop(L, top);
    return -3;
  }
  lua_pushlightuserdata(L, ptr);
  lua_rawget(L, -2);                                    // mt ubox ud
  if (lua_isnil(L, -1)) {
    lua_settop(L, top);
    return -3;
  }
  // The block's first slot holds the object's address. Clearing it means that script variables
  // which still hold this user data see a null pointer instead of a dead object.
  void** block = static_cast<void**>(lua_touserdata(L, -1));
  if (block == nullptr) {
    std::printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %lx, type: %s\n",
                refid, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(ptr)), type.c_str());
    lua_settop(L, top);
    return -1;
  }
  *block = nullptr;
  tolua_Crane2d_forgetviews(L, -1);
  lua_pop(L, 1);
  // Without this a new object made at the same address would be given the old, cleared user data
  // from the cache.
  lua_pushlightuserdata(L, ptr);
  lua_pushnil(L);
  lua_rawset(L, -3);
  // A collection still registered for the address would later release
  // whatever new object is made there.
  lua_pushstring(L, "tolua_gc");
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);
  }
  lua_settop(L, top);
  return 0;
}

// Gives 0 for anything but a function, the value that removal ignores. The function is copied
// first because luaL_ref pops what it stores, which leaves the caller's argument in place.
int toluafix_ref_function(lua_State* L, int lo, int /*def*/) {
  if (!lua_isfunction(L, lo)) return 0;
  lua_pushvalue(L, lo);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

void toluafix_remove_function_by_refid(lua_State* L, int refid) {
  // 0 means no handler; slot 0 is the registry's free list and must not be touched.
  if (refid <= 0) return;
  // The slot may be handed out again by a later luaL_ref, so an id must not be used or released
  // after this.
  luaL_unref(L, LUA_REGISTRYINDEX, refid);
}
