/*
 * Gives Lua scripts a database object over an sqlite3 connection, for running SQL, preparing
 * statements, looping over rows and reading the connection's status. Script calls reach the C
 * functions through the metatable, and most of them first fetch the connection through the checked
 * accessor; closing and collecting skip that check and accept an already closed object. Prepared
 * statements become separate objects with their own pointer to the connection. Direct execution
 * instead hands rows to a script callback while SQLite is still running, which is why the database
 * object carries a flag for that time.
 */
#include "Classes/crane2d_support/lsqlite3_objects.h"

LSqliteDb* lsqlite3_checkdb(lua_State* L, int index) {
  LSqliteDb* d = static_cast<LSqliteDb*>(luaL_checkudata(L, index, LSQLITE3_DB));
  // luaL_error does not return, so callers can use the connection without a null test.
  if (d->db == nullptr) luaL_error(L, "attempt to use a closed sqlite3 database");
  return d;
}

namespace {

struct ExecCallback {
  lua_State* L;
  int function;  // stack index of the script callback
  int udata;     // stack index of its first argument
  bool failed;   // the callback raised; its error is on the stack
};

// Calls fn(udata, columns, values, names) for each row. A script error is
// kept and raised after sqlite3_exec has unwound, never through SQLite.
int execRow(void* context, int columns, char** values, char** names) {
  ExecCallback* call = static_cast<ExecCallback*>(context);
  lua_State* L = call->L;
  // Absolute stack indices work here because SQLite calls back inside dbExec's own Lua frame,
  // where slots 3 and 4 were fixed beforehand.
  lua_pushvalue(L, call->function);
  lua_pushvalue(L, call->udata);
  lua_pushinteger(L, columns);
  lua_createtable(L, columns, 0);
  lua_createtable(L, columns, 0);
  for (int i = 0; i < columns; ++i) {
    // An SQL NULL arrives as a null pointer and leaves its slot unset, while the name is stored
    // regardless. A row (7, NULL) with columns a and b gives values {"7"} and names {"a", "b"};
    // numbers arrive as text.
    if (values[i] != nullptr) {
      lua_pushstring(L, values[i]);
      lua_rawseti(L, -3, i + 1);
    }
    lua_pushstring(L, names[i]);
    lua_rawseti(L, -2, i + 1);
  }
  if (lua_pcall(L, 4, 1, 0) != 0) {
    // The error value stays on top of the stack. Returning 1 stops sqlite3_exec, and dbExec then
    // raises that value.
    call->failed = true;
    return 1;
  }
  // A non-zero number, or a string converting to one, aborts the query; nil, true or 0 lets it go
  // on. After an abort sqlite3_exec returns SQLITE_ABORT.
  const int abort = lua_isnumber(L, -1) && lua_tonumber(L, -1) != 0;
  lua_pop(L, 1);
  return abort;
}

int dbExec(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const char* sql = luaL_checkstring(L, 2);
  if (lua_isnoneornil(L, 3)) {
    lua_pushinteger(L, sqlite3_exec(d->db, sql, nullptr, nullptr, nullptr));
    return 1;
  }
  luaL_checktype(L, 3, LUA_TFUNCTION);
  // Makes slot 4 exist: an omitted argument becomes nil and surplus ones are dropped.
  lua_settop(L, 4);
  ExecCallback call{L, 3, 4, false};
  d->executing = true;
  const int rc = sqlite3_exec(d->db, sql, execRow, &call, nullptr);
  // Cleared before the raise below, since lua_error does not return and a flag left set would
  // block a later close.
  d->executing = false;
  if (call.failed) return lua_error(L);
  lua_pushinteger(L, rc);
  return 1;
}

sqlite3_stmt* prepareOrRaise(lua_State* L, sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    lua_pushstring(L, sqlite3_errmsg(db));
    lua_error(L);
  }
  // Blank or comment-only text prepares without error but yields no statement.
  if (stmt == nullptr) luaL_error(L, "no SQL statement in text");
  return stmt;
}

int dbPrepare(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const char* sql = luaL_checkstring(L, 2);
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(d->db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK || stmt == nullptr) {
    lua_pushnil(L);
    // Text without a statement has rc SQLITE_OK, so SQLITE_MISUSE is substituted to keep a failure
    // from carrying a success code.
    lua_pushinteger(L, rc != SQLITE_OK ? rc : SQLITE_MISUSE);
    lua_pushstring(L, rc != SQLITE_OK ? sqlite3_errmsg(d->db) : "no SQL statement in text");
    return 3;
  }
  lsqlite3_pushstmt(L, stmt, d->db);
  return 1;
}

int dbIterate(lua_State* L, LSqliteRowShape shape) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  sqlite3_stmt* stmt = prepareOrRaise(L, d->db, luaL_checkstring(L, 2));
  lsqlite3_pushstmt(L, stmt, d->db)->ownedByIterator = true;
  lsqlite3_pushiterator(L, -1, shape);
  // The statement was pushed first and the closure on top of it; the swap puts the function first.
  lua_insert(L, -2);
  return 2;  // iterator and its statement, as a generic for expects
}

int dbRows(lua_State* L) { return dbIterate(L, kRowArray); }
int dbNamedRows(lua_State* L) { return dbIterate(L, kRowNamed); }
int dbUnpackedRows(lua_State* L) { return dbIterate(L, kRowUnpacked); }

int dbErrcode(lua_State* L) {
  lua_pushinteger(L, sqlite3_errcode(lsqlite3_checkdb(L, 1)->db));
  return 1;
}

int dbErrmsg(lua_State* L) {
  lua_pushstring(L, sqlite3_errmsg(lsqlite3_checkdb(L, 1)->db));
  return 1;
}

int dbChanges(lua_State* L) {
  lua_pushinteger(L, sqlite3_changes(lsqlite3_checkdb(L, 1)->db));
  return 1;
}

int dbLastInsertRowid(lua_State* L) {
  // Passed as a Lua number because lua_Integer can be narrower than a 64-bit rowid.
  lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(lsqlite3_checkdb(L, 1)->db)));
  return 1;
}

// close_v2 keeps the connection alive for statements the scripts still hold.
int dbClose(lua_State* L) {
  // Checks the type but not for a closed handle, so closing twice returns SQLITE_OK instead of
  // raising.
  LSqliteDb* d = static_cast<LSqliteDb*>(luaL_checkudata(L, 1, LSQLITE3_DB));
  if (d->executing) return luaL_error(L, "cannot close a database inside its own exec callback");
  int rc = SQLITE_OK;
  if (d->db != nullptr) rc = sqlite3_close_v2(d->db);
  d->db = nullptr;
  lua_pushinteger(L, rc);
  return 1;
}

int dbCollect(lua_State* L) {
  LSqliteDb* d = static_cast<LSqliteDb*>(luaL_checkudata(L, 1, LSQLITE3_DB));
  if (d->db != nullptr) sqlite3_close_v2(d->db);
  d->db = nullptr;
  return 0;
}

}  // namespace

void lsqlite3_registerdb(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"exec", dbExec},
      {"prepare", dbPrepare},
      {"rows", dbRows},
      {"nrows", dbNamedRows},
      {"urows", dbUnpackedRows},
      {"errcode", dbErrcode},
      {"errmsg", dbErrmsg},
      {"changes", dbChanges},
      {"last_insert_rowid", dbLastInsertRowid},
      {"close", dbClose},
      {nullptr, nullptr},
  };
  luaL_newmetatable(L, LSQLITE3_DB);
  lua_pushvalue(L, -1);
  // The metatable serves as its own __index, so the methods registered below resolve directly on
  // database objects.
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, dbCollect);
  lua_setfield(L, -2, "__gc");
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
