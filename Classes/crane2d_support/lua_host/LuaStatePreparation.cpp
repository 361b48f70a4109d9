#include "Classes/crane2d_support/lua_host/LuaStatePreparation.h"

#include <future>

#include "Classes/crane2d_support/binding_frame/LuaCrane2d.h"
#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "Classes/crane2d_support/lsqlite3/lsqlite3.h"

extern "C" {
#include "lua-cjson.h"
}

namespace crane2d {
namespace {

// A state begun and not taken is closed with the process, never leaked.
struct Preparation {
  std::future<lua_State*> state;
  ~Preparation() {
    if (state.valid()) lua_close(state.get());
  }
};

Preparation& preparation() {
  static Preparation shared;
  return shared;
}

}  // namespace

lua_State* newBoundLuaState() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  tolua_Crane2d_open(L);
  toluafix_prepare_ccobject_table(L);
  luaopen_cjson(L);  // leaves the module table; it sets no global itself
  lua_setglobal(L, "cjson");
  luaopen_lsqlite3(L);
  lua_settop(L, 0);
  return L;
}

void beginPreparingLuaState() {
  Preparation& begun = preparation();
  if (!begun.state.valid()) begun.state = std::async(std::launch::async, newBoundLuaState);
}

lua_State* takePreparedLuaState() {
  Preparation& begun = preparation();
  return begun.state.valid() ? begun.state.get() : nullptr;
}

}  // namespace crane2d
