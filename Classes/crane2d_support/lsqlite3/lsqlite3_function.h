#ifndef CLASSES_CRANE2D_SUPPORT_LSQLITE3_LSQLITE3_FUNCTION_H
#define CLASSES_CRANE2D_SUPPORT_LSQLITE3_LSQLITE3_FUNCTION_H

#include "Classes/crane2d_support/lsqlite3/lsqlite3_objects.h"

// A script SQL function or aggregate, owned by SQLite and dropped through its
// destructor when replaced or when the database closes.
struct LSqliteFunction {
  LSqliteDb* owner;
  int step;   // registry reference: the function, or the aggregate's step
  int final;  // registry reference; LUA_NOREF for a plain function
  int udata;
};

// One group of an aggregate, kept in SQLite's aggregate context memory
// (zeroed when SQLite makes it).
struct LSqliteAggregate {
  int data;  // registry reference of the aggregate data; 0 for none
  long long steps;
};

// The context object a script function gets; valid only during its call.
struct LSqliteContext {
  sqlite3_context* context;
  LSqliteFunction* function;
};

LSqliteContext* lsqlite3_pushcontext(lua_State* L, sqlite3_context* context, LSqliteFunction* function);
// The group of an aggregate call, or null when SQLite has no memory for it.
LSqliteAggregate* lsqlite3_aggregate(sqlite3_context* context);

#endif
