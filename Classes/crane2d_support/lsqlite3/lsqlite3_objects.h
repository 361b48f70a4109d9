#ifndef CLASSES_CRANE2D_SUPPORT_LSQLITE3_LSQLITE3_OBJECTS_H
#define CLASSES_CRANE2D_SUPPORT_LSQLITE3_LSQLITE3_OBJECTS_H

#include <sqlite3.h>

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// The script-side objects of lsqlite3. They live in Lua userdata, so they are
// plain structs: a userdata never moves, and Lua frees it without destructors.
#define LSQLITE3_DB "lsqlite3.database"
#define LSQLITE3_STMT "lsqlite3.statement"
#define LSQLITE3_CONTEXT "lsqlite3.context"
#define LSQLITE3_BACKUP "lsqlite3.backup"

// An intrusive circular list; each head is a sentinel inside its database.
struct LSqliteLink {
  LSqliteLink* prev;
  LSqliteLink* next;
  void* item;
};

// A script callback: registry references to the function and its udata.
struct LSqliteHandler {
  int function;
  int udata;
};

struct LSqliteDb {
  sqlite3* db;
  // The main thread: callbacks run there, whatever coroutine entered SQLite.
  lua_State* L;
  // Script callbacks of this database running now: it may not close under them.
  int callbackDepth;
  // Closing: callbacks still reached release their data without calling scripts.
  bool closing;
  LSqliteLink statements;
  LSqliteLink backups;
  LSqliteHandler busy, progress, commit, rollback, update, trace;
};

struct LSqliteStmt {
  sqlite3_stmt* stmt;  // null once finalized
  LSqliteDb* owner;
  LSqliteLink link;
  // Made by db:rows/nrows/urows: finalized when its iteration ends.
  bool temporary;
  // Inside sqlite3_step/reset/finalize: a callback may not re-enter it.
  bool running;
};

struct LSqliteBackup {
  sqlite3_backup* backup;  // null once finished
  LSqliteLink targetLink;
  LSqliteLink sourceLink;
  bool stepping;
};

// Checked accessors: raise a Lua error for a wrong or closed object.
LSqliteDb* lsqlite3_checkdb(lua_State* L, int index);
LSqliteStmt* lsqlite3_checkstmt(lua_State* L, int index);

// A script number as an int, truncated and clamped (never undefined).
int lsqlite3_checkint(lua_State* L, int index);
int lsqlite3_optint(lua_State* L, int index, int fallback);

// Pushes a new database object for an open connection.
void lsqlite3_pushdb(lua_State* L, sqlite3* db);
// Closes the connection: ends its backups and statements, drops its handlers.
int lsqlite3_closedb(LSqliteDb* d);
// Pushes a new statement object of the database at dbIndex.
LSqliteStmt* lsqlite3_pushstmt(lua_State* L, int dbIndex, sqlite3_stmt* stmt);
// Finalizes and unlinks a statement; SQLITE_OK when it already was.
int lsqlite3_finalize(LSqliteStmt* s);
// Links a backup to its two databases; unlinks and finishes it.
void lsqlite3_linkbackup(LSqliteBackup* b, LSqliteDb* target, LSqliteDb* source);
int lsqlite3_finishbackup(LSqliteBackup* b);
// sqlite3.backup_init(target, targetName, source, sourceName)
int lsqlite3_backupinit(lua_State* L);

void lsqlite3_linkinit(LSqliteLink* head);
void lsqlite3_linkadd(LSqliteLink* head, LSqliteLink* link, void* item);
void lsqlite3_unlink(LSqliteLink* link);

// Runs body(L) as a protected call on the database's thread, counting it as
// one of the database's callbacks. On failure the error value is left on the
// stack and false returned; the caller pops it.
template <typename Body>
int lsqlite3_runbody(lua_State* L) {
  (*static_cast<Body*>(lua_touserdata(L, 1)))(L);
  return 0;
}
template <typename Body>
bool lsqlite3_callback(LSqliteDb* d, Body& body) {
  ++d->callbackDepth;
  const bool ok = lua_cpcall(d->L, lsqlite3_runbody<Body>, &body) == 0;
  --d->callbackDepth;
  return ok;
}
// The text of a failed callback's error value (left on top), never converted.
const char* lsqlite3_errortext(lua_State* L);

// Pushes the function and udata of a handler.
void lsqlite3_pushhandler(lua_State* L, const LSqliteHandler& handler);
// Sets a handler from the function at index (nil clears it) and the value after it.
// Returns whether a function is now set.
bool lsqlite3_sethandler(lua_State* L, LSqliteHandler* handler, int index);
void lsqlite3_clearhandler(lua_State* L, LSqliteHandler* handler);

// Values of result columns and of function arguments.
void lsqlite3_pushcolumn(lua_State* L, sqlite3_stmt* stmt, int column);
void lsqlite3_pushsqlvalue(lua_State* L, sqlite3_value* value);

// The row iterators shared by statements and databases.
enum LSqliteRowShape { kRowArray, kRowNamed, kRowUnpacked };
void lsqlite3_pushiterator(lua_State* L, int stmtIndex, LSqliteRowShape shape);
int lsqlite3_pushrow(lua_State* L, sqlite3_stmt* stmt, LSqliteRowShape shape);
// Steps a statement unless a callback is already inside it (then MISUSE).
int lsqlite3_step(LSqliteStmt* s);

void lsqlite3_registerdb(lua_State* L);
void lsqlite3_registerdbcallbacks(lua_State* L);
void lsqlite3_registerfunctions(lua_State* L);
void lsqlite3_registerstmt(lua_State* L);
void lsqlite3_registerstmtcolumns(lua_State* L);
void lsqlite3_registercontext(lua_State* L);
void lsqlite3_registerbackup(lua_State* L);

#endif
