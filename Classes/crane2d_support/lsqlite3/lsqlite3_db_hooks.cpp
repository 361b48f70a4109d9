#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

// The database's handlers and hooks. Each calls its script function in a
// protected call; a failing one answers as the safe choice of its kind.
namespace {

// Calls the handler with its udata and `extra` more arguments pushed by
// pushExtra; read gets the one result. Returns whether the call succeeded.
template <typename PushExtra, typename Read>
bool callHandler(LSqliteDb* d, const LSqliteHandler& handler, int extra, PushExtra pushExtra, Read read) {
  if (d->closing) return false;
  auto body = [&](lua_State* L) {
    lsqlite3_pushhandler(L, handler);
    pushExtra(L);
    lua_call(L, 1 + extra, 1);
    read(L);
  };
  if (lsqlite3_callback(d, body)) return true;
  lua_pop(d->L, 1);
  return false;
}

void pushNothing(lua_State*) {}
void readNothing(lua_State*) {}

bool isZero(lua_State* L) { return lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) == 0; }

// nil, false or 0 give up; an error gives up too.
int onBusy(void* context, int tries) {
  LSqliteDb* d = static_cast<LSqliteDb*>(context);
  int retry = 0;
  callHandler(
      d, d->busy, 1, [tries](lua_State* L) { lua_pushinteger(L, tries); },
      [&retry](lua_State* L) { retry = lua_toboolean(L, -1) && !isZero(L) ? 1 : 0; });
  return retry;
}

// nil, false or 0 go on; any other answer, or an error, interrupts.
int onProgress(void* context) {
  LSqliteDb* d = static_cast<LSqliteDb*>(context);
  int stop = 1;
  callHandler(d, d->progress, 0, pushNothing,
              [&stop](lua_State* L) { stop = lua_toboolean(L, -1) && !isZero(L) ? 1 : 0; });
  return stop;
}

// nil or false commit; any other answer, or an error, rolls back.
int onCommit(void* context) {
  LSqliteDb* d = static_cast<LSqliteDb*>(context);
  int rollback = 1;
  callHandler(d, d->commit, 0, pushNothing, [&rollback](lua_State* L) { rollback = lua_toboolean(L, -1); });
  return rollback;
}

void onRollback(void* context) {
  LSqliteDb* d = static_cast<LSqliteDb*>(context);
  callHandler(d, d->rollback, 0, pushNothing, readNothing);
}

void onUpdate(void* context, int operation, const char* database, const char* table, sqlite3_int64 rowid) {
  LSqliteDb* d = static_cast<LSqliteDb*>(context);
  callHandler(
      d, d->update, 4,
      [&](lua_State* L) {
        lua_pushinteger(L, operation);
        lua_pushstring(L, database);
        lua_pushstring(L, table);
        lua_pushnumber(L, static_cast<lua_Number>(rowid));
      },
      readNothing);
}

// The text as it runs, with its bound values written in.
int onTrace(unsigned, void* context, void* statement, void* text) {
  LSqliteDb* d = static_cast<LSqliteDb*>(context);
  char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
  callHandler(
      d, d->trace, 1,
      [&](lua_State* L) { lua_pushstring(L, expanded != nullptr ? expanded : static_cast<const char*>(text)); },
      readNothing);
  sqlite3_free(expanded);
  return 0;
}

int dbBusyHandler(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const bool set = lsqlite3_sethandler(L, &d->busy, 2);
  sqlite3_busy_handler(d->db, set ? onBusy : nullptr, d);
  return 0;
}

int dbBusyTimeout(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const int milliseconds = lsqlite3_checkint(L, 2);
  sqlite3_busy_timeout(d->db, milliseconds);
  lsqlite3_clearhandler(L, &d->busy);  // SQLite replaced the script handler
  return 0;
}

int dbProgressHandler(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const int operations = lsqlite3_checkint(L, 2);
  const bool set = lsqlite3_sethandler(L, &d->progress, 3);
  sqlite3_progress_handler(d->db, set ? operations : 0, set ? onProgress : nullptr, d);
  return 0;
}

int dbCommitHook(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const bool set = lsqlite3_sethandler(L, &d->commit, 2);
  sqlite3_commit_hook(d->db, set ? onCommit : nullptr, d);
  return 0;
}

int dbRollbackHook(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const bool set = lsqlite3_sethandler(L, &d->rollback, 2);
  sqlite3_rollback_hook(d->db, set ? onRollback : nullptr, d);
  return 0;
}

int dbUpdateHook(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const bool set = lsqlite3_sethandler(L, &d->update, 2);
  sqlite3_update_hook(d->db, set ? onUpdate : nullptr, d);
  return 0;
}

int dbTrace(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const bool set = lsqlite3_sethandler(L, &d->trace, 2);
  sqlite3_trace_v2(d->db, set ? SQLITE_TRACE_STMT : 0, set ? onTrace : nullptr, d);
  return 0;
}

}  // namespace

void lsqlite3_registerdbcallbacks(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"busy_handler", dbBusyHandler},
      {"busy_timeout", dbBusyTimeout},
      {"progress_handler", dbProgressHandler},
      {"commit_hook", dbCommitHook},
      {"rollback_hook", dbRollbackHook},
      {"update_hook", dbUpdateHook},
      {"trace", dbTrace},
      {nullptr, nullptr},
  };
  luaL_getmetatable(L, LSQLITE3_DB);
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
