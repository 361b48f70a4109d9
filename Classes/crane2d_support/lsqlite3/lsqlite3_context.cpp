/*
 * Implements the object a script function receives when SQL calls it: through it the script gives
 * its result, reads its user data and keeps a value for each aggregate group. The userdata only
 * borrows SQLite's context, so every method except the string form first checks that the pointer
 * is still set. Group state lies in memory that SQLite owns, while the script's value itself is
 * held by a registry reference.
 */
#include <climits>

#include "Classes/crane2d_support/lsqlite3/lsqlite3_function.h"
#include "hostkit/foundation/IntegerRange.h"

// Leaves the userdata on the stack and also returns it, so the caller can null its context pointer
// once the call is over.
LSqliteContext* lsqlite3_pushcontext(lua_State* L, sqlite3_context* context, LSqliteFunction* function) {
  LSqliteContext* ctx = static_cast<LSqliteContext*>(lua_newuserdata(L, sizeof(LSqliteContext)));
  ctx->context = context;
  ctx->function = function;
  luaL_getmetatable(L, LSQLITE3_CONTEXT);
  lua_setmetatable(L, -2);
  return ctx;
}

// SQLite allocates this zeroed at the first request for a group and returns the same block for the
// rest of it. The result is null when memory runs out.
LSqliteAggregate* lsqlite3_aggregate(sqlite3_context* context) {
  return static_cast<LSqliteAggregate*>(sqlite3_aggregate_context(context, sizeof(LSqliteAggregate)));
}

namespace {

// A context kept past its call would write into a finished SQLite call.
sqlite3_context* checkContext(lua_State* L) {
  LSqliteContext* ctx = static_cast<LSqliteContext*>(luaL_checkudata(L, 1, LSQLITE3_CONTEXT));
  if (ctx->context == nullptr) luaL_argerror(L, 1, "attempt to use a function context after its call");
  return ctx->context;
}

LSqliteAggregate* checkAggregate(lua_State* L) {
  sqlite3_context* context = checkContext(L);
  // A function without a final is a scalar one and has no group. checkContext has already verified
  // the userdata, so the unchecked read is enough.
  if (static_cast<LSqliteContext*>(lua_touserdata(L, 1))->function->final == LUA_NOREF)
    luaL_argerror(L, 1, "not the context of an aggregate");
  LSqliteAggregate* group = lsqlite3_aggregate(context);
  if (group == nullptr) luaL_error(L, "out of memory for the aggregate");
  return group;
}

// For calls that take an int: a plain cast of a larger size could turn negative, which SQLite
// reads as "up to the terminator".
int lengthOf(size_t length) { return length <= INT_MAX ? static_cast<int>(length) : INT_MAX; }

int aggregateCount(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(checkAggregate(L)->steps));
  return 1;
}

int getAggregateData(lua_State* L) {
  // Zero is what SQLite's fresh block holds, so it means that the group has no value yet.
  const int data = checkAggregate(L)->data;
  if (data == 0)
    lua_pushnil(L);
  else
    lua_rawgeti(L, LUA_REGISTRYINDEX, data);
  return 1;
}

int setAggregateData(lua_State* L) {
  LSqliteAggregate* group = checkAggregate(L);
  // Extra arguments are dropped and a missing one becomes nil, so luaL_ref takes exactly argument
  // 2. Nil gives LUA_REFNIL, which reads back as nil.
  lua_settop(L, 2);
  const int data = luaL_ref(L, LUA_REGISTRYINDEX);
  luaL_unref(L, LUA_REGISTRYINDEX, group->data);
  group->data = data;
  return 0;
}

int resultText(lua_State* L, sqlite3_context* context, int index) {
  size_t length = 0;
  const char* text = luaL_checklstring(L, index, &length);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, as Lua may collect the string after the function
  // returns. The explicit length keeps embedded zeros.
  sqlite3_result_text64(context, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
  return 0;
}

// Numbers, strings and nil; anything else is refused.
int result(lua_State* L) {
  sqlite3_context* context = checkContext(L);
  switch (lua_type(L, 2)) {
    // A number always becomes a REAL: result(3) gives 3.0, and result_int(3) the integer 3. The
    // switch looks at the actual type, so the string "12" stays text here, while
    // result_number("12") gives 12.0.
    case LUA_TNUMBER: sqlite3_result_double(context, lua_tonumber(L, 2)); return 0;
    case LUA_TSTRING: return resultText(L, context, 2);
    case LUA_TNONE:
    case LUA_TNIL: sqlite3_result_null(context); return 0;
    default:
      return luaL_argerror(L, 2, lua_pushfstring(L, "cannot give a %s as a function result", luaL_typename(L, 2)));
  }
}

int resultNull(lua_State* L) {
  sqlite3_result_null(checkContext(L));
  return 0;
}

int resultNumber(lua_State* L) {
  sqlite3_context* context = checkContext(L);
  sqlite3_result_double(context, luaL_checknumber(L, 2));
  return 0;
}

int resultInt(lua_State* L) {
  sqlite3_context* context = checkContext(L);
  // A direct cast of a double outside the 64-bit range would be undefined behaviour, so the value
  // goes through the clamping conversion.
  sqlite3_result_int64(context, hostkit::clampedFromDouble<sqlite3_int64>(luaL_checknumber(L, 2)));
  return 0;
}

int resultTextMethod(lua_State* L) { return resultText(L, checkContext(L), 2); }

int resultBlob(lua_State* L) {
  sqlite3_context* context = checkContext(L);
  size_t length = 0;
  const char* bytes = luaL_checklstring(L, 2, &length);
  sqlite3_result_blob64(context, bytes, length, SQLITE_TRANSIENT);
  return 0;
}

int resultError(lua_State* L) {
  sqlite3_context* context = checkContext(L);
  size_t length = 0;
  const char* message = luaL_checklstring(L, 2, &length);
  sqlite3_result_error(context, message, lengthOf(length));
  return 0;
}

int userData(lua_State* L) {
  checkContext(L);
  // The reference is read from the function, not the call, so all calls of one function see the
  // same value.
  lua_rawgeti(L, LUA_REGISTRYINDEX, static_cast<LSqliteContext*>(lua_touserdata(L, 1))->function->udata);
  return 1;
}

int contextToString(lua_State* L) {
  LSqliteContext* ctx = static_cast<LSqliteContext*>(luaL_checkudata(L, 1, LSQLITE3_CONTEXT));
  if (ctx->context == nullptr)
    lua_pushliteral(L, "sqlite function context (done)");
  else
    lua_pushfstring(L, "sqlite function context (%p)", static_cast<void*>(ctx));
  return 1;
}

}  // namespace

void lsqlite3_registercontext(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"aggregate_count", aggregateCount},
      {"get_aggregate_data", getAggregateData},
      {"set_aggregate_data", setAggregateData},
      {"result", result},
      {"result_null", resultNull},
      {"result_number", resultNumber},
      {"result_double", resultNumber},
      {"result_int", resultInt},
      {"result_text", resultTextMethod},
      {"result_blob", resultBlob},
      {"result_error", resultError},
      {"user_data", userData},
      {"__tostring", contextToString},
      {nullptr, nullptr},
  };
  luaL_newmetatable(L, LSQLITE3_CONTEXT);
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
