/*
 * Helpers shared by the lsqlite3 objects: number arguments, the intrusive lists, script handlers
 * and the conversion of SQLite values to Lua. The lists let a database find what is still open on
 * it, and a link with a null prev is in no list. Handlers are pairs of registry references that
 * are set, cleared and pushed together.
 */
#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"
#include "hostkit/foundation/IntegerRange.h"

namespace {

// An empty blob comes back as a null pointer.
void pushBytes(lua_State* L, const void* bytes, int length) {
  lua_pushlstring(L, bytes != nullptr ? static_cast<const char*>(bytes) : "", bytes != nullptr ? length : 0);
}

}  // namespace

// Raises a Lua error for anything that is not a number or a string that reads as one.
int lsqlite3_checkint(lua_State* L, int index) { return hostkit::clampedFromDouble<int>(luaL_checknumber(L, index)); }

int lsqlite3_optint(lua_State* L, int index, int fallback) {
  return lua_isnoneornil(L, index) ? fallback : lsqlite3_checkint(L, index);
}

// An empty list is a head that points at itself, so adding and unlinking never meet a null
// neighbour.
void lsqlite3_linkinit(LSqliteLink* head) {
  head->prev = head;
  head->next = head;
  head->item = nullptr;
}

// Inserts right behind the head, so the newest item comes first: adding B to head, A gives head,
// B, A. The link must not be in a list already.
void lsqlite3_linkadd(LSqliteLink* head, LSqliteLink* link, void* item) {
  link->item = item;
  link->prev = head;
  link->next = head->next;
  head->next->prev = link;
  head->next = link;
}

void lsqlite3_unlink(LSqliteLink* link) {
  // Already unlinked, or never added. This makes a second unlink harmless, provided that new links
  // start out with null pointers.
  if (link->prev == nullptr) return;
  link->prev->next = link->next;
  link->next->prev = link->prev;
  link->prev = nullptr;
  link->next = nullptr;
}

const char* lsqlite3_errortext(lua_State* L) {
  // Converting a number would allocate, which may raise outside protection.
  if (lua_type(L, -1) == LUA_TSTRING) return lua_tostring(L, -1);
  return "error in a script callback (error object is not a string)";
}

// The udata goes on top of the function and so becomes the first argument of the call.
void lsqlite3_pushhandler(lua_State* L, const LSqliteHandler& handler) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, handler.function);
  lua_rawgeti(L, LUA_REGISTRYINDEX, handler.udata);
}

// Works on a handler that is not set too, because luaL_unref ignores LUA_NOREF.
void lsqlite3_clearhandler(lua_State* L, LSqliteHandler* handler) {
  luaL_unref(L, LUA_REGISTRYINDEX, handler->function);
  luaL_unref(L, LUA_REGISTRYINDEX, handler->udata);
  handler->function = LUA_NOREF;
  handler->udata = LUA_NOREF;
}

bool lsqlite3_sethandler(lua_State* L, LSqliteHandler* handler, int index) {
  // Checked before the old handler is cleared, so a wrong argument raises an error and leaves that
  // handler in place.
  if (!lua_isnoneornil(L, index)) luaL_checktype(L, index, LUA_TFUNCTION);
  lsqlite3_clearhandler(L, handler);
  if (lua_isnoneornil(L, index)) return false;
  lua_pushvalue(L, index);
  handler->function = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushvalue(L, index + 1);
  handler->udata = luaL_ref(L, LUA_REGISTRYINDEX);
  return true;
}

void lsqlite3_pushcolumn(lua_State* L, sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    // A double holds whole numbers exactly only up to 2^53: 9007199254740993 arrives in the script
    // as 9007199254740992.
    case SQLITE_INTEGER: lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(stmt, column))); break;
    case SQLITE_FLOAT: lua_pushnumber(L, sqlite3_column_double(stmt, column)); break;
    case SQLITE_TEXT: pushBytes(L, sqlite3_column_text(stmt, column), sqlite3_column_bytes(stmt, column)); break;
    case SQLITE_BLOB: pushBytes(L, sqlite3_column_blob(stmt, column), sqlite3_column_bytes(stmt, column)); break;
    default: lua_pushnil(L);
  }
}

void lsqlite3_pushsqlvalue(lua_State* L, sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: lua_pushnumber(L, static_cast<lua_Number>(sqlite3_value_int64(value))); break;
    case SQLITE_FLOAT: lua_pushnumber(L, sqlite3_value_double(value)); break;
    case SQLITE_TEXT: pushBytes(L, sqlite3_value_text(value), sqlite3_value_bytes(value)); break;
    case SQLITE_BLOB: pushBytes(L, sqlite3_value_blob(value), sqlite3_value_bytes(value)); break;
    // SQL NULL becomes nil.
    default: lua_pushnil(L);
  }
}
