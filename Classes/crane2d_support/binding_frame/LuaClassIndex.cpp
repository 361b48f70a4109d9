#include "Classes/crane2d_support/binding_frame/LuaClassIndex.h"

namespace {

// Upvalues of the lean lookup.
constexpr int kRuntimeIndex = 1;  // the run time's own lookup, for the rest
constexpr int kGettersKey = 2;    // ".get": a class's table of field getters

bool startsCaseless(const char* text, const char* lower) {
  for (; *lower != '\0'; ++text, ++lower) {
    if ((*text | 0x20) != *lower) return false;
  }
  return true;
}

// True for a key the run time may read as a number (as lua_isnumber does:
// blanks, a sign, then a digit, a point, "inf" or "nan"); such keys take its
// numeric path. Names of functions and fields never do, and are decided here
// without a number parse.
bool mayReadAsNumber(const char* key) {
  while (*key == ' ' || (*key >= '\t' && *key <= '\r')) ++key;
  if (*key == '+' || *key == '-') ++key;
  const bool letter = (*key >= 'a' && *key <= 'z') || (*key >= 'A' && *key <= 'Z');
  if (letter) return startsCaseless(key, "inf") || startsCaseless(key, "nan");
  return *key != '_' && *key != '\0';
}

// Stack: object, key.
int runtimeIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(kRuntimeIndex));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

// __index of a bound type's metatable. Stack: object, key.
int classIndex(lua_State* L) {
  if (lua_type(L, 1) != LUA_TUSERDATA || lua_type(L, 2) != LUA_TSTRING || mayReadAsNumber(lua_tostring(L, 2))) {
    return runtimeIndex(L);
  }
  lua_settop(L, 2);
  // The values stored on this object; the registry stands for "none".
  lua_getfenv(L, 1);
  if (!lua_rawequal(L, 3, LUA_REGISTRYINDEX)) {
    lua_pushvalue(L, 2);
    lua_gettable(L, 3);
    if (!lua_isnil(L, -1)) return 1;
    lua_settop(L, 2);
  } else {
    lua_pop(L, 1);
  }
  if (!lua_getmetatable(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  // Slot 3 walks the class chain: each metatable's metatable is its base.
  for (;;) {
    lua_pushvalue(L, 2);
    lua_rawget(L, 3);
    if (!lua_isnil(L, 4)) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(kGettersKey));
    lua_rawget(L, 3);
    if (lua_istable(L, 4)) {
      lua_pushvalue(L, 2);
      lua_rawget(L, 4);
      if (lua_iscfunction(L, 5)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
      }
      if (lua_istable(L, 5)) return runtimeIndex(L);  // an array field
    }
    lua_settop(L, 3);
    if (!lua_getmetatable(L, 3)) break;
    lua_replace(L, 3);
  }
  lua_pushnil(L);
  return 1;
}

// The value at -1 is a bound type's metatable when the registry maps it
// back to its name (the key at -2).
bool isTypeMetatable(lua_State* L) {
  if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, -1)) return false;
  lua_pushvalue(L, -1);
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool named = lua_rawequal(L, -1, -3);
  lua_pop(L, 1);
  return named;
}

}  // namespace

void tolua_Crane2d_installindex(lua_State* L) {
  const int top = lua_gettop(L);
  lua_newtable(L);  // run-time lookup -> the lean lookup that falls back to it
  const int made = top + 1;
  lua_pushnil(L);
  while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
    if (isTypeMetatable(L)) {
      lua_pushstring(L, "__index");
      lua_rawget(L, -2);
      if (lua_iscfunction(L, -1) && lua_tocfunction(L, -1) != classIndex) {
        lua_pushvalue(L, -1);
        lua_rawget(L, made);
        if (lua_isnil(L, -1)) {
          lua_pop(L, 1);
          lua_pushvalue(L, -1);
          lua_pushstring(L, ".get");
          lua_pushcclosure(L, classIndex, 2);
          lua_pushvalue(L, -2);
          lua_pushvalue(L, -2);
          lua_rawset(L, made);
        }
        lua_pushstring(L, "__index");
        lua_insert(L, -2);
        lua_rawset(L, -4);
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_settop(L, top);
}
