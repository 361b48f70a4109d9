#include "Classes/crane2d_support/binding_frame/tolua_fix.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"
#include "Classes/crane2d_support/binding_frame/LuaScriptLinks.h"
#include "crane2d/platform/CCCommon.h"

namespace {

const char kValueCaches[] = "toluafix_value_caches";
const char kHandlerIds[] = "toluafix_handler_ids";

void addCacheOnce(lua_State* L, int cache, int list, int seen) {
  if (!lua_istable(L, cache)) return;
  lua_pushvalue(L, cache);
  lua_rawget(L, seen);
  const bool known = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (known) return;
  lua_pushvalue(L, cache);
  lua_pushboolean(L, 1);
  lua_rawset(L, seen);
  lua_pushvalue(L, cache);
  lua_rawseti(L, list, static_cast<int>(lua_objlen(L, list)) + 1);
}

// The run time's caches of Lua values: one per family of classes (its root's
// "tolua_ubox") and the common one of the types without class. Gathered once,
// at the first removal, when every class has been registered.
void pushValueCaches(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kValueCaches);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  const int list = lua_gettop(L);
  lua_newtable(L);
  const int seen = list + 1;
  lua_getfield(L, LUA_REGISTRYINDEX, "tolua_ubox");
  addCacheOnce(L, seen + 1, list, seen);
  lua_pop(L, 1);
  lua_pushnil(L);
  while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
      lua_pushstring(L, "tolua_ubox");
      lua_rawget(L, -2);
      addCacheOnce(L, lua_gettop(L), list, seen);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  lua_pushvalue(L, list);
  lua_setfield(L, LUA_REGISTRYINDEX, kValueCaches);
}

enum class CachedValues { None, Cleared, OneWasNull };

// Nulls the pointer of every cached Lua value for ptr and drops it from its
// cache, so a new object at the address gets a new value. One whose pointer
// was already null is dropped too: left there, it would be handed out for
// the next object made at the address, which would then read as null.
CachedValues forgetCachedValues(lua_State* L, void* ptr) {
  pushValueCaches(L);
  const int caches = lua_gettop(L);
  const int count = static_cast<int>(lua_objlen(L, caches));
  CachedValues result = CachedValues::None;
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L, caches, i);
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA) {
      void** block = static_cast<void**>(lua_touserdata(L, -1));
      if (*block == nullptr) {
        result = CachedValues::OneWasNull;
      } else if (result == CachedValues::None) {
        result = CachedValues::Cleared;
      }
      *block = nullptr;
      tolua_Crane2d_forgetviews(L, -1);
      lua_pushlightuserdata(L, ptr);
      lua_pushnil(L);
      lua_rawset(L, -4);
    }
    lua_pop(L, 2);
  }
  lua_pop(L, 1);
  return result;
}

// Handler ids given out and not yet released.
void pushHandlerIds(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kHandlerIds);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kHandlerIds);
}

}  // namespace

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
  lua_pop(L, 1);
  return found;
}

int toluafix_pushusertype_ccobject(lua_State* L, unsigned int uid, unsigned int* p_refid,
                                   void* ptr, const char* type) {
  // tolua++ dereferences a missing metatable, so an unknown class must stop here.
  if (ptr == nullptr || p_refid == nullptr || type == nullptr || !isRegisteredType(L, type)) {
    lua_pushnil(L);
    return -1;
  }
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
  const std::string type = lua_tostring(L, -1);
  lua_pop(L, 1);
  lua_pushnumber(L, refid);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);

  // Every Lua value made for the object, whatever class it was pushed or
  // cast to, lives in one of the caches; each is cleared and dropped.
  const CachedValues cached = forgetCachedValues(L, ptr);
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
  if (cached == CachedValues::OneWasNull) {
    std::printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %lx, type: %s\n", refid,
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(ptr)), type.c_str());
    return -1;
  }
  return cached == CachedValues::Cleared ? 0 : -3;
}

int toluafix_ref_function(lua_State* L, int lo, int /*def*/) {
  if (!lua_isfunction(L, lo)) return 0;
  lua_pushvalue(L, lo);
  const int refid = luaL_ref(L, LUA_REGISTRYINDEX);
  pushHandlerIds(L);
  lua_pushboolean(L, 1);
  lua_rawseti(L, -2, refid);
  lua_pop(L, 1);
  return refid;
}

void toluafix_remove_function_by_refid(lua_State* L, int refid) {
  // 0 means no handler; slot 0 is the registry's free list and must not be touched.
  if (refid <= 0) return;
  // A second release would put the slot on the free list twice, and two
  // later handlers would share it.
  pushHandlerIds(L);
  lua_rawgeti(L, -1, refid);
  const bool live = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  if (!live) {
    lua_pop(L, 1);
    crane2d::CCLog("[LUA ERROR] handler %d is not held (released twice?); release refused", refid);
    return;
  }
  lua_pushnil(L);
  lua_rawseti(L, -2, refid);
  lua_pop(L, 1);
  luaL_unref(L, LUA_REGISTRYINDEX, refid);
}
