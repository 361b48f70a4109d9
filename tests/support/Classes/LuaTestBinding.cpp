/*
 * Lets Lua test scripts work directly on object lifetimes, handler references and function ids.
 * The functions take their arguments from the Lua stack and return the number of results they
 * pushed. Some go through the engine installed in the shared manager, which pushes onto its own
 * state, so that engine must be installed and own the state the binding was registered on.
 */
#include "tests/support/Classes/LuaTestBinding.h"

#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "Classes/crane2d_support/binding_frame/tolua_vl_lua_function.h"
#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCObject.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "tests/support/crane2d/PoolDrain.h"

namespace testsupport {
namespace {

using crane2d::CCObject;
using crane2d::CCScriptEngineManager;

// Looked up on each call instead of being kept, because each test installs an engine of its own.
crane2d::CCScriptEngineProtocol* host() {
  return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

// luaL_error does not return to its caller, so the functions below can use the result without a
// null check.
CCObject* checkSelf(lua_State* L, const char* function) {
  CCObject* self = static_cast<CCObject*>(tolua_tousertype(L, 1, nullptr));
  if (self == nullptr) luaL_error(L, "invalid 'self' in function '%s'", function);
  return self;
}

int objectRetainCount(lua_State* L) {
  lua_pushnumber(L, checkSelf(L, "retainCount")->retainCount());
  return 1;
}

int objectRetain(lua_State* L) {
  checkSelf(L, "retain")->retain();
  return 0;
}

// This may give up the last reference and destroy the object while the script still holds its
// wrapper.
int objectRelease(lua_State* L) {
  checkSelf(L, "release")->release();
  return 0;
}

// testhost.newObject(className): a new autoreleased CCObject pushed as className.
int newObject(lua_State* L) {
  // The object is a plain CCObject whatever class name is given; the name only decides how Lua
  // sees it. The pool holds the sole reference, so the next drain destroys the object unless
  // something retained it.
  CCObject* object = new CCObject();
  object->autorelease();
  host()->pushCCObjectToLuaStack(object, luaL_optstring(L, 1, "CCObject"));
  return 1;
}

// testhost.newDictionary(): a new autoreleased, empty string-keyed dictionary
// (the scripts have no maker of their own).
int newDictionary(lua_State*) {
  auto* dictionary = new crane2d::CCMutableDictionary<std::string, CCObject*>();
  dictionary->autorelease();
  host()->pushCCObjectToLuaStack(dictionary, "CCMutableDictionary<std::string,CCObject*>");
  return 1;
}

// Reads the pointer stored inside the userdata, so a script can see whether its wrapper was
// cleared. An argument that is not userdata, such as nil, also answers true.
int isNull(lua_State* L) {
  void** block = static_cast<void**>(lua_touserdata(L, 1));
  lua_pushboolean(L, block == nullptr || *block == nullptr);
  return 1;
}

// Answers 0 when the argument holds no object.
int luaId(lua_State* L) {
  CCObject* object = static_cast<CCObject*>(tolua_tousertype(L, 1, nullptr));
  lua_pushnumber(L, object ? object->m_nLuaID : 0);
  return 1;
}

int drain(lua_State*) {
  drainPool();
  return 0;
}

// Returns the id under which the function is kept; scripts pass it to callHandler and finally to
// unref.
int ref(lua_State* L) {
  lua_pushinteger(L, toluafix_ref_function(L, 1, 0));
  return 1;
}

int unref(lua_State* L) {
  host()->removeLuaHandler(static_cast<int>(lua_tointeger(L, 1)));
  return 0;
}

// testhost.callHandler(handler, ...): the host's executeFunctionByHandler.
int callHandler(lua_State* L) {
  const int handler = static_cast<int>(lua_tointeger(L, 1));
  // With the handler removed, only its arguments remain and the stack height is their count:
  // callHandler(7, "a", "b") calls handler 7 with 2 arguments.
  lua_remove(L, 1);
  const int result = host()->executeFunctionByHandler(handler, lua_gettop(L));
  lua_pushinteger(L, result);
  // The result just pushed is not counted, so a host that used up the arguments and left nothing
  // behind gives 0 here.
  lua_pushinteger(L, lua_gettop(L) - 1);  // what the host left behind
  return 2;
}

int functionId(lua_State* L) {
  lua_pushinteger(L, tolua_vl_lua_function(L, 1, 0));
  return 1;
}

int targetId(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(tolua_vl_lua_function_target(L, 1, 0)));
  return 1;
}

int eventId(lua_State* L) {
  lua_pushinteger(L, tolua_vl_lua_event(L, 1));
  return 1;
}

}  // namespace

void registerTestBinding(lua_State* L) {
  // Under the launched application the generated bindings already give
  // CCObject its class; only the test's own class is added then.
  luaL_getmetatable(L, "CCObject");
  // Has to be checked before tolua_usertype, which would itself create the metatable this test
  // looks for.
  const bool generated = !lua_isnil(L, -1);
  lua_pop(L, 1);
  tolua_usertype(L, "CCObject");
  tolua_usertype(L, "TestNode");
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  if (!generated) {
    tolua_cclass(L, "CCObject", "CCObject", "", nullptr);
    tolua_beginmodule(L, "CCObject");
    tolua_function(L, "retainCount", objectRetainCount);
    tolua_function(L, "retain", objectRetain);
    tolua_function(L, "release", objectRelease);
    tolua_endmodule(L);
  }
  // With CCObject as its base, TestNode gets retain, release and retainCount by inheritance and
  // needs no functions of its own.
  tolua_cclass(L, "TestNode", "TestNode", "CCObject", nullptr);
  tolua_beginmodule(L, "TestNode");
  tolua_endmodule(L);
  tolua_endmodule(L);

  // The closing pair of nulls tells luaL_register where the list ends.
  static const luaL_Reg functions[] = {
      {"newObject", newObject},   {"newDictionary", newDictionary},
      {"isNull", isNull},         {"luaId", luaId},
      {"drain", drain},           {"ref", ref},
      {"unref", unref},           {"callHandler", callHandler},
      {"functionId", functionId}, {"targetId", targetId},
      {"eventId", eventId},       {nullptr, nullptr},
  };
  luaL_register(L, "testhost", functions);
  // luaL_register leaves the module table on the stack; the fixture's SetUp expects an empty stack
  // after registration.
  lua_pop(L, 1);
}

}  // namespace testsupport
