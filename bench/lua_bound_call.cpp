// A bound member call from a script, node:setPosition(x, y), through the
// generated binding (ours) and through a hand-written lua_CFunction that does
// what a careful binding must: read self from the user datum, refuse a null
// one, read two numbers and call (baseline). Both are reached the same way,
// as methods of CCNode, 1000 calls per iteration: on a CCNode, and on a
// CCScene, whose lookup finds them one class up.
#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "bench/support/RatioMain.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"

using namespace crane2d;

namespace {

int setPositionByHand(lua_State* L) {
  void* block = lua_touserdata(L, 1);
  CCNode* node = block ? static_cast<CCNode*>(*static_cast<void**>(block)) : nullptr;
  if (node == nullptr) return luaL_error(L, "invalid 'self' in function 'setPositionByHand'");
  node->setPosition(static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)));
  return 0;
}

const char kScript[] =
    "node = CCNode:node()\n"
    "node:retain()\n"
    "function ours(n) local node = node for i = 1, n do node:setPosition(i, i) end end\n"
    "function baseline(n) local node = node for i = 1, n do node:setPositionByHand(i, i) end end\n"
    "scene = CCScene:node()\n"
    "scene:retain()\n"
    "function oursInherited(n) local node = scene for i = 1, n do node:setPosition(i, i) end end\n"
    "function baselineInherited(n) local node = scene for i = 1, n do node:setPositionByHand(i, i) end end\n";

struct Host {
  Host() {
    CCPoolManager::getInstance()->push();
    engine = CCLuaEngine::engine();
    engine->retain();
    lua_State* L = engine->getLuaState();
    luaL_getmetatable(L, "CCNode");
    lua_pushstring(L, "setPositionByHand");
    lua_pushcfunction(L, setPositionByHand);
    lua_rawset(L, -3);  // as tolua++ registers a method
    lua_pop(L, 1);
    if (luaL_dostring(L, kScript) != 0) std::abort();
  }
  CCLuaEngine* engine;
};

Host& host() {
  static Host instance;
  return instance;
}

void run(benchmark::State& state, const char* function) {
  lua_State* L = host().engine->getLuaState();
  for (auto _ : state) {
    lua_getglobal(L, function);
    lua_pushinteger(L, 1000);
    if (lua_pcall(L, 1, 0, 0) != 0) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_Ours(benchmark::State& state) { run(state, "ours"); }
void BM_Baseline(benchmark::State& state) { run(state, "baseline"); }
void BM_OursInherited(benchmark::State& state) { run(state, "oursInherited"); }
void BM_BaselineInherited(benchmark::State& state) { run(state, "baselineInherited"); }

BENCHMARK(BM_Ours);
BENCHMARK(BM_Baseline);
BENCHMARK(BM_OursInherited);
BENCHMARK(BM_BaselineInherited);

}  // namespace

RATIO_MAIN({"BM_Ours", "BM_Baseline"}, {"BM_OursInherited", "BM_BaselineInherited"})
