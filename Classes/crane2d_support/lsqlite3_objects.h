#ifndef CLASSES_CRANE2D_SUPPORT_LSQLITE3_OBJECTS_H
#define CLASSES_CRANE2D_SUPPORT_LSQLITE3_OBJECTS_H

#include <sqlite3.h>

#include "Classes/crane2d_support/LuaHeaders.h"

// The script-side database and statement objects of lsqlite3.
#define LSQLITE3_DB "lsqlite3.database"
#define LSQLITE3_STMT "lsqlite3.statement"

struct LSqliteDb {
  sqlite3* db;
  // Inside db:exec: its own callback may not close the database under it.
  bool executing;
};

struct LSqliteStmt {
  sqlite3_stmt* stmt;
  sqlite3* db;
  // Iterators made by db:rows() own their statement and finalize it at the end.
  bool ownedByIterator;
};

// Checked accessors: raise a Lua error for a closed object.
LSqliteDb* lsqlite3_checkdb(lua_State* L, int index);
LSqliteStmt* lsqlite3_checkstmt(lua_State* L, int index);

// Pushes a new statement object for a prepared statement.
LSqliteStmt* lsqlite3_pushstmt(lua_State* L, sqlite3_stmt* stmt, sqlite3* db);

// Row shapes shared by the statement's and the database's iterators.
void lsqlite3_pushcolumn(lua_State* L, sqlite3_stmt* stmt, int column);
void lsqlite3_pushvalues(lua_State* L, sqlite3_stmt* stmt);
void lsqlite3_pushnamedvalues(lua_State* L, sqlite3_stmt* stmt);

// Pushes the iterator function of a row shape for the statement at index.
enum LSqliteRowShape { kRowArray, kRowNamed, kRowUnpacked };
void lsqlite3_pushiterator(lua_State* L, int stmtIndex, LSqliteRowShape shape);

void lsqlite3_registerdb(lua_State* L);
void lsqlite3_registerstmt(lua_State* L);

#endif
