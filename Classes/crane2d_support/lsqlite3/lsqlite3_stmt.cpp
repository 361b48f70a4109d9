/*
 * Gives scripts prepared statements: binding, stepping, resetting, finalizing and iterating over
 * rows. Each statement is a userdata linked into its database's list, and a null stmt marks it as
 * finalized from then on. SQLite can call back into scripts while it steps, resets or finalizes,
 * so the running flag is raised around those calls and the script-facing methods check it before
 * they enter again. Iterators are closures over the statement that step it once per call and clean
 * up after the last row or an error. Most methods hand SQLite's result code to the script, while
 * iterators and wrong arguments raise Lua errors.
 */
#include <cstring>

#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

LSqliteStmt* lsqlite3_checkstmt(lua_State* L, int index) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(luaL_checkudata(L, index, LSQLITE3_STMT));
  if (s->stmt == nullptr) luaL_argerror(L, index, "attempt to use a finalized sqlite3 statement");
  return s;
}

LSqliteStmt* lsqlite3_pushstmt(lua_State* L, int dbIndex, sqlite3_stmt* stmt) {
  // Made absolute because the pushes below would shift a relative index: with 5 values on the
  // stack, -1 becomes 5.
  if (dbIndex < 0) dbIndex = lua_gettop(L) + dbIndex + 1;
  LSqliteDb* d = static_cast<LSqliteDb*>(lua_touserdata(L, dbIndex));
  LSqliteStmt* s = static_cast<LSqliteStmt*>(lua_newuserdata(L, sizeof(LSqliteStmt)));
  // The fields are filled in before the metatable is set, so __gc can never meet a half-made
  // statement.
  s->stmt = stmt;
  s->owner = d;
  s->link = LSqliteLink{nullptr, nullptr, nullptr};
  s->temporary = false;
  s->running = false;
  // SQLite prepares empty or comment-only SQL to a null statement. Such an object is not linked
  // and counts as finalized from the start.
  if (stmt != nullptr) lsqlite3_linkadd(&d->statements, &s->link, s);
  luaL_getmetatable(L, LSQLITE3_STMT);
  lua_setmetatable(L, -2);
  // The database's environment holds the database: a statement keeps it alive.
  lua_getfenv(L, dbIndex);
  lua_setfenv(L, -2);
  return s;
}

int lsqlite3_finalize(LSqliteStmt* s) {
  if (s->stmt == nullptr) return SQLITE_OK;
  // Taken out of the database's list first, so a script called during the finalize leaves no list
  // entry for a dying statement.
  lsqlite3_unlink(&s->link);
  s->running = true;  // an aggregate's final may run inside
  // The code reports the error of the latest step, if there was one. The statement is gone either
  // way.
  const int rc = sqlite3_finalize(s->stmt);
  s->running = false;
  // From here on the object counts as finalized, and another call returns SQLITE_OK without
  // touching SQLite.
  s->stmt = nullptr;
  return rc;
}

int lsqlite3_step(LSqliteStmt* s) {
  if (s->running) return SQLITE_MISUSE;
  // The flag is cleared by ordinary code below, which relies on callbacks catching script errors
  // before they can jump past this frame.
  s->running = true;
  const int rc = sqlite3_step(s->stmt);
  s->running = false;
  return rc;
}

namespace {

// Binds one script value: numbers as doubles, booleans as 1 or 0.
int bindValue(lua_State* L, sqlite3_stmt* stmt, int parameter, int index) {
  switch (lua_type(L, index)) {
    // A missing value binds NULL just as nil does.
    case LUA_TNONE:
    case LUA_TNIL: return sqlite3_bind_null(stmt, parameter);
    // Whole numbers are bound as doubles too: 3 reaches SQLite as 3.0.
    case LUA_TNUMBER: return sqlite3_bind_double(stmt, parameter, lua_tonumber(L, index));
    case LUA_TBOOLEAN: return sqlite3_bind_int(stmt, parameter, lua_toboolean(L, index) ? 1 : 0);
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since Lua may collect the string once the
      // script lets go of it. The explicit length keeps zero bytes inside the text.
      return sqlite3_bind_text64(stmt, parameter, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    // Tables, functions and other types raise an error instead of returning a code.
    default: return luaL_error(L, "cannot bind a %s value to parameter %d", luaL_typename(L, index), parameter);
  }
}

int pushCode(lua_State* L, int rc) {
  lua_pushinteger(L, rc);
  return 1;
}

int stmtBind(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  return pushCode(L, bindValue(L, s->stmt, lsqlite3_checkint(L, 2), 3));
}

int stmtBindBlob(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  const int parameter = lsqlite3_checkint(L, 2);
  size_t length = 0;
  const char* bytes = luaL_checklstring(L, 3, &length);
  // Binds the same kind of Lua string as bind does, but as a BLOB, which SQLite does not treat as
  // text.
  return pushCode(L, sqlite3_bind_blob64(s->stmt, parameter, bytes, length, SQLITE_TRANSIENT));
}

int stmtBindValues(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  // Everything after the statement counts, explicit nils included: bind_values("a", nil) gives 2.
  const int given = lua_gettop(L) - 1;
  const int expected = sqlite3_bind_parameter_count(s->stmt);
  if (given != expected)
    return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", given, expected);
  for (int i = 1; i <= expected; ++i) {
    // Argument 1 is the statement, so parameter 1 takes argument 2. Parameters bound before a
    // failure keep their new values.
    const int rc = bindValue(L, s->stmt, i, i + 1);
    if (rc != SQLITE_OK) return pushCode(L, rc);
  }
  return pushCode(L, SQLITE_OK);
}

// Named parameters (:name, $name, @name) read the field of their name,
// the others the field of their number.
int stmtBindNames(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  const int count = sqlite3_bind_parameter_count(s->stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(s->stmt, i);
    // SQLite's name includes its prefix, so ":id" reads the field "id". A parameter written "?5"
    // also has a name, but it reads the field 5 by number.
    if (name != nullptr && std::strchr(":$@", name[0]) != nullptr)
      lua_pushstring(L, name + 1);
    else
      lua_pushinteger(L, i);
    lua_gettable(L, 2);
    // A field that is not in the table is nil and binds NULL, replacing any earlier binding.
    const int rc = bindValue(L, s->stmt, i, -1);
    lua_pop(L, 1);
    if (rc != SQLITE_OK) return pushCode(L, rc);
  }
  return pushCode(L, SQLITE_OK);
}

int stmtBindParameterCount(lua_State* L) {
  return pushCode(L, sqlite3_bind_parameter_count(lsqlite3_checkstmt(L, 1)->stmt));
}

int stmtBindParameterName(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  // Null for a parameter without a name and for a number out of range; both give nil.
  const char* name = sqlite3_bind_parameter_name(s->stmt, lsqlite3_checkint(L, 2));
  if (name != nullptr)
    lua_pushstring(L, name);
  else
    lua_pushnil(L);
  return 1;
}

int stmtStep(lua_State* L) { return pushCode(L, lsqlite3_step(lsqlite3_checkstmt(L, 1))); }

int stmtReset(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  if (s->running) return pushCode(L, SQLITE_MISUSE);
  s->running = true;  // an aggregate's final may run inside
  // Like finalize, this returns the error of the latest step. The bindings stay as they were.
  const int rc = sqlite3_reset(s->stmt);
  s->running = false;
  return pushCode(L, rc);
}

int stmtFinalize(lua_State* L) {
  LSqliteStmt* s = lsqlite3_checkstmt(L, 1);
  // lsqlite3_finalize does not look at the flag itself, so a callback has to be turned away here.
  if (s->running) return pushCode(L, SQLITE_MISUSE);
  return pushCode(L, lsqlite3_finalize(s));
}

int stmtIsOpen(lua_State* L) {
  // Checks only the type, not through lsqlite3_checkstmt, so a finalized statement answers false
  // instead of raising an error.
  lua_pushboolean(L, static_cast<LSqliteStmt*>(luaL_checkudata(L, 1, LSQLITE3_STMT))->stmt != nullptr);
  return 1;
}

int stmtLastInsertRowid(lua_State* L) {
  // The rowid belongs to the connection: it is that of its latest insert, whichever statement made
  // it.
  sqlite3* db = sqlite3_db_handle(lsqlite3_checkstmt(L, 1)->stmt);
  lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(db)));
  return 1;
}

// The iterators reset a statement of the script's at the end and finalize
// one of their own.
void finishIteration(LSqliteStmt* s) {
  if (s->temporary) {
    lsqlite3_finalize(s);
  } else {
    s->running = true;
    // The result is not needed: after an error, iterate has already taken the message.
    sqlite3_reset(s->stmt);
    s->running = false;
  }
}

// Upvalues: the statement object and the row shape.
int iterate(lua_State* L) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(lua_touserdata(L, lua_upvalueindex(1)));
  // Returning nothing ends a for loop. An iterator called again after its temporary statement was
  // finalized also ends here.
  if (s->stmt == nullptr) return 0;
  // This must come before the step. Otherwise the SQLITE_MISUSE from lsqlite3_step would be
  // handled as a failed step below, and the statement reset or finalized while it is still
  // running.
  if (s->running) return luaL_error(L, "the statement is running: a callback cannot step it");
  const int rc = lsqlite3_step(s);
  if (rc == SQLITE_DONE) {
    finishIteration(s);
    return 0;
  }
  if (rc != SQLITE_ROW) {
    // The message is copied into Lua before the cleanup, which may change it and, for a temporary
    // statement, leaves stmt null.
    lua_pushstring(L, sqlite3_errmsg(sqlite3_db_handle(s->stmt)));
    finishIteration(s);
    return lua_error(L);
  }
  return lsqlite3_pushrow(L, s->stmt, static_cast<LSqliteRowShape>(lua_tointeger(L, lua_upvalueindex(2))));
}

int stmtIterate(lua_State* L, LSqliteRowShape shape) {
  // Only a check: a finalized statement raises an error here and not at the first row.
  lsqlite3_checkstmt(L, 1);
  lsqlite3_pushiterator(L, 1, shape);
  return 1;
}

int stmtRows(lua_State* L) { return stmtIterate(L, kRowArray); }
int stmtNamedRows(lua_State* L) { return stmtIterate(L, kRowNamed); }
int stmtUnpackedRows(lua_State* L) { return stmtIterate(L, kRowUnpacked); }

int stmtToString(lua_State* L) {
  LSqliteStmt* s = static_cast<LSqliteStmt*>(luaL_checkudata(L, 1, LSQLITE3_STMT));
  if (s->stmt == nullptr)
    lua_pushliteral(L, "sqlite virtual machine (finalized)");
  else
    lua_pushfstring(L, "sqlite virtual machine (%p)", static_cast<void*>(s));
  return 1;
}

int stmtCollect(lua_State* L) {
  // Does nothing for a statement that was finalized earlier by the script or by its iterator.
  lsqlite3_finalize(static_cast<LSqliteStmt*>(luaL_checkudata(L, 1, LSQLITE3_STMT)));
  return 0;
}

}  // namespace

// The closure holds the statement as an upvalue, so it cannot be collected while a loop still uses
// the iterator.
void lsqlite3_pushiterator(lua_State* L, int stmtIndex, LSqliteRowShape shape) {
  lua_pushvalue(L, stmtIndex);
  lua_pushinteger(L, shape);
  lua_pushcclosure(L, iterate, 2);
}

void lsqlite3_registerstmt(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"bind", stmtBind},
      {"bind_blob", stmtBindBlob},
      {"bind_values", stmtBindValues},
      {"bind_names", stmtBindNames},
      {"bind_parameter_count", stmtBindParameterCount},
      {"bind_parameter_name", stmtBindParameterName},
      {"step", stmtStep},
      {"reset", stmtReset},
      {"finalize", stmtFinalize},
      {"isopen", stmtIsOpen},
      {"last_insert_rowid", stmtLastInsertRowid},
      {"rows", stmtRows},
      {"nrows", stmtNamedRows},
      {"urows", stmtUnpackedRows},
      {"__tostring", stmtToString},
      {"__gc", stmtCollect},
      {nullptr, nullptr},
  };
  // Creates the metatable that lsqlite3_registerstmtcolumns looks up later, so this has to run
  // first. It serves as its own __index, which is how methods are found on the objects.
  luaL_newmetatable(L, LSQLITE3_STMT);
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
