#include "Classes/crane2d_support/binding_frame/LuaClassIndex.h"

#include <cstdint>

namespace {

// Upvalues of the lean lookup.
constexpr int kRuntimeIndex = 1;  // the run time's own lookup, for the rest
constexpr int kGettersKey = 2;    // ".get": a class's table of field getters
constexpr int kHintKeys = 3;      // keys of the hints below, kept alive

// Stack slots while a lookup runs.
constexpr int kObject = 1, kKey = 2, kClass = 3;

// Where an earlier walk from a class found a name in one of its bases: how
// many bases up, as a function or as a field getter. A hint only spares
// probing the getters of the classes below; every class it passes is still
// asked for the name, and the value is read where the hint points, so a
// function added, replaced or removed anywhere is seen at once.
struct Hint {
  lua_State* state = nullptr;
  const void* cls = nullptr;
  const char* key = nullptr;  // an interned string, kept alive once hinted
  unsigned generation = 0;
  int depth = 0;
  bool getter = false;
};
Hint g_hints[1024];
unsigned g_generation = 0;  // a new one for every state installed

Hint& hintFor(const void* cls, const char* key) {
  const uintptr_t mix = (reinterpret_cast<uintptr_t>(cls) >> 4) ^ (reinterpret_cast<uintptr_t>(key) >> 3);
  return g_hints[(mix ^ (mix >> 10)) & 1023];
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text after `lower` when text starts with it, whatever the case; null
// when it does not.
const char* afterCaseless(const char* text, const char* lower) {
  for (; *lower != '\0'; ++text, ++lower) {
    if ((*text | 0x20) != *lower) return nullptr;
  }
  return text;
}

// True for a key the run time may read as a number (as lua_isnumber does:
// blanks, a sign, then a digit or a point, or the whole of "inf", "infinity"
// or "nan" up to trailing blanks); such keys take its numeric path. Names of
// functions and fields never do ("info" included), and are decided here
// without a number parse.
bool mayReadAsNumber(const char* key) {
  while (isBlank(*key)) ++key;
  if (*key == '+' || *key == '-') ++key;
  const bool letter = (*key >= 'a' && *key <= 'z') || (*key >= 'A' && *key <= 'Z');
  if (!letter) return *key != '_' && *key != '\0';
  const char* rest = afterCaseless(key, "infinity");
  if (rest == nullptr) rest = afterCaseless(key, "inf");
  if (rest == nullptr) rest = afterCaseless(key, "nan");
  if (rest == nullptr) return false;
  if (*rest == '(') return true;  // "nan(...)": left to the run time
  while (isBlank(*rest)) ++rest;
  return *rest == '\0';
}

// Stack: object, key.
int runtimeIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(kRuntimeIndex));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

// A value stored on the object, pushed; false (stack as it was) when none.
// The registry as the object's environment stands for "no values".
bool pushStoredValue(lua_State* L) {
  lua_getfenv(L, kObject);
  if (!lua_rawequal(L, -1, LUA_REGISTRYINDEX)) {
    lua_pushvalue(L, kKey);
    lua_gettable(L, -2);
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return false;
}

// The class's own function of that name, pushed; false (stack as it was)
// when it has none.
bool pushFunction(lua_State* L) {
  lua_pushvalue(L, kKey);
  lua_rawget(L, kClass);
  if (!lua_isnil(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

enum class Getter { kNone, kCalled, kArray };

// Calls the class's getter of that name on the object (its value pushed).
Getter pushGetterValue(lua_State* L) {
  const int top = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(kGettersKey));
  lua_rawget(L, kClass);
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, kKey);
    lua_rawget(L, -2);
    if (lua_iscfunction(L, -1)) {
      lua_pushvalue(L, kObject);
      lua_pushvalue(L, kKey);
      lua_call(L, 2, 1);
      return Getter::kCalled;
    }
    if (lua_istable(L, -1)) return Getter::kArray;
  }
  lua_settop(L, top);
  return Getter::kNone;
}

// Moves slot kClass to its base; false at the root.
bool toBase(lua_State* L) {
  if (!lua_getmetatable(L, kClass)) return false;
  lua_replace(L, kClass);
  return true;
}

// Follows a hint from the class in slot kClass, whose own functions lack the
// name. False (slot kClass somewhere up the chain) when the hint no longer
// holds.
bool followHint(lua_State* L, const Hint& hint) {
  for (int level = 1; level < hint.depth; ++level) {
    if (!toBase(L) || pushFunction(L)) return false;
  }
  if (!toBase(L)) return false;
  // (a function now there comes before a getter, as in a walk)
  if (pushFunction(L)) return true;
  return hint.getter && pushGetterValue(L) == Getter::kCalled;
}

void remember(lua_State* L, Hint& hint, const void* cls, const char* key, int depth, bool getter) {
  lua_pushvalue(L, kKey);
  lua_pushboolean(L, 1);
  lua_rawset(L, lua_upvalueindex(kHintKeys));
  hint = {L, cls, key, g_generation, depth, getter};
}

// __index of a bound type's metatable. Stack: object, key.
int classIndex(lua_State* L) {
  if (lua_type(L, kObject) != LUA_TUSERDATA || lua_type(L, kKey) != LUA_TSTRING) return runtimeIndex(L);
  const char* key = lua_tostring(L, kKey);
  if (mayReadAsNumber(key)) return runtimeIndex(L);
  lua_settop(L, 2);
  if (pushStoredValue(L)) return 1;
  if (!lua_getmetatable(L, kObject)) {
    lua_pushnil(L);
    return 1;
  }
  if (pushFunction(L)) return 1;

  const void* cls = lua_topointer(L, kClass);
  Hint& hint = hintFor(cls, key);
  if (hint.key == key && hint.cls == cls && hint.state == L && hint.generation == g_generation) {
    if (followHint(L, hint)) return 1;
    lua_settop(L, 2);
    lua_getmetatable(L, kObject);
  }

  // Class by class from the object's own: its functions, then its getters.
  for (int depth = 0;; ++depth) {
    if (depth > 0 && pushFunction(L)) {
      remember(L, hint, cls, key, depth, false);
      return 1;
    }
    switch (pushGetterValue(L)) {
      case Getter::kCalled:
        if (depth > 0) remember(L, hint, cls, key, depth, true);
        return 1;
      case Getter::kArray: return runtimeIndex(L);
      case Getter::kNone: break;
    }
    if (!toBase(L)) break;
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
  ++g_generation;
  const int top = lua_gettop(L);
  lua_newtable(L);  // run-time lookup -> the lean lookup that falls back to it
  const int made = top + 1;
  lua_newtable(L);  // the hints' keys, shared by the lookups of this state
  const int hintKeys = top + 2;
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
          lua_pushvalue(L, hintKeys);
          lua_pushcclosure(L, classIndex, 3);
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
