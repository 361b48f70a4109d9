/*
 * Copies one SQLite database into another in steps that scripts drive. A backup is linked into the
 * lists of both its databases, so closing either one can find and finish it, and its environment
 * table keeps both userdata from being collected. Finishing unlinks it and clears its pointer;
 * after that, methods other than the string form and the collector refuse it.
 */
#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

void lsqlite3_linkbackup(LSqliteBackup* b, LSqliteDb* target, LSqliteDb* source) {
  lsqlite3_linkadd(&target->backups, &b->targetLink, b);
  lsqlite3_linkadd(&source->backups, &b->sourceLink, b);
}

// Can be called repeatedly: the script's finish, the closing of either database and the collector
// all end here, and later calls return SQLITE_OK without touching the links.
int lsqlite3_finishbackup(LSqliteBackup* b) {
  if (b->backup == nullptr) return SQLITE_OK;
  lsqlite3_unlink(&b->targetLink);
  lsqlite3_unlink(&b->sourceLink);
  const int rc = sqlite3_backup_finish(b->backup);
  b->backup = nullptr;
  return rc;
}

// Returns the backup, or nil with the error left in the target database.
int lsqlite3_backupinit(lua_State* L) {
  LSqliteDb* target = lsqlite3_checkdb(L, 1);
  const char* targetName = luaL_checkstring(L, 2);
  LSqliteDb* source = lsqlite3_checkdb(L, 3);
  const char* sourceName = luaL_checkstring(L, 4);
  LSqliteBackup* b = static_cast<LSqliteBackup*>(lua_newuserdata(L, sizeof(LSqliteBackup)));
  // The null pointer and empty links are in place before the metatable brings __gc, so a
  // collection after an error or a failed init finds nothing to finish.
  b->backup = nullptr;
  b->targetLink = LSqliteLink{nullptr, nullptr, nullptr};
  b->sourceLink = LSqliteLink{nullptr, nullptr, nullptr};
  b->stepping = false;
  luaL_getmetatable(L, LSQLITE3_BACKUP);
  lua_setmetatable(L, -2);
  // Both databases stay alive while the backup does.
  lua_createtable(L, 2, 0);
  lua_pushvalue(L, 1);
  lua_rawseti(L, -2, 1);
  lua_pushvalue(L, 3);
  lua_rawseti(L, -2, 2);
  // A userdata's environment is marked by the collector along with it, which makes this table a
  // strong reference to both databases.
  lua_setfenv(L, -2);
  b->backup = sqlite3_backup_init(target->db, targetName, source->db, sourceName);
  if (b->backup == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  // Linked only once SQLite has accepted the backup, so the lists never hold one whose pointer is
  // null.
  lsqlite3_linkbackup(b, target, source);
  return 1;
}

namespace {

LSqliteBackup* checkBackup(lua_State* L) {
  LSqliteBackup* b = static_cast<LSqliteBackup*>(luaL_checkudata(L, 1, LSQLITE3_BACKUP));
  if (b->backup == nullptr) luaL_argerror(L, 1, "attempt to use a finished sqlite3 backup");
  return b;
}

// A busy handler may run inside a step: it cannot step or finish it again.
LSqliteBackup* checkIdleBackup(lua_State* L) {
  LSqliteBackup* b = checkBackup(L);
  if (b->stepping) luaL_error(L, "the backup is stepping: a callback cannot step or finish it");
  return b;
}

int backupStep(lua_State* L) {
  LSqliteBackup* b = checkIdleBackup(L);
  // Read before the flag is set: a bad argument raises a Lua error, which would otherwise leave
  // the backup marked as stepping for good.
  const int pages = lsqlite3_checkint(L, 2);
  b->stepping = true;
  const int rc = sqlite3_backup_step(b->backup, pages);
  b->stepping = false;
  lua_pushinteger(L, rc);
  return 1;
}

int backupRemaining(lua_State* L) {
  lua_pushinteger(L, sqlite3_backup_remaining(checkBackup(L)->backup));
  return 1;
}

int backupPageCount(lua_State* L) {
  lua_pushinteger(L, sqlite3_backup_pagecount(checkBackup(L)->backup));
  return 1;
}

int backupFinish(lua_State* L) {
  lua_pushinteger(L, lsqlite3_finishbackup(checkIdleBackup(L)));
  return 1;
}

int backupToString(lua_State* L) {
  LSqliteBackup* b = static_cast<LSqliteBackup*>(luaL_checkudata(L, 1, LSQLITE3_BACKUP));
  if (b->backup == nullptr)
    lua_pushliteral(L, "sqlite backup (finished)");
  else
    lua_pushfstring(L, "sqlite backup (%p)", static_cast<void*>(b));
  return 1;
}

// Uses the plain type check, since a backup the script already finished is collected too and must
// not raise an error.
int backupCollect(lua_State* L) {
  lsqlite3_finishbackup(static_cast<LSqliteBackup*>(luaL_checkudata(L, 1, LSQLITE3_BACKUP)));
  return 0;
}

}  // namespace

void lsqlite3_registerbackup(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"step", backupStep},     {"remaining", backupRemaining}, {"pagecount", backupPageCount},
      {"finish", backupFinish}, {"__tostring", backupToString}, {"__gc", backupCollect},
      {nullptr, nullptr},
  };
  luaL_newmetatable(L, LSQLITE3_BACKUP);
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
