#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUABINDINGFRAME_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUABINDINGFRAME_H

// What the generated bindings call besides the tolua++ run time (the hook
// file binding_frame.lua writes these calls into the generated code).
#include <cstdint>
#include <type_traits>

#include "Classes/crane2d_support/binding_frame/LuaScriptLinks.h"
#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/cocoa/CCObject.h"
#include "hostkit/foundation/IntegerRange.h"

// True when the value at idx is a full user datum whose class is `type` or
// derives from it.
bool tolua_Crane2d_isa(lua_State* L, int idx, const char* type);

// Forgets what was learnt of the classes of a state (called when a Lua host
// state is opened or closed).
void tolua_Crane2d_forgetclasses();

// The type test of overloaded functions, as tolua_isusertype answers it: a
// class match already known is answered at once, anything else goes to the
// run time's test, so the chosen overload and its error texts stay the same.
int tolua_Crane2d_isusertype(lua_State* L, int lo, const char* type, int def, tolua_Error* err);

// The object a method is called on. Nil, a destroyed object or a value of
// another class raises a Lua error naming `where` ("CCNode:setPosition").
// Here and in tolua_Crane2d_toarg a table whose ".c_instance" holds the
// object stands for it (the slot is replaced by the object's user datum).
void* tolua_Crane2d_toself(lua_State* L, const char* type, const char* where);

// An object or value argument: `def` when absent, null when nil, destroyed,
// not a user datum or of another class.
void* tolua_Crane2d_toarg(lua_State* L, int narg, void* def, const char* type);

// Called when an object argument read as null: true (with the error text
// pushed for the caller to raise) when that is a script's mistake. The
// argument must be a live object of its class; a nullable one may also be nil,
// absent or a destroyed object of its class (all read as null), never a value
// of another class.
bool tolua_Crane2d_badobject(lua_State* L, int narg, const char* type, const char* where, bool nullable);

// The value assigned to a field of value type; a missing value raises.
void* tolua_Crane2d_tovalue(lua_State* L, int narg, const char* type);

// Pushes the error text for a missing value argument; the caller raises it
// once its locals are gone.
void tolua_Crane2d_argerror(lua_State* L, int narg, const char* type, const char* where);

// The native value a collector may free: the one held by the Lua value at
// index 1 when that value owns it (registered for collection under its own
// class), else null. A collector called by hand on any other value (a view,
// a native-owned value) frees nothing; once taken, the value is no longer
// registered, so nothing frees it twice.
void* tolua_Crane2d_collected(lua_State* L);
// Gives a type without class the collector of its copies.
void tolua_Crane2d_setcollector(lua_State* L, const char* type, lua_CFunction collector);
// Clears the pointer held by the Lua value at index 1 (its value was freed).
void tolua_Crane2d_clearheld(lua_State* L);
void tolua_Crane2d_clearheldat(lua_State* L, int idx);
// The native value held at idx leaves Lua (freed or handed to native code):
// it is no longer collected and its Lua value reads as destroyed.
void tolua_Crane2d_forget(lua_State* L, int idx);

// A field of value type read as a view of its parent's own storage. The view
// keeps its parent (the value at index 1) alive, and reads as null once the
// parent engine object is destroyed.
void tolua_Crane2d_pushview(lua_State* L, void* member, const char* type);
// Clears the views made of the user datum at idx (its object is gone).
void tolua_Crane2d_forgetviews(lua_State* L, int idx);

// Type test and conversions of the script-function pseudo types.
int toluafix_isfunction(lua_State* L, int lo, int def, tolua_Error* err);
int tolua_Crane2d_isany(lua_State* L, int lo, int def, tolua_Error* err);
int tolua_vl_lua_event_arg(lua_State* L, int lo, int def);

// Numbers as the declared type: integers truncated toward zero and held to
// the type's range, bytes keep the low 8 bits, floats rounded.
// `def` when the argument is absent (an explicit nil reads as 0).
template <typename T>
T tolua_Crane2d_tonumber(lua_State* L, int narg, double def) {
  const double value = narg > lua_gettop(L) ? def : lua_tonumber(L, narg);
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value != 0;
  } else if constexpr (sizeof(T) == 1) {
    return static_cast<T>(static_cast<unsigned int>(hostkit::clampedFromDouble<int>(value)) & 0xFFu);
  } else {
    return hostkit::clampedFromDouble<T>(value);
  }
}

// A native-owned value pushed under its type. A type without class (a bare
// record such as `const VLMovieClipSymbolInfo`) is cached by the type itself:
// tolua++'s common cache breaks on a second push of the same address.
void tolua_Crane2d_pushplain(lua_State* L, void* value, const char* type);

// Engine objects that reach the scripts as plain values (process-wide
// singletons) declare `using LuaPushedPlain = void;`.
template <typename T, typename = void>
struct luaPushedPlain : std::false_type {};
template <typename T>
struct luaPushedPlain<T, std::void_t<typename T::LuaPushedPlain>> : std::true_type {};

// A pointer pushed under its declared name. The C++ type decides: an engine
// object goes out through the object table so that its script references
// read as null once it is destroyed; anything else is a plain, native-owned
// value. Nil for null.
template <typename T>
void tolua_Crane2d_push(lua_State* L, T* value, const char* type) {
  using Plain = std::remove_cv_t<T>;
  Plain* pointer = const_cast<Plain*>(value);
  if (pointer == nullptr) {
    lua_pushnil(L);
  } else if constexpr (std::is_base_of_v<crane2d::CCObject, Plain> && !luaPushedPlain<Plain>::value) {
    crane2d::CCObject* object = pointer;
    toluafix_pushusertype_ccobject(L, object->m_uID, &object->m_nLuaID, pointer, type);
  } else {
    tolua_Crane2d_pushplain(L, pointer, type);
  }
}

// A pointer whose reference the script now owns (from `new` or `copy`).
template <typename T>
void tolua_Crane2d_pushowned(lua_State* L, T* value, const char* type) {
  if constexpr (std::is_base_of_v<crane2d::CCObject, std::remove_cv_t<T>>) {
    luaScriptTakesReference(const_cast<std::remove_cv_t<T>*>(value));
  }
  tolua_Crane2d_push(L, value, type);
}

// A value copy made for the script (registered for collection by the caller).
inline void tolua_Crane2d_pushcopy(lua_State* L, void* copy, const char* type) {
  tolua_pushusertype(L, copy, type);
}

// Collector: an engine object only loses a reference the script owns (the
// engine may still hold it); a plain value is freed and its Lua value reads
// as null from then on.
template <typename T>
void tolua_Crane2d_destroy(lua_State* L, T* value) {
  if (value == nullptr) return;
  if constexpr (std::is_base_of_v<crane2d::CCObject, T>) {
    if (luaScriptDropsReference(value)) value->release();
  } else {
    tolua_Crane2d_clearheld(L);
    delete value;
  }
}

#endif
