#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"

#include <cstring>

#include "Classes/crane2d_support/binding_frame/tolua_vl_lua_function.h"

namespace {

// Registry tables of the views: view -> parent (weak keys, so a live view
// keeps its parent), and parent -> set of its views (both weak).
const char kViewParents[] = "tolua_Crane2d_view_parents";
const char kViewsOfParent[] = "tolua_Crane2d_views_of_parent";
// Key, in the metatable of a type without class, of its cache of Lua values.
const char kPlainCache[] = "tolua_Crane2d_plain_values";

void pushNewWeakKeyedTable(lua_State* L) {
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
}

void pushWeakTable(lua_State* L, const char* name) {
  lua_getfield(L, LUA_REGISTRYINDEX, name);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  pushNewWeakKeyedTable(L);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, name);
}

void* heldPointer(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
  return *static_cast<void**>(lua_touserdata(L, idx));
}

// A table that stands for an object (its ".c_instance" holds the object's
// user datum, as tolua.inherit sets it) is replaced in its stack slot by that
// user datum, as the run time's own conversions do. A raw read: no script
// code runs here.
void useTableInstance(lua_State* L, int idx) {
  if (!lua_istable(L, idx)) return;
  if (idx < 0 && idx > LUA_REGISTRYINDEX) idx = lua_gettop(L) + idx + 1;
  lua_pushstring(L, ".c_instance");
  lua_rawget(L, idx);
  if (lua_type(L, -1) == LUA_TUSERDATA) {
    lua_replace(L, idx);
  } else {
    lua_pop(L, 1);
  }
}

}  // namespace

namespace {

// Yes answers remembered per (type name, metatable) pair (the generated code
// passes string literals), per state and per generation of states, so the
// common call skips the registry lookups. Only yes answers are kept: a class's
// name and its bases never leave the registry while its state is open. A new
// or closed state starts a generation.
struct ClassCacheEntry {
  const char* type = nullptr;
  lua_State* state = nullptr;
  const void* metatable = nullptr;
  unsigned generation = 0;
};
ClassCacheEntry g_classCache[1024];
unsigned g_generation = 1;

ClassCacheEntry& cacheEntry(const char* type, const void* metatable) {
  const uintptr_t key = (reinterpret_cast<uintptr_t>(type) >> 3) ^ (reinterpret_cast<uintptr_t>(metatable) >> 4);
  return g_classCache[(key ^ (key >> 10)) & 1023];
}

}  // namespace

void tolua_Crane2d_forgetclasses() {
  ++g_generation;
  luaScriptForgetAll();
}

namespace {

// The block of the value at idx when it is a full user datum of one pointer
// (the bindings' own), else null.
void** pointerBlock(lua_State* L, int idx) {
  void* block = lua_touserdata(L, idx);  // (a light user datum has no length)
  return block != nullptr && lua_objlen(L, idx) == sizeof(void*) ? static_cast<void**>(block) : nullptr;
}

bool isKnownMatch(lua_State* L, const char* type, const void* metatable) {
  const ClassCacheEntry& entry = cacheEntry(type, metatable);
  return entry.type == type && entry.state == L && entry.metatable == metatable && entry.generation == g_generation;
}

void rememberMatch(lua_State* L, const char* type, const void* metatable) {
  cacheEntry(type, metatable) = {type, L, metatable, g_generation};
}

// The metatable of the pointer block at idx, or null without one.
const void* metatableOf(lua_State* L, int idx) {
  if (!lua_getmetatable(L, idx)) return nullptr;
  const void* metatable = lua_topointer(L, -1);
  lua_pop(L, 1);
  return metatable;
}

// The user datum at idx, a pointer block, is of class `type` or derives from it.
bool classMatches(lua_State* L, int idx, const char* type) {
  if (!lua_getmetatable(L, idx)) return false;
  const void* metatable = lua_topointer(L, -1);
  if (isKnownMatch(L, type, metatable)) {
    lua_pop(L, 1);
    return true;
  }
  // tolua++ keeps each class's name under its metatable in the registry.
  lua_rawget(L, LUA_REGISTRYINDEX);
  const char* name = lua_tostring(L, -1);
  const bool exact = name != nullptr && std::strcmp(name, type) == 0;
  lua_pop(L, 1);
  tolua_Error err;
  const bool yes = exact || tolua_isusertype(L, idx, type, 0, &err) != 0;
  if (yes) rememberMatch(L, type, metatable);
  return yes;
}

}  // namespace

bool tolua_Crane2d_isa(lua_State* L, int idx, const char* type) {
  return pointerBlock(L, idx) != nullptr && classMatches(L, idx, type);
}

int tolua_Crane2d_isusertype(lua_State* L, int lo, const char* type, int def, tolua_Error* err) {
  const void* metatable = pointerBlock(L, lo) != nullptr ? metatableOf(L, lo) : nullptr;
  if (metatable != nullptr && isKnownMatch(L, type, metatable)) return 1;
  const int yes = tolua_isusertype(L, lo, type, def, err);
  if (yes && metatable != nullptr) rememberMatch(L, type, metatable);
  return yes;
}

void* tolua_Crane2d_toself(lua_State* L, const char* type, const char* where) {
  // The class is checked before the pointer is used: a foreign user datum
  // may hold anything.
  void** block = pointerBlock(L, 1);
  if (block != nullptr && *block != nullptr && classMatches(L, 1, type)) return *block;
  useTableInstance(L, 1);
  const bool ours = tolua_Crane2d_isa(L, 1, type);
  void* self = ours ? heldPointer(L, 1) : nullptr;
  if (self == nullptr) {
    luaL_error(L, "invalid 'self' in function '%s': %s", where,
               ours || lua_isnoneornil(L, 1) ? "nil or a destroyed object" : "not of this class");
  }
  return self;
}

void* tolua_Crane2d_toarg(lua_State* L, int narg, void* def, const char* type) {
  if (lua_gettop(L) < narg) return def;
  void** block = pointerBlock(L, narg);
  if (block != nullptr) return classMatches(L, narg, type) ? *block : nullptr;
  useTableInstance(L, narg);
  if (!tolua_Crane2d_isa(L, narg, type)) return nullptr;
  return heldPointer(L, narg);
}

bool tolua_Crane2d_badobject(lua_State* L, int narg, const char* type, const char* where, bool nullable) {
  const int kind = lua_type(L, narg);
  const bool isNil = kind == LUA_TNONE || kind == LUA_TNIL;
  const bool ours = kind == LUA_TUSERDATA && tolua_Crane2d_isa(L, narg, type);
  // A value of the class reads as null only once its object is gone; where
  // null means something, a destroyed object means the same as nil.
  if (nullable && (isNil || ours)) return false;
  const char* got = isNil ? "nil" : ours ? "a destroyed object" : "a value of another class";
  if (kind != LUA_TUSERDATA && !isNil) got = luaL_typename(L, narg);
  lua_pushfstring(L, "invalid argument #%d to '%s': %s expected, got %s", narg, where, type, got);
  return true;
}

void* tolua_Crane2d_tovalue(lua_State* L, int narg, const char* type) {
  void* value = tolua_Crane2d_toarg(L, narg, nullptr, type);
  if (value == nullptr) luaL_error(L, "invalid value in field assignment: %s expected", type);
  return value;
}

void tolua_Crane2d_argerror(lua_State* L, int narg, const char* type, const char* where) {
  lua_pushfstring(L, "invalid argument #%d to '%s': %s expected, got %s", narg, where, type,
                  lua_type(L, narg) == LUA_TUSERDATA ? "another value" : luaL_typename(L, narg));
}

void* tolua_Crane2d_collected(lua_State* L) {
  if (lua_type(L, 1) != LUA_TUSERDATA || lua_objlen(L, 1) != sizeof(void*)) return nullptr;
  void* value = heldPointer(L, 1);
  if (value == nullptr) return nullptr;
  // tolua++ records an owned value as pointer -> metatable of its owner.
  lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return nullptr;
  }
  const int gc = lua_gettop(L);
  lua_pushlightuserdata(L, value);
  lua_rawget(L, gc);
  if (!lua_getmetatable(L, 1)) lua_pushnil(L);
  const bool owned = !lua_isnil(L, -1) && lua_rawequal(L, -1, -2);
  if (owned) {
    lua_pushlightuserdata(L, value);
    lua_pushnil(L);
    lua_rawset(L, gc);
  }
  lua_settop(L, gc - 1);
  return owned ? value : nullptr;
}

void tolua_Crane2d_setcollector(lua_State* L, const char* type, lua_CFunction collector) {
  luaL_getmetatable(L, type);
  if (lua_istable(L, -1)) {
    lua_pushstring(L, ".collector");
    lua_pushcfunction(L, collector);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

void tolua_Crane2d_clearheldat(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(void*)) return;
  void** slot = static_cast<void**>(lua_touserdata(L, idx));
  // Also out of the run time's cache of Lua values (the metatable's
  // "tolua_ubox"), or a new value at the same address would reuse this one.
  if (*slot != nullptr && lua_getmetatable(L, idx)) {
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
      lua_pushlightuserdata(L, *slot);
      lua_rawget(L, -2);
      const bool cached = lua_rawequal(L, -1, idx);
      lua_pop(L, 1);
      if (cached) {
        lua_pushlightuserdata(L, *slot);
        lua_pushnil(L);
        lua_rawset(L, -3);
      }
    }
    lua_pop(L, 2);
  }
  *slot = nullptr;
}

void tolua_Crane2d_clearheld(lua_State* L) { tolua_Crane2d_clearheldat(L, 1); }

void tolua_Crane2d_forget(lua_State* L, int idx) {
  void* value = heldPointer(L, idx);
  if (value == nullptr) return;
  lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc");
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, value);
    lua_pushnil(L);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
  tolua_Crane2d_clearheldat(L, idx);
}

void tolua_Crane2d_pushplain(lua_State* L, void* value, const char* type) {
  luaL_getmetatable(L, type);
  if (value == nullptr || !lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_pushnil(L);
    return;
  }
  const int mt = lua_gettop(L);
  lua_pushstring(L, "tolua_ubox");
  lua_rawget(L, mt);
  const bool classCache = lua_istable(L, -1);
  lua_pop(L, 2);
  if (classCache) {
    tolua_pushusertype(L, value, type);
    return;
  }
  // The type's own cache (weak values), so one address keeps one Lua value.
  luaL_getmetatable(L, type);
  lua_pushstring(L, kPlainCache);
  lua_rawget(L, mt);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushstring(L, kPlainCache);
    lua_pushvalue(L, -2);
    lua_rawset(L, mt);
  }
  const int cache = lua_gettop(L);
  lua_pushlightuserdata(L, value);
  lua_rawget(L, cache);
  if (lua_type(L, -1) != LUA_TUSERDATA) {
    lua_pop(L, 1);
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = value;
    lua_pushvalue(L, mt);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, LUA_REGISTRYINDEX);  // tolua++'s "no peer"
    lua_setfenv(L, -2);
    lua_pushlightuserdata(L, value);
    lua_pushvalue(L, -2);
    lua_rawset(L, cache);
  }
  lua_replace(L, mt);
  lua_settop(L, mt);
}

void tolua_Crane2d_pushview(lua_State* L, void* member, const char* type) {
  luaL_getmetatable(L, type);
  if (member == nullptr || !lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_pushnil(L);
    return;
  }
  // A fresh user datum, never the cached one of its address: the first
  // field of a value shares the value's address.
  *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = member;
  lua_insert(L, -2);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, LUA_REGISTRYINDEX);  // tolua++'s "no peer"
  lua_setfenv(L, -2);
  const int view = lua_gettop(L);

  pushWeakTable(L, kViewParents);
  lua_pushvalue(L, view);
  lua_pushvalue(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);

  if (lua_type(L, 1) == LUA_TUSERDATA) {
    pushWeakTable(L, kViewsOfParent);
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      pushNewWeakKeyedTable(L);
      lua_pushvalue(L, 1);
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    lua_pushvalue(L, view);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 2);
  }
}

void tolua_Crane2d_forgetviews(lua_State* L, int idx) {
  idx = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
  lua_getfield(L, LUA_REGISTRYINDEX, kViewsOfParent);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushvalue(L, idx);
  lua_rawget(L, -2);
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      lua_pop(L, 1);
      if (lua_type(L, -1) == LUA_TUSERDATA) *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
    }
  }
  lua_pop(L, 2);
}

int toluafix_isfunction(lua_State* L, int lo, int def, tolua_Error* err) {
  if (def && lua_gettop(L) < lo) return 1;
  if (lua_isfunction(L, lo)) return 1;
  err->index = lo;
  err->array = 0;
  err->type = "[not function]";
  return 0;
}

int tolua_Crane2d_isany(lua_State*, int, int, tolua_Error*) { return 1; }

int tolua_vl_lua_event_arg(lua_State* L, int lo, int) { return tolua_vl_lua_event(L, lo); }
