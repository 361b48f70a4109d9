#ifndef CLASSES_CRANE2D_SUPPORT_LSQLITE3_H
#define CLASSES_CRANE2D_SUPPORT_LSQLITE3_H

#include "Classes/crane2d_support/LuaHeaders.h"

// SQLite for the scripts with the lsqlite3 script API: sets the global
// `sqlite3` and leaves the module table on the stack (returns 1).
//   sqlite3.open(file), sqlite3.open_memory() -> db | nil, code, message
//   db:exec(sql [, fn [, udata]]), db:prepare(sql), db:rows/nrows/urows(sql),
//   db:errcode(), db:errmsg(), db:changes(), db:last_insert_rowid(), db:close()
//   stmt:bind_values(...), stmt:bind_names(t), stmt:step(), stmt:get_values(),
//   stmt:get_named_values(), stmt:rows/nrows/urows(), stmt:reset(), stmt:finalize()
//   and the result codes sqlite3.OK ... sqlite3.DONE.
int luaopen_lsqlite3(lua_State* L);

#endif
