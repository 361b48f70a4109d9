/*
 * Gives the scripts the shared sound engine and installs an observer that, when the engine ends,
 * looks up the userdata tolua++ keeps for that pointer, nulls the pointer inside it and removes
 * the map entry.
 */
#include "Classes/crane2d_support/binding_helpers/LuaSoundEngine.h"

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/script_support/CCScriptSupport.h"

namespace {

// tolua++ keeps the user datum of each pointer in its class's "tolua_ubox"
// (or the registry's); the datum's pointer is cleared and the entry dropped.
void forgetScriptReferences(CraneSound::SimpleAudioEngine* engine) {
  crane2d::CCScriptEngineProtocol* host = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
  lua_State* L = host != nullptr ? host->getLuaState() : nullptr;
  if (L == nullptr) return;
  luaL_getmetatable(L, "SimpleAudioEngine");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushstring(L, "tolua_ubox");
  lua_rawget(L, -2);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
  }
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, engine);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA) *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
    lua_pop(L, 1);
    // If the entry stayed, a new engine allocated at the same address would be handed the old,
    // nulled userdata.
    lua_pushlightuserdata(L, engine);
    lua_pushnil(L);
    lua_rawset(L, -3);
  }
  // Whichever branch ran, the metatable and one box value remain here, so two pops restore the
  // stack.
  lua_pop(L, 2);
}

}  // namespace

CraneSound::SimpleAudioEngine* tolua_Crane2d_sharedSoundEngine() {
  CraneSound::SimpleAudioEngine::setEndObserver(forgetScriptReferences);
  return CraneSound::SimpleAudioEngine::sharedEngine();
}
