#ifndef CLASSES_CRANE2D_SUPPORT_LSQLITE3_LSQLITE3_H
#define CLASSES_CRANE2D_SUPPORT_LSQLITE3_LSQLITE3_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// SQLite for the scripts with the lsqlite3 0.9 script API: sets the global
// `sqlite3` and leaves the module table on the stack (returns 1). Open it on
// the main thread: script callbacks from SQLite run there.
//   module:    version, lversion, complete, open, open_memory, temp_directory,
//              backup_init, and the result-code, column-type, action and
//              open-flag constants
//   database:  lsqlite3_db.cpp, lsqlite3_db_hooks.cpp, lsqlite3_functions.cpp
//   statement: lsqlite3_stmt.cpp, lsqlite3_stmt_columns.cpp
//   function context: lsqlite3_context.cpp; backup: lsqlite3_backup.cpp
// db:load_extension loads nothing unless built with LSQLITE3_LOAD_EXTENSION.
int luaopen_lsqlite3(lua_State* L);

#endif
