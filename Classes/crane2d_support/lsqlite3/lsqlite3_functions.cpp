/*
 * Lets scripts supply SQL functions, aggregates and collations to a database. Registration stores
 * the script functions as registry references in a small heap object, and SQLite gets that
 * object's address as callback data along with a destructor. When SQL needs the function, SQLite
 * enters one of the static callbacks here, which finds the object again and runs the script in a
 * protected call on the owner's main thread. The destructors release their references through the
 * owner's Lua state, so that state must still exist when SQLite drops an object.
 */
#include "Classes/crane2d_support/lsqlite3/lsqlite3_function.h"

// SQL functions, aggregates and collations written in script.
namespace {

// Calls the script function `function` with a context and the arguments; an
// error becomes the SQL error of the statement.
void callScript(sqlite3_context* context, int function, int argc, sqlite3_value** argv) {
  LSqliteFunction* f = static_cast<LSqliteFunction*>(sqlite3_user_data(context));
  LSqliteDb* d = f->owner;
  // Declared outside the body so that it can still be reached after the protected call, even when
  // the script raised an error.
  LSqliteContext* ctx = nullptr;
  auto body = [&](lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    ctx = lsqlite3_pushcontext(L, context, f);
    // Lua promises a C function only 20 free slots, and an SQL call may carry more arguments than
    // that. Raising here is fine because the body runs protected.
    luaL_checkstack(L, argc, "too many function arguments");
    for (int i = 0; i < argc; ++i) lsqlite3_pushsqlvalue(L, argv[i]);
    lua_call(L, argc + 1, 0);
  };
  const bool ok = lsqlite3_callback(d, body);
  // A script may keep the context object, so its pointer is cleared once the call is over. ctx is
  // still null if the failure came before the object was pushed.
  if (ctx != nullptr) ctx->context = nullptr;
  if (!ok) {
    // SQLite copies the message, so the error value may be popped afterwards but not before.
    sqlite3_result_error(context, lsqlite3_errortext(d->L), -1);
    lua_pop(d->L, 1);
  }
}

void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  callScript(context, static_cast<LSqliteFunction*>(sqlite3_user_data(context))->step, argc, argv);
}

void callStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // The group is fetched before the script runs, so running out of memory ends the step with an
  // error and no script call.
  LSqliteAggregate* group = lsqlite3_aggregate(context);
  if (group == nullptr) return sqlite3_result_error_nomem(context);
  // Counted before the call: during the first row's step the count is already 1.
  ++group->steps;
  callScript(context, static_cast<LSqliteFunction*>(sqlite3_user_data(context))->step, argc, argv);
}

// SQLite also finishes groups of statements reset or finalized midway; while
// the database closes those finish without the script.
void callFinal(sqlite3_context* context) {
  LSqliteFunction* f = static_cast<LSqliteFunction*>(sqlite3_user_data(context));
  // SQLite also finishes an aggregate that saw no rows, so final can run without any step before
  // it.
  if (!f->owner->closing) callScript(context, f->final, 0, nullptr);
  // The group's data is dropped only after final has run, because final may still read it. This
  // part also runs while the database closes.
  LSqliteAggregate* group = lsqlite3_aggregate(context);
  if (group == nullptr) return;
  luaL_unref(f->owner->L, LUA_REGISTRYINDEX, group->data);
  group->data = 0;
}

// SQLite calls this once it has no more use for the function. luaL_unref ignores negative
// references, so the LUA_NOREF of a plain function needs no special case.
void destroyFunction(void* data) {
  LSqliteFunction* f = static_cast<LSqliteFunction*>(data);
  lua_State* L = f->owner->L;
  luaL_unref(L, LUA_REGISTRYINDEX, f->step);
  luaL_unref(L, LUA_REGISTRYINDEX, f->final);
  luaL_unref(L, LUA_REGISTRYINDEX, f->udata);
  delete f;
}

// Stores a copy of the value and leaves the stack as it was. A nil gives LUA_REFNIL, which takes
// no registry slot and reads back as nil.
int reference(lua_State* L, int index) {
  lua_pushvalue(L, index);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Returns true when SQLite took the function.
int registerFunction(lua_State* L, bool aggregate) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const char* name = luaL_checkstring(L, 2);
  const int arguments = lsqlite3_checkint(L, 3);
  // The argument checks come before the object is made: a Lua error jumps out of this function,
  // and nothing would then own the object.
  luaL_checktype(L, 4, LUA_TFUNCTION);
  if (aggregate) luaL_checktype(L, 5, LUA_TFUNCTION);
  // The udata follows the last function: argument 5 after a single function at 4, argument 6 after
  // step and final at 4 and 5.
  const int udataIndex = aggregate ? 6 : 5;
  LSqliteFunction* f =
      new LSqliteFunction{d, reference(L, 4), aggregate ? reference(L, 5) : LUA_NOREF, reference(L, udataIndex)};
  // On failure SQLite runs the destructor itself.
  const int rc =
      sqlite3_create_function_v2(d->db, name, arguments, SQLITE_UTF8, f, aggregate ? nullptr : callFunction,
                                 aggregate ? callStep : nullptr, aggregate ? callFinal : nullptr, destroyFunction);
  lua_pushboolean(L, rc == SQLITE_OK);
  return 1;
}

int dbCreateFunction(lua_State* L) { return registerFunction(L, false); }
int dbCreateAggregate(lua_State* L) { return registerFunction(L, true); }

struct LSqliteCollation {
  LSqliteDb* owner;
  int function;
};

// A comparison cannot fail in SQLite: a script error interrupts the statement.
int compare(void* data, int length1, const void* text1, int length2, const void* text2) {
  LSqliteCollation* c = static_cast<LSqliteCollation*>(data);
  LSqliteDb* d = c->owner;
  // While the database closes no script may run, so all texts count as equal.
  if (d->closing) return 0;
  int order = 0;
  auto body = [&](lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, c->function);
    // The texts come with byte lengths and need not end in a zero, so they are pushed by length.
    lua_pushlstring(L, length1 > 0 ? static_cast<const char*>(text1) : "", length1 > 0 ? length1 : 0);
    lua_pushlstring(L, length2 > 0 ? static_cast<const char*>(text2) : "", length2 > 0 ? length2 : 0);
    lua_call(L, 2, 1);
    // An answer that is not a number counts as equal, and so does a numeric string such as "1".
    const lua_Number answer = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    // Only the sign is kept. An answer of -0.5 gives -1, where a cast to int would have made it 0.
    order = answer < 0 ? -1 : (answer > 0 ? 1 : 0);
  };
  if (!lsqlite3_callback(d, body)) {
    lua_pop(d->L, 1);
    sqlite3_interrupt(d->db);
  }
  return order;
}

// Reached in two ways: from SQLite for a collation it accepted, and directly from
// dbCreateCollation for one it refused.
void destroyCollation(void* data) {
  LSqliteCollation* c = static_cast<LSqliteCollation*>(data);
  luaL_unref(c->owner->L, LUA_REGISTRYINDEX, c->function);
  delete c;
}

int dbCreateCollation(lua_State* L) {
  LSqliteDb* d = lsqlite3_checkdb(L, 1);
  const char* name = luaL_checkstring(L, 2);
  luaL_checktype(L, 3, LUA_TFUNCTION);
  LSqliteCollation* c = new LSqliteCollation{d, reference(L, 3)};
  // Unlike functions, SQLite leaves a collation it refused to its caller.
  if (sqlite3_create_collation_v2(d->db, name, SQLITE_UTF8, c, compare, destroyCollation) != SQLITE_OK)
    destroyCollation(c);
  return 0;
}

}  // namespace

void lsqlite3_registerfunctions(lua_State* L) {
  static const luaL_Reg methods[] = {
      {"create_function", dbCreateFunction},
      {"create_aggregate", dbCreateAggregate},
      {"create_collation", dbCreateCollation},
      {nullptr, nullptr},
  };
  // The database metatable must already be registered, since the methods are added to it.
  luaL_getmetatable(L, LSQLITE3_DB);
  luaL_register(L, nullptr, methods);
  lua_pop(L, 1);
}
