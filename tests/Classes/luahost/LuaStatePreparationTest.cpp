// The launch has the engine's state made on a worker thread while the GL
// display starts: scripts must find in it exactly what a state made in place
// holds, and a prepared state is taken once.
#include "Classes/crane2d_support/lua_host/LuaStatePreparation.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"

namespace {

using crane2d::CCLuaEngine;

// Every global's name and type, with the sorted names and types inside each
// global table one level down (classes, modules, package.loaders' length).
const char kFingerprint[] = R"(
  local function keys(t)
    local out = {}
    for k, v in pairs(t) do out[#out + 1] = tostring(k) .. ":" .. type(v) end
    table.sort(out)
    return table.concat(out, ",")
  end
  local out = {}
  for name, value in pairs(_G) do
    local entry = name .. ":" .. type(value)
    if type(value) == "table" and value ~= _G then entry = entry .. "{" .. keys(value) .. "}" end
    out[#out + 1] = entry
  end
  table.sort(out)
  fingerprint = table.concat(out, "\n") .. "\nloaders:" .. #package.loaders
)";

std::string fingerprintOf(CCLuaEngine& engine) {
  lua_State* L = engine.getLuaState();
  EXPECT_EQ(luaL_dostring(L, kFingerprint), 0) << lua_tostring(L, -1);
  lua_getglobal(L, "fingerprint");
  std::string text = lua_tostring(L, -1);
  lua_pop(L, 1);
  return text;
}

std::string fingerprintOfNewEngine() {
  crane2d::CCPoolManager::getInstance()->push();
  std::string text = fingerprintOf(*CCLuaEngine::engine());
  crane2d::CCPoolManager::getInstance()->pop();  // the autoreleased engine goes with its pool
  return text;
}

TEST(LuaStatePreparationTest, AnEngineOnAPreparedStateShowsScriptsWhatOneMadeInPlaceShows) {
  const std::string inPlace = fingerprintOfNewEngine();
  crane2d::beginPreparingLuaState();
  const std::string prepared = fingerprintOfNewEngine();
  EXPECT_EQ(prepared, inPlace);
  EXPECT_NE(inPlace.find("CCNode:table"), std::string::npos);
  EXPECT_NE(inPlace.find("cjson:table"), std::string::npos);
}

TEST(LuaStatePreparationTest, APreparedStateIsTakenOnce) {
  EXPECT_EQ(crane2d::takePreparedLuaState(), nullptr);
  crane2d::beginPreparingLuaState();
  crane2d::beginPreparingLuaState();  // one state is being made already
  lua_State* L = crane2d::takePreparedLuaState();
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(crane2d::takePreparedLuaState(), nullptr);
  lua_getglobal(L, "CCNode");
  EXPECT_TRUE(lua_istable(L, -1));
  lua_close(L);
}

}  // namespace
