/*
 * Builds the sqlite3 module table: two open functions that return a database userdata, or nil with
 * a code and a message, and SQLite's result codes as fields. The metatables are registered first,
 * because opening a database looks its metatable up by name.
 */
#include "Classes/crane2d_support/lsqlite3.h"

#include "Classes/crane2d_support/lsqlite3_objects.h"

namespace {

int openWith(lua_State* L, const char* filename) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open(filename, &db);
  if (rc != SQLITE_OK) {
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    // A failed open usually still yields a handle, and the message belongs to it; the handle is
    // null only when memory ran out, hence the fallback. Lua copies the text here, before the
    // close frees it.
    lua_pushstring(L, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return 3;
  }
  LSqliteDb* d = static_cast<LSqliteDb*>(lua_newuserdata(L, sizeof(LSqliteDb)));
  d->db = db;
  d->executing = false;
  luaL_getmetatable(L, LSQLITE3_DB);
  lua_setmetatable(L, -2);
  return 1;
}

int openFile(lua_State* L) { return openWith(L, luaL_checkstring(L, 1)); }
int openMemory(lua_State* L) { return openWith(L, ":memory:"); }

struct ResultCode {
  const char* name;
  int value;
};

const ResultCode kResultCodes[] = {
    {"OK", SQLITE_OK},           {"ERROR", SQLITE_ERROR},       {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},       {"ABORT", SQLITE_ABORT},       {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},   {"NOMEM", SQLITE_NOMEM},       {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT}, {"IOERR", SQLITE_IOERR},   {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND}, {"FULL", SQLITE_FULL},       {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL}, {"EMPTY", SQLITE_EMPTY},     {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},   {"CONSTRAINT", SQLITE_CONSTRAINT}, {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},   {"NOLFS", SQLITE_NOLFS},       {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},     {"NOTADB", SQLITE_NOTADB},     {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
};

}  // namespace

int luaopen_lsqlite3(lua_State* L) {
  static const luaL_Reg functions[] = {
      {"open", openFile},
      {"open_memory", openMemory},
      {nullptr, nullptr},
  };
  lsqlite3_registerdb(L);
  lsqlite3_registerstmt(L);
  luaL_register(L, "sqlite3", functions);
  for (const ResultCode& code : kResultCodes) {
    // After this push the module table lies at -2, so the first round sets sqlite3.OK to 0.
    lua_pushinteger(L, code.value);
    lua_setfield(L, -2, code.name);
  }
  return 1;
}
