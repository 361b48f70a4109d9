/*
 * Implements the Lua statement object: binding parameters, stepping, reading the current row and
 * iterating over rows. A script binds values, then either steps and fetches rows itself or takes
 * an iterator closure that steps once per call and converts the row to the requested shape. The
 * row conversion is shared by both ways. A null statement pointer marks a finalized object: the
 * checked accessor raises on it, while the iterator just ends. What happens when iteration ends
 * depends on who owns the statement, the iterator or the script.
 */
#include <cstring>

#include "Classes/crane2d_support/lsqlite3_objects.h"

LSqliteStmt* lsqlite3_checkstmt(lua_State* L, int index) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(luaL_checkudata(L, index, LSQLITE3_STMT));
  if (s->stmt == nullptr) luaL_error(L, "attempt to use a finalized sqlite3 statement");
  return s;
}

LSqliteStmt* lsqlite3_pushstmt(lua_State* L, sqlite3_stmt* stmt, sqlite3* db) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(lua_newuserdata(L, sizeof(LSqliteStmt)));
  s->stmt = stmt;
  s->db = db;
  // The script owns the statement by default; dbIterate sets this to true for statements that
  // exist just for one loop.
  s->ownedByIterator = false;
  // The metatable must already be registered, as it supplies both the type that luaL_checkudata
  // tests and the __gc that finalizes the statement.
  luaL_getmetatable(L, LSQLITE3_STMT);
  lua_setmetatable(L, -2);
  return s;
}

void lsqlite3_pushcolumn(lua_State* L, sqlite3_stmt* stmt, int column) {
  // The type is read before the value, because SQLite leaves it undefined once a column access has
  // converted the value.
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      // A 64-bit integer goes through lua_Number, since lua_Integer may be only 32 bits wide.
      lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(stmt, column)));
      break;
    case SQLITE_FLOAT:
      lua_pushnumber(L, sqlite3_column_double(stmt, column));
      break;
    case SQLITE_TEXT:
      lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                      sqlite3_column_bytes(stmt, column));
      break;
    case SQLITE_BLOB:
      lua_pushlstring(L, static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                      sqlite3_column_bytes(stmt, column));
      break;
    default:
      lua_pushnil(L);
  }
}

void lsqlite3_pushvalues(lua_State* L, sqlite3_stmt* stmt) {
  // sqlite3_data_count is 0 when no row is current, so before the first step or after the last row
  // the result is an empty table.
  const int columns = sqlite3_data_count(stmt);
  lua_createtable(L, columns, 0);
  for (int i = 0; i < columns; ++i) {
    lsqlite3_pushcolumn(L, stmt, i);
    // SQL columns count from 0 and Lua slots from 1. A NULL stores nil and leaves a hole: (1,
    // NULL, 3) fills slots 1 and 3, so the length operator is no reliable column count.
    lua_rawseti(L, -2, i + 1);
  }
}

void lsqlite3_pushnamedvalues(lua_State* L, sqlite3_stmt* stmt) {
  const int columns = sqlite3_data_count(stmt);
  lua_createtable(L, 0, columns);
  for (int i = 0; i < columns; ++i) {
    lua_pushstring(L, sqlite3_column_name(stmt, i));
    lsqlite3_pushcolumn(L, stmt, i);
    // Columns sharing a name overwrite each other, the last one winning: SELECT 1 AS a, 2 AS a
    // gives {a = 2}. A NULL column has no entry.
    lua_rawset(L, -3);
  }
}

static void finishIteration(LSqliteStmt* s) {
  // An owned statement is finalized at once instead of waiting for the garbage collector, and its
  // pointers are cleared so that later calls and __gc see it as gone. A script's own statement is
  // only reset, which keeps its bindings and lets it run again.
  if (s->ownedByIterator) {
    sqlite3_finalize(s->stmt);
    s->stmt = nullptr;
    s->db = nullptr;
  } else {
    sqlite3_reset(s->stmt);
  }
}

// Upvalues: the statement object and the row shape.
static int iterate(lua_State* L) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(lua_touserdata(L, lua_upvalueindex(1)));
  // Reached when the closure is called after its statement was finalized; returning nothing reads
  // as nil and ends a generic for.
  if (s->stmt == nullptr) return 0;
  const int shape = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
  const int rc = sqlite3_step(s->stmt);
  if (rc == SQLITE_DONE) {
    finishIteration(s);
    return 0;
  }
  if (rc != SQLITE_ROW) {
    // The message is copied into Lua first, because finishIteration may clear s->db and its SQLite
    // calls may replace the error text.
    lua_pushstring(L, sqlite3_errmsg(s->db));
    finishIteration(s);
    return lua_error(L);
  }
  if (shape == kRowArray) {
    lsqlite3_pushvalues(L, s->stmt);
    return 1;
  }
  if (shape == kRowNamed) {
    lsqlite3_pushnamedvalues(L, s->stmt);
    return 1;
  }
  const int columns = sqlite3_data_count(s->stmt);
  // A C function is only guaranteed LUA_MINSTACK free slots, 20 by default, and a row can have
  // more columns than that.
  luaL_checkstack(L, columns, "too many columns");
  for (int i = 0; i < columns; ++i) lsqlite3_pushcolumn(L, s->stmt, i);
  return columns;
}

void lsqlite3_pushiterator(lua_State* L, int stmtIndex, LSqliteRowShape shape) {
  // Copying the statement into an upvalue keeps it from being collected while the iterator is
  // reachable. The copy comes before other pushes, so a relative index such as -1 still names the
  // statement.
  lua_pushvalue(L, stmtIndex);
  lua_pushinteger(L, shape);
  lua_pushcclosure(L, iterate, 2);
}

// Binds one script value; raises for a type SQL cannot hold.
static int bindValue(lua_State* L, sqlite3_stmt* stmt, int parameter, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return sqlite3_bind_null(stmt, parameter);
    case LUA_TNUMBER:
      // Numbers are bound as REAL, since Lua 5.1 has no separate integer type: 3 is bound as 3.0,
      // which a column with INTEGER affinity stores as 3.
      return sqlite3_bind_double(stmt, parameter, lua_tonumber(L, index));
    case LUA_TBOOLEAN:
      return sqlite3_bind_int(stmt, parameter, lua_toboolean(L, index) ? 1 : 0);
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      // SQLITE_TRANSIENT makes SQLite take its own copy, needed because Lua may collect the string
      // once it leaves the stack. The explicit length keeps embedded zero bytes.
      return sqlite3_bind_text(stmt, parameter, text, static_cast<int>(length), SQLITE_TRANSIENT);
    }
    default:
      return luaL_error(L, "cannot bind a %s value to parameter %d", luaL_typename(L, index),
                        parameter);
  }
}

static int stmtBindValues(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  // Slot 1 holds the statement, so parameter i sits in slot i + 1. With two placeholders and the
  // call bind_values("a", 5), the top is 3 and given is 2; an explicit trailing nil counts as
  // given.
  const int given = lua_gettop(L) - 1;
  const int expected = sqlite3_bind_parameter_count(s->stmt);
  if (given != expected)
    return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", given,
                      expected);
  for (int i = 1; i <= expected; ++i) {
    const int rc = bindValue(L, s->stmt, i, i + 1);
    // Stops at the first failure; parameters bound before it keep their new values.
    if (rc != SQLITE_OK) {
      lua_pushinteger(L, rc);
      return 1;
    }
  }
  lua_pushinteger(L, SQLITE_OK);
  return 1;
}

static int stmtBindNames(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  const int count = sqlite3_bind_parameter_count(s->stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(s->stmt, i);
    // The prefix is dropped to form the table key, so :id looks up "id". A plain ? has no name and
    // uses its position; ?5 has a name but no listed prefix, so it uses the integer key 5.
    if (name != nullptr && std::strchr(":$@", name[0]) != nullptr)
      lua_pushstring(L, name + 1);
    else
      lua_pushinteger(L, i);
    // A missing key yields nil and so binds NULL; this lookup also honours an __index metamethod.
    lua_gettable(L, 2);
    const int rc = bindValue(L, s->stmt, i, -1);
    lua_pop(L, 1);
    if (rc != SQLITE_OK) {
      lua_pushinteger(L, rc);
      return 1;
    }
  }
  lua_pushinteger(L, SQLITE_OK);
  return 1;
}

static int stmtStep(lua_State* L) {
  // The raw SQLite code goes to the script, SQLITE_ROW for a row and SQLITE_DONE at the end;
  // errors are returned, not raised.
  lua_pushinteger(L, sqlite3_step(lsqlite3_checkstmt(L, 1)->stmt));
  return 1;
}

static int stmtGetValues(lua_State* L) {
  lsqlite3_pushvalues(L, lsqlite3_checkstmt(L, 1)->stmt);
  return 1;
}

static int stmtGetNamedValues(lua_State* L) {
  lsqlite3_pushnamedvalues(L, lsqlite3_checkstmt(L, 1)->stmt);
  return 1;
}

static int stmtRows(lua_State* L) {
  lsqlite3_checkstmt(L, 1);
  lsqlite3_pushiterator(L, 1, kRowArray);
  return 1;
}

static int stmtNamedRows(lua_State* L) {
  lsqlite3_checkstmt(L, 1);
  lsqlite3_pushiterator(L, 1, kRowNamed);
  return 1;
}

static int stmtUnpackedRows(lua_State* L) {
  lsqlite3_checkstmt(L, 1);
  lsqlite3_pushiterator(L, 1, kRowUnpacked);
  return 1;
}

static int stmtReset(lua_State* L) {
  // sqlite3_reset repeats the error of the last step if that failed, so a non-zero code need not
  // mean the reset went wrong.
  lua_pushinteger(L, sqlite3_reset(lsqlite3_checkstmt(L, 1)->stmt));
  return 1;
}

static int stmtFinalize(lua_State* L) {
  // Uses the plain type check so that finalizing again returns SQLITE_OK, for instance after an
  // iterator already did it.
  LSqliteStmt* s = static_cast<LSqliteStmt*>(luaL_checkudata(L, 1, LSQLITE3_STMT));
  int rc = SQLITE_OK;
  if (s->stmt != nullptr) rc = sqlite3_finalize(s->stmt);
  s->stmt = nullptr;
  s->db = nullptr;
  lua_pushinteger(L, rc);
  return 1;
}

static int stmtCollect(lua_State* L) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(luaL_checkudata(L, 1, LSQLITE3_STMT));
  // If the database was closed earlier, finalizing its last statement also lets SQLite free the
  // connection.
  if (s->stmt != nullptr) sqlite3_finalize(s->stmt);
  s->stmt = nullptr;
  s->db = nullptr;
  return 0;
}

void lsqlite3_registerstmt(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"bind_values", stmtBindValues},
      {"bind_names", stmtBindNames},
      {"step", stmtStep},
      {"get_values", stmtGetValues},
      {"get_named_values", stmtGetNamedValues},
      {"rows", stmtRows},
      {"nrows", stmtNamedRows},
      {"urows", stmtUnpackedRows},
      {"reset", stmtReset},
      {"finalize", stmtFinalize},
      {nullptr, nullptr},
  };
  luaL_newmetatable(L, LSQLITE3_STMT);
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, stmtCollect);
  lua_setfield(L, -2, "__gc");
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
