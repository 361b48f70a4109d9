#include "Classes/crane2d_support/LuaCrane2d.h"

// TEMPORARY stand-in until the generated bindings exist: opens the tolua++
// run time (the `tolua` table and its user-data caches) and registers no
// class. Delete this file when the generated LuaCrane2d.cpp is built.
int tolua_Crane2d_open(lua_State* tolua_S) {
  tolua_open(tolua_S);
  return 1;
}
