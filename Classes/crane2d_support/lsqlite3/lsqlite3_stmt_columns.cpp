/*
 * Reads the columns of a statement in several forms. Each getter combines a push function, which
 * picks what to read from one column, with a shape, which decides whether the results become an
 * array, separate return values or a table keyed by column name. The row iterators use the same
 * shapes through lsqlite3_pushrow, so a row looks the same from a loop and from a getter. The
 * shapes return the number of Lua results, which the getters pass straight on to Lua.
 */
#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

// The result columns of a statement: counts, names, declared types, values.
// Single columns count from 0; arrays and lists from 1.
namespace {

using ColumnPush = void (*)(lua_State* L, sqlite3_stmt* stmt, int column);

void pushName(lua_State* L, sqlite3_stmt* stmt, int column) { lua_pushstring(L, sqlite3_column_name(stmt, column)); }
void pushDeclaredType(lua_State* L, sqlite3_stmt* stmt, int column) {
  // SQLite has a declared type only for plain table columns. For an expression it returns null,
  // which lua_pushstring turns into nil.
  lua_pushstring(L, sqlite3_column_decltype(stmt, column));
}

int checkColumn(lua_State* L, sqlite3_stmt* stmt) {
  const int column = lsqlite3_checkint(L, 2);
  const int count = sqlite3_column_count(stmt);
  // With 3 columns, 0 to 2 pass and 3 raises "index out of range [0..2]".
  if (column < 0 || column >= count) luaL_argerror(L, 2, lua_pushfstring(L, "index out of range [0..%d]", count - 1));
  return column;
}

int pushOne(lua_State* L, ColumnPush push) {
  sqlite3_stmt* stmt = lsqlite3_checkstmt(L, 1)->stmt;
  push(L, stmt, checkColumn(L, stmt));
  return 1;
}

// Column 0 lands at index 1. A NULL column leaves a hole, so the length of the array need not be
// the column count.
int pushArray(lua_State* L, sqlite3_stmt* stmt, int count, ColumnPush push) {
  lua_createtable(L, count, 0);
  for (int i = 0; i < count; ++i) {
    push(L, stmt, i);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int pushList(lua_State* L, sqlite3_stmt* stmt, int count, ColumnPush push) {
  // A wide result may need more than the 20 slots Lua promises a C function. If the stack cannot
  // grow, this raises an error before anything is pushed.
  luaL_checkstack(L, count, "too many columns");
  for (int i = 0; i < count; ++i) push(L, stmt, i);
  return count;
}

int pushNamed(lua_State* L, sqlite3_stmt* stmt, int count, ColumnPush push) {
  lua_createtable(L, 0, count);
  for (int i = 0; i < count; ++i) {
    // When two columns share a name the later one wins: "select 1 as a, 2 as a" gives a = 2. A
    // NULL value leaves no entry under its name.
    pushName(L, stmt, i);
    push(L, stmt, i);
    // SQLite returns no name when it is out of memory. A nil key would raise an error in
    // lua_rawset, so name and value are both dropped.
    if (lua_isnil(L, -2))
      lua_pop(L, 2);
    else
      lua_rawset(L, -3);
  }
  return 1;
}

using Shape = int (*)(lua_State* L, sqlite3_stmt* stmt, int count, ColumnPush push);

// Names and types cover the result's columns; values the current row's.
int pushAll(lua_State* L, Shape shape, ColumnPush push) {
  sqlite3_stmt* stmt = lsqlite3_checkstmt(L, 1)->stmt;
  // sqlite3_data_count is 0 when no row is current, so asking for values before the first step or
  // after the last row gives an empty result. Names and types are there as soon as the statement
  // is prepared.
  const int count = push == lsqlite3_pushcolumn ? sqlite3_data_count(stmt) : sqlite3_column_count(stmt);
  return shape(L, stmt, count, push);
}

int stmtColumns(lua_State* L) {
  lua_pushinteger(L, sqlite3_column_count(lsqlite3_checkstmt(L, 1)->stmt));
  return 1;
}

int getName(lua_State* L) { return pushOne(L, pushName); }
int getType(lua_State* L) { return pushOne(L, pushDeclaredType); }
int getValue(lua_State* L) { return pushOne(L, lsqlite3_pushcolumn); }
int getNames(lua_State* L) { return pushAll(L, pushArray, pushName); }
int getTypes(lua_State* L) { return pushAll(L, pushArray, pushDeclaredType); }
int getValues(lua_State* L) { return pushAll(L, pushArray, lsqlite3_pushcolumn); }
int getUnames(lua_State* L) { return pushAll(L, pushList, pushName); }
int getUtypes(lua_State* L) { return pushAll(L, pushList, pushDeclaredType); }
int getUvalues(lua_State* L) { return pushAll(L, pushList, lsqlite3_pushcolumn); }
int getNamedTypes(lua_State* L) { return pushAll(L, pushNamed, pushDeclaredType); }
int getNamedValues(lua_State* L) { return pushAll(L, pushNamed, lsqlite3_pushcolumn); }

}  // namespace

int lsqlite3_pushrow(lua_State* L, sqlite3_stmt* stmt, LSqliteRowShape shape) {
  // Meant for use right after a step returned SQLITE_ROW; without a current row the count is 0.
  const int count = sqlite3_data_count(stmt);
  if (shape == kRowArray) return pushArray(L, stmt, count, lsqlite3_pushcolumn);
  if (shape == kRowNamed) return pushNamed(L, stmt, count, lsqlite3_pushcolumn);
  // This shape returns one result per column, where the two table shapes return a single one.
  return pushList(L, stmt, count, lsqlite3_pushcolumn);
}

void lsqlite3_registerstmtcolumns(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"columns", stmtColumns},
      {"get_name", getName},
      {"get_type", getType},
      {"get_value", getValue},
      {"get_names", getNames},
      {"get_types", getTypes},
      {"get_values", getValues},
      {"get_unames", getUnames},
      {"get_utypes", getUtypes},
      {"get_uvalues", getUvalues},
      {"get_named_types", getNamedTypes},
      {"get_named_values", getNamedValues},
      // The older names: arrays by index, tables by name.
      {"idata", getValues},
      {"inames", getNames},
      {"itypes", getTypes},
      {"data", getNamedValues},
      {"type", getNamedTypes},
      {nullptr, nullptr},
  };
  // lsqlite3_registerstmt must have made this metatable before. The older names share the
  // functions of the newer ones, so a change to one shows in both.
  luaL_getmetatable(L, LSQLITE3_STMT);
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
