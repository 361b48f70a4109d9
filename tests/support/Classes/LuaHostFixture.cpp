/*
 * Gives each test a fresh Lua host whose lifetime is tied to an autorelease pool. SetUp pushes the
 * pool before it creates the engine, so the engine lands in that pool; TearDown detaches the
 * engine from the shared manager before the pop destroys it. Script errors gather in a Lua table,
 * which reports() copies into C++ values.
 */
#include "tests/support/Classes/LuaHostFixture.h"

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/head/AppInformation.h"
#include "tests/support/Classes/LuaTestBinding.h"
#include "tests/support/crane2d/PoolDrain.h"

namespace testsupport {

using crane2d::CCLuaEngine;
using crane2d::CCPoolManager;
using crane2d::CCScriptEngineManager;

void LuaHostTest::SetUp() {
  // Reports go to the scripts' logger, without an alert.
  AppInformation::getInstance()->catch_lua_error_in_c = false;
  AppInformation::getInstance()->enable_lua_error_alert = false;
  CCPoolManager::getInstance()->push();
  m_engine = CCLuaEngine::engine();
  CCScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
  registerTestBinding(L());
  run("__reports = {}\n"
      "function VLLogLuaError(operation, line, message)\n"
      "  __reports[#__reports + 1] = {operation, line, message}\n"
      "end");
  // The binding and the chunk must leave the stack balanced, so each test starts from an empty
  // one.
  ASSERT_EQ(lua_gettop(L()), 0);
}

void LuaHostTest::TearDown() {
  drainPool();
  CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  // The engine was autoreleased; the pool drain destroys it.
  CCPoolManager::getInstance()->pop();
}

void LuaHostTest::run(const std::string& chunk) {
  const int top = lua_gettop(L());
  ASSERT_EQ(luaL_dostring(L(), chunk.c_str()), 0) << lua_tostring(L(), -1);
  lua_settop(L(), top);
}

std::vector<ScriptReport> LuaHostTest::reports() {
  std::vector<ScriptReport> result;
  lua_getglobal(L(), "__reports");
  for (int i = 1; i <= static_cast<int>(lua_objlen(L(), -1)); ++i) {
    lua_rawgeti(L(), -1, i);
    lua_rawgeti(L(), -1, 1);
    lua_rawgeti(L(), -2, 2);
    lua_rawgeti(L(), -3, 3);
    // With three fields pushed above the entry, operation is at -3, line at -2 and message at -1.
    // Popping four removes them and the entry, leaving the table on top for the next round.
    result.push_back({lua_tostring(L(), -3), static_cast<int>(lua_tointeger(L(), -2)),
                      lua_tostring(L(), -1)});
    lua_pop(L(), 4);
  }
  lua_pop(L(), 1);
  return result;
}

}  // namespace testsupport
