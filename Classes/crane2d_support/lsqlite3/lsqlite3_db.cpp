/*
 * Implements the database object of the scripts: opening its record, running and preparing SQL,
 * reading its state and closing it. Each record heads two lists, of its statements and its
 * backups, and holds the references of its script handlers; closing works through all of them
 * before it drops the SQLite handle. A null handle marks a closed database, which lsqlite3_checkdb
 * turns into a Lua error for the methods that need an open one. Closing and bulk finalizing are
 * refused while a callback of the database or a step of one of its backups is running.
 */
#include <climits>
#include <initializer_list>

#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

LSqliteDb* lsqlite3_checkdb(lua_State* L, int index) {
  LSqliteDb* d = static_cast<LSqliteDb*>(luaL_checkudata(L, index, LSQLITE3_DB));
  // luaL_argerror does not return, so callers can use the handle without testing it.
  if (d->db == nullptr) luaL_argerror(L, index, "attempt to use a closed sqlite3 database");
  return d;
}

// Takes over the handle and leaves the new userdata on the stack; from then on close or the
// collector closes it.
void lsqlite3_pushdb(lua_State* L, sqlite3* db) {
  LSqliteDb* d = static_cast<LSqliteDb*>(lua_newuserdata(L, sizeof(LSqliteDb)));
  d->db = db;
  d->L = L;
  d->callbackDepth = 0;
  d->closing = false;
  lsqlite3_linkinit(&d->statements);
  lsqlite3_linkinit(&d->backups);
  // LUA_NOREF marks a handler as unset. Lua's luaL_unref ignores it, so closing can clear all six
  // whether or not the script set them.
  for (LSqliteHandler* h : {&d->busy, &d->progress, &d->commit, &d->rollback, &d->update, &d->trace}) {
    h->function = LUA_NOREF;
    h->udata = LUA_NOREF;
  }
  // The metatable comes after the fields, since its __gc would otherwise read an unfilled record.
  // It comes before the table below, so if that allocation fails the collector still closes the
  // handle.
  luaL_getmetatable(L, LSQLITE3_DB);
  lua_setmetatable(L, -2);
  // Its statements share this table as environment: it keeps the database alive.
  lua_createtable(L, 1, 0);
  lua_pushvalue(L, -2);
  // Slot 1 refers back to the database itself. The cycle does not keep it alive for good, because
  // Lua's collector handles cycles.
  lua_rawseti(L, -2, 1);
  lua_setfenv(L, -2);
}

// Needs an open handle and returns SQLite's result code. The SQLite hooks go first, so the
// rollback of an open transaction cannot call into the script during the close. Each loop below
// takes the first item until its list head points to itself, so the finishing calls must unlink
// their item or the loop would not end.
int lsqlite3_closedb(LSqliteDb* d) {
  lua_State* L = d->L;
  d->closing = true;
  sqlite3_busy_handler(d->db, nullptr, nullptr);
  sqlite3_progress_handler(d->db, 0, nullptr, nullptr);
  sqlite3_commit_hook(d->db, nullptr, nullptr);
  sqlite3_rollback_hook(d->db, nullptr, nullptr);
  sqlite3_update_hook(d->db, nullptr, nullptr);
  sqlite3_trace_v2(d->db, 0, nullptr, nullptr);
  // Follows the unhooking above: SQLite must no longer be able to call a handler whose script
  // references are released.
  for (LSqliteHandler* h : {&d->busy, &d->progress, &d->commit, &d->rollback, &d->update, &d->trace})
    lsqlite3_clearhandler(L, h);
  while (d->backups.next != &d->backups) lsqlite3_finishbackup(static_cast<LSqliteBackup*>(d->backups.next->item));
  while (d->statements.next != &d->statements) lsqlite3_finalize(static_cast<LSqliteStmt*>(d->statements.next->item));
  // Functions and collations release their script data as SQLite drops them.
  const int rc = sqlite3_close_v2(d->db);
  // Marks the record as closed, so a later close by the script raises an error and dbCollect skips
  // it.
  d->db = nullptr;
  d->closing = false;
  return rc;
}

namespace {

// State of one exec with a row function. It lives on dbExec's C stack, and execRow refills the row
// fields for each row.
struct ExecCall {
  LSqliteDb* d;
  LSqliteHandler handler;
  int columns;
  char** values;
  char** names;
  int verdict;
};

// Pushes the function and its four arguments. A row (7, NULL) of columns a and b gives 2, {"7"}
// and {"a", "b"}: sqlite3_exec delivers values as text, and a NULL leaves its slot nil, so scripts
// should count with the columns argument rather than #values.
void pushExecRow(lua_State* L, ExecCall* call) {
  lsqlite3_pushhandler(L, call->handler);
  lua_pushinteger(L, call->columns);
  lua_createtable(L, call->columns, 0);
  lua_createtable(L, call->columns, 0);
  for (int i = 0; i < call->columns; ++i) {
    if (call->values[i] != nullptr) {
      lua_pushstring(L, call->values[i]);
      lua_rawseti(L, -3, i + 1);
    }
    lua_pushstring(L, call->names[i]);
    lua_rawseti(L, -2, i + 1);
  }
}

// fn(udata, columns, values, names) per row: 0 goes on; anything else, a
// missing answer or an error, aborts the query.
int execRow(void* context, int columns, char** values, char** names) {
  ExecCall* call = static_cast<ExecCall*>(context);
  call->columns = columns;
  call->values = values;
  call->names = names;
  // Set before the call, so an error raised in the body leaves the verdict at abort.
  call->verdict = 1;
  auto body = [call](lua_State* L) {
    pushExecRow(L, call);
    lua_call(L, 4, 1);
    call->verdict = lua_isnumber(L, -1) && lua_tonumber(L, -1) == 0 ? 0 : 1;
  };
  // A failed callback leaves one value on the stack; without this pop it would stay there.
  if (!lsqlite3_callback(call->d, body)) lua_pop(call->d->L, 1);
  return call->verdict;
}

int dbExec(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const char* sql = luaL_checkstring(L, 2);
  if (lua_isnoneornil(L, 3)) {
    lua_pushinteger(L, sqlite3_exec(d->db, sql, nullptr, nullptr, nullptr));
    return 1;
  }
  luaL_checktype(L, 3, LUA_TFUNCTION);
  ExecCall call{d, {LUA_NOREF, LUA_NOREF}, 0, nullptr, nullptr, 0};
  lsqlite3_sethandler(L, &call.handler, 3);
  const int rc = sqlite3_exec(d->db, sql, execRow, &call, nullptr);
  // Runs after normal and aborted queries alike, because an error in the row function reaches this
  // point as a result code and not as a Lua error. It frees the registry references.
  lsqlite3_clearhandler(L, &call.handler);
  lua_pushinteger(L, rc);
  return 1;
}

// SQLite takes an int; -1 tells it to read up to the terminator, which Lua strings always have.
int prepareLength(size_t length) { return length <= INT_MAX ? static_cast<int>(length) : -1; }

// Returns the statement and the unused rest of the text. Text without a
// statement gives a statement object that is already finalized.
int dbPrepare(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  size_t length = 0;
  const char* sql = luaL_checklstring(L, 2, &length);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(d->db, sql, prepareLength(length), &stmt, &tail);
  if (rc != SQLITE_OK) {
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, sqlite3_errmsg(d->db));
    return 3;
  }
  lsqlite3_pushstmt(L, 1, stmt);
  // For "SELECT 1; SELECT 2", 18 bytes long, the tail starts at byte 9, so 18 - 9 = 9 bytes, "
  // SELECT 2", are returned for the next prepare.
  if (tail != nullptr)
    lua_pushlstring(L, tail, length - static_cast<size_t>(tail - sql));
  else
    lua_pushliteral(L, "");
  return 2;
}

int dbIterate(lua_State* L, LSqliteRowShape shape) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  size_t length = 0;
  const char* sql = luaL_checklstring(L, 2, &length);
  sqlite3_stmt* stmt = nullptr;
  // Unlike prepare, this raises an error: a generic for would try to call a returned nil.
  if (sqlite3_prepare_v2(d->db, sql, prepareLength(length), &stmt, nullptr) != SQLITE_OK)
    return luaL_error(L, "%s", sqlite3_errmsg(d->db));
  if (stmt == nullptr) return luaL_error(L, "no SQL statement in text");
  // The temporary mark lets close_vm(true) finalize the statements of abandoned loops and leave
  // prepared ones alone.
  lsqlite3_pushstmt(L, 1, stmt)->temporary = true;
  lsqlite3_pushiterator(L, -1, shape);
  // The statement was pushed first, so the iterator is moved below it.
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

int dbTotalChanges(lua_State* L) {
  lua_pushinteger(L, sqlite3_total_changes(lsqlite3_checkdb(L, 1)->db));
  return 1;
}

int dbLastInsertRowid(lua_State* L) {
  // A rowid has 64 bits and lua_Integer may have only 32. With Lua's usual double, values up to
  // 2^53 are exact.
  lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(lsqlite3_checkdb(L, 1)->db)));
  return 1;
}

int dbInterrupt(lua_State* L) {
  sqlite3_interrupt(lsqlite3_checkdb(L, 1)->db);
  return 0;
}

int dbIsOpen(lua_State* L) {
  // Reads the record without lsqlite3_checkdb, which would raise an error on the closed database
  // this is meant to report.
  lua_pushboolean(L, static_cast<LSqliteDb*>(luaL_checkudata(L, 1, LSQLITE3_DB))->db != nullptr);
  return 1;
}

int dbFilename(lua_State* L) {
  const char* name = sqlite3_db_filename(lsqlite3_checkdb(L, 1)->db, luaL_checkstring(L, 2));
  if (name != nullptr)
    lua_pushstring(L, name);
  else
    lua_pushnil(L);
  return 1;
}

// Statements, backups and functions in use lie in SQLite's frames below a
// running callback: closing them there would pull memory from under it.
void refuseInsideCallbacks(lua_State* L, LSqliteDb* d, const char* what) {
  if (d->callbackDepth > 0) luaL_error(L, "cannot %s a database inside one of its own callbacks", what);
  // The depth belongs to a single database. A busy handler of the target may run during a step
  // while the source's depth is 0; the backup is in both lists, so its stepping flag refuses
  // closing the source too.
  for (LSqliteLink* link = d->backups.next; link != &d->backups; link = link->next) {
    if (static_cast<LSqliteBackup*>(link->item)->stepping)
      luaL_error(L, "cannot %s a database while one of its backups steps", what);
  }
}

int dbClose(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  refuseInsideCallbacks(L, d, "close");
  lua_pushinteger(L, lsqlite3_closedb(d));
  return 1;
}

// Finalizes the statements the scripts have not; with temponly, only those
// made by the row iterators. No script aggregate's final runs meanwhile.
int dbCloseVm(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const bool temporaryOnly = lua_toboolean(L, 2);
  refuseInsideCallbacks(L, d, "finalize the statements of");
  d->closing = true;
  LSqliteLink* link = d->statements.next;
  while (link != &d->statements) {
    LSqliteStmt* s = static_cast<LSqliteStmt*>(link->item);
    // Moves on before finalizing, which takes the statement out of the list.
    link = link->next;
    if (!temporaryOnly || s->temporary) lsqlite3_finalize(s);
  }
  d->closing = false;
  return 0;
}

int dbLoadExtension(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  if (lua_isnoneornil(L, 2)) {
    // Calling with no file switches extension loading off and reports success.
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    lua_pushboolean(L, 1);
    return 1;
  }
#ifdef LSQLITE3_LOAD_EXTENSION
  const char* file = luaL_checkstring(L, 2);
  const char* entry = luaL_optstring(L, 3, nullptr);
  // The C interface only: SQL text never gains load_extension().
  sqlite3_db_config(d->db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
  char* error = nullptr;
  if (sqlite3_load_extension(d->db, file, entry, &error) == SQLITE_OK) {
    lua_pushboolean(L, 1);
    return 1;
  }
  lua_pushboolean(L, 0);
  // SQLite may leave the error text null, so the database's own message stands in. Lua copies it
  // before it is freed; sqlite3_free accepts null.
  lua_pushstring(L, error != nullptr ? error : sqlite3_errmsg(d->db));
  sqlite3_free(error);
  return 2;
#else
  // Loading native code from a script would run unchecked code.
  lua_pushboolean(L, 0);
  lua_pushliteral(L, "loading SQLite extensions is disabled in this build (LSQLITE3_LOAD_EXTENSION is off)");
  return 2;
#endif
}

int dbToString(lua_State* L) {
  LSqliteDb* d = static_cast<LSqliteDb*>(luaL_checkudata(L, 1, LSQLITE3_DB));
  if (d->db == nullptr)
    lua_pushliteral(L, "sqlite database (closed)");
  else
    lua_pushfstring(L, "sqlite database (%p)", static_cast<void*>(d));
  return 1;
}

int dbCollect(lua_State* L) {
  LSqliteDb* d = static_cast<LSqliteDb*>(luaL_checkudata(L, 1, LSQLITE3_DB));
  // A database the script closed itself reaches the collector with a null handle and has nothing
  // left to release.
  if (d->db != nullptr) lsqlite3_closedb(d);
  return 0;
}

}  // namespace

void lsqlite3_registerdb(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"exec", dbExec},
      {"execute", dbExec},
      {"prepare", dbPrepare},
      {"rows", dbRows},
      {"nrows", dbNamedRows},
      {"urows", dbUnpackedRows},
      {"errcode", dbErrcode},
      {"error_code", dbErrcode},
      {"errmsg", dbErrmsg},
      {"error_message", dbErrmsg},
      {"changes", dbChanges},
      {"total_changes", dbTotalChanges},
      {"last_insert_rowid", dbLastInsertRowid},
      {"interrupt", dbInterrupt},
      {"isopen", dbIsOpen},
      {"db_filename", dbFilename},
      {"close", dbClose},
      {"close_vm", dbCloseVm},
      {"load_extension", dbLoadExtension},
      {"__tostring", dbToString},
      {"__gc", dbCollect},
      {nullptr, nullptr},
  };
  luaL_newmetatable(L, LSQLITE3_DB);
  // The metatable is its own __index, so methods and metamethods share one table.
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
