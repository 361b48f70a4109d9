/*
 * Builds the sqlite3 module: functions to open databases, read versions, test SQL for completeness
 * and set the temporary folder, plus SQLite's constants. Loading the module stores its thread in
 * the registry, and each open reads it back to choose the thread for that database's callbacks.
 * Metatables are registered first, then the functions and constants are filled in, and only then
 * is the table closed to new fields.
 */
#include "Classes/crane2d_support/lsqlite3/lsqlite3.h"

#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

namespace {

// Registry key under which luaopen_lsqlite3 leaves its thread for openWith. The registry entry
// also keeps that thread from being collected.
const char kMainThreadKey[] = "lsqlite3.mainthread";

// Returns one value, the database userdata, or three on failure: nil, the result code and the
// message.
int openWith(lua_State* L, const char* filename, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(filename, &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    // The message is owned by the handle, so it is copied to Lua before the handle is closed. With
    // no handle at all, the text comes from the code alone.
    lua_pushstring(L, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return 3;
  }
  lsqlite3_pushdb(L, db);
  // Callbacks run on the main thread: a coroutine that opened it may be gone.
  lua_getfield(L, LUA_REGISTRYINDEX, kMainThreadKey);
  lua_State* main = lua_tothread(L, -1);
  lua_pop(L, 1);
  // With the thread popped, the new database is on top again. lsqlite3_pushdb stored the calling
  // thread, which may be a coroutine; this replaces it, and the caller stays only as a fallback
  // when no thread was stored.
  static_cast<LSqliteDb*>(lua_touserdata(L, -1))->L = main != nullptr ? main : L;
  return 1;
}

int openFile(lua_State* L) {
  const char* filename = luaL_checkstring(L, 1);
  // Without a second argument a missing file is created. Flags from the script replace the default
  // entirely, so OPEN_READWRITE alone fails on a missing file.
  return openWith(L, filename, lsqlite3_optint(L, 2, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
}

int openMemory(lua_State* L) { return openWith(L, ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); }

int version(lua_State* L) {
  lua_pushstring(L, sqlite3_libversion());
  return 1;
}

int bindingVersion(lua_State* L) {
  lua_pushliteral(L, "0.9.4");
  return 1;
}

int complete(lua_State* L) {
  lua_pushboolean(L, sqlite3_complete(luaL_checkstring(L, 1)));
  return 1;
}

// SQLite keeps the folder in a global it frees with sqlite3_free.
int tempDirectory(lua_State* L) {
  // No argument only reads the folder, while an explicit nil resets it to SQLite's default. Both
  // return the folder as it was before the call.
  const bool setting = lua_gettop(L) >= 1;
  const char* folder = setting ? luaL_optstring(L, 1, nullptr) : nullptr;
  char* old = sqlite3_temp_directory;
  if (old != nullptr)
    lua_pushstring(L, old);
  else
    lua_pushnil(L);
  if (setting) {
    // The new folder is a copy from SQLite's allocator, since the Lua string may be collected and
    // the next change passes this pointer to sqlite3_free. The old text was already copied to the
    // Lua stack, so it can be freed after the swap.
    sqlite3_temp_directory = folder != nullptr ? sqlite3_mprintf("%s", folder) : nullptr;
    sqlite3_free(old);
  }
  return 1;
}

struct Constant {
  const char* name;
  int value;
};

const Constant kConstants[] = {
    // Result codes.
    {"OK", SQLITE_OK},
    {"ERROR", SQLITE_ERROR},
    {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT},
    {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},
    {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT},
    {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND},
    {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL},
    {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},
    {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},
    {"NOLFS", SQLITE_NOLFS},
    {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},
    {"NOTADB", SQLITE_NOTADB},
    {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
    // Column types.
    {"INTEGER", SQLITE_INTEGER},
    {"FLOAT", SQLITE_FLOAT},
    {"TEXT", SQLITE_TEXT},
    {"BLOB", SQLITE_BLOB},
    {"NULL", SQLITE_NULL},
    // Authorizer actions; update hooks report INSERT, UPDATE and DELETE.
    {"CREATE_INDEX", SQLITE_CREATE_INDEX},
    {"CREATE_TABLE", SQLITE_CREATE_TABLE},
    {"CREATE_TEMP_INDEX", SQLITE_CREATE_TEMP_INDEX},
    {"CREATE_TEMP_TABLE", SQLITE_CREATE_TEMP_TABLE},
    {"CREATE_TEMP_TRIGGER", SQLITE_CREATE_TEMP_TRIGGER},
    {"CREATE_TEMP_VIEW", SQLITE_CREATE_TEMP_VIEW},
    {"CREATE_TRIGGER", SQLITE_CREATE_TRIGGER},
    {"CREATE_VIEW", SQLITE_CREATE_VIEW},
    {"DELETE", SQLITE_DELETE},
    {"DROP_INDEX", SQLITE_DROP_INDEX},
    {"DROP_TABLE", SQLITE_DROP_TABLE},
    {"DROP_TEMP_INDEX", SQLITE_DROP_TEMP_INDEX},
    {"DROP_TEMP_TABLE", SQLITE_DROP_TEMP_TABLE},
    {"DROP_TEMP_TRIGGER", SQLITE_DROP_TEMP_TRIGGER},
    {"DROP_TEMP_VIEW", SQLITE_DROP_TEMP_VIEW},
    {"DROP_TRIGGER", SQLITE_DROP_TRIGGER},
    {"DROP_VIEW", SQLITE_DROP_VIEW},
    {"INSERT", SQLITE_INSERT},
    {"PRAGMA", SQLITE_PRAGMA},
    {"READ", SQLITE_READ},
    {"SELECT", SQLITE_SELECT},
    {"TRANSACTION", SQLITE_TRANSACTION},
    {"UPDATE", SQLITE_UPDATE},
    {"ATTACH", SQLITE_ATTACH},
    {"DETACH", SQLITE_DETACH},
    {"ALTER_TABLE", SQLITE_ALTER_TABLE},
    {"REINDEX", SQLITE_REINDEX},
    {"ANALYZE", SQLITE_ANALYZE},
    {"CREATE_VTABLE", SQLITE_CREATE_VTABLE},
    {"DROP_VTABLE", SQLITE_DROP_VTABLE},
    {"FUNCTION", SQLITE_FUNCTION},
    {"SAVEPOINT", SQLITE_SAVEPOINT},
    // Open flags.
    {"OPEN_READONLY", SQLITE_OPEN_READONLY},
    {"OPEN_READWRITE", SQLITE_OPEN_READWRITE},
    {"OPEN_CREATE", SQLITE_OPEN_CREATE},
    {"OPEN_URI", SQLITE_OPEN_URI},
    {"OPEN_MEMORY", SQLITE_OPEN_MEMORY},
    {"OPEN_NOMUTEX", SQLITE_OPEN_NOMUTEX},
    {"OPEN_FULLMUTEX", SQLITE_OPEN_FULLMUTEX},
    {"OPEN_SHAREDCACHE", SQLITE_OPEN_SHAREDCACHE},
    {"OPEN_PRIVATECACHE", SQLITE_OPEN_PRIVATECACHE},
};

// Lua calls __newindex only for a key the table lacks; argument 2 is that key.
int refuseNewField(lua_State* L) {
  return luaL_error(L, "the sqlite3 module is read-only (cannot add '%s')", luaL_optstring(L, 2, "?"));
}

}  // namespace

int luaopen_lsqlite3(lua_State* L) {
  static const luaL_Reg functions[] = {
      {"version", version},
      {"lversion", bindingVersion},
      {"complete", complete},
      {"open", openFile},
      {"open_memory", openMemory},
      {"temp_directory", tempDirectory},
      {"backup_init", lsqlite3_backupinit},
      {nullptr, nullptr},
  };
  lua_pushthread(L);  // the host opens the module on its main thread
  lua_setfield(L, LUA_REGISTRYINDEX, kMainThreadKey);
  // The metatables must exist before a script can open anything: an unregistered name would give
  // the new userdata a nil metatable, with neither methods nor __gc.
  lsqlite3_registerdb(L);
  lsqlite3_registerdbcallbacks(L);
  lsqlite3_registerfunctions(L);
  lsqlite3_registerstmt(L);
  lsqlite3_registerstmtcolumns(L);
  lsqlite3_registercontext(L);
  lsqlite3_registerbackup(L);
  luaL_register(L, "sqlite3", functions);
  // Runs before the metatable is set, because lua_setfield honours __newindex and would end in
  // refuseNewField.
  for (const Constant& constant : kConstants) {
    lua_pushinteger(L, constant.value);
    lua_setfield(L, -2, constant.name);
  }
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, refuseNewField);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, -2);
  return 1;
}
