/*
 * Runs the game's scripts on one Lua state: loading code, calling globals and registered handlers,
 * converting native values to Lua and releasing script ids. Native code pushes arguments first,
 * then names a handler, and the call slips the function beneath them and consumes them. Failures
 * are logged and turned into a plain return value, so Lua errors from these script calls do not
 * travel into native callers. The state is obtained in init, before anything else can work, and
 * closed in the destructor.
 */
#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"

#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"
#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "Classes/crane2d_support/binding_frame/tolua_vl_lua_function.h"
#include "Classes/crane2d_support/lua_host/LuaCallSites.h"
#include "Classes/crane2d_support/lua_host/LuaErrorText.h"
#include "Classes/crane2d_support/lua_host/LuaObjectPush.h"
#include "Classes/crane2d_support/lua_host/LuaProtectedCall.h"
#include "Classes/crane2d_support/lua_host/LuaStatePreparation.h"
#include "framework/base/luasupport/VortlaneLuaLoader.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

namespace {

// Result of a handler call: a number truncated, a boolean as 1 or 0, else 0.
int handlerResult(lua_State* L, int index) {
  // lua_isnumber also accepts numeric strings, so a handler returning "7" yields 7. Booleans are
  // tested apart because they do not count as numbers.
  if (lua_isnumber(L, index)) return hostkit::clampedFromDouble<int>(lua_tonumber(L, index));
  if (lua_isboolean(L, index)) return lua_toboolean(L, index) ? 1 : 0;
  return 0;
}

// Native callers release framework ids outside any protected call, where a
// Lua error would abort the process; these run them under lua_cpcall.
struct IdRelease {
  int (*release)(lua_State*, intptr_t);
  intptr_t id;
  // Starts at 0 and keeps that value if the release raises before returning.
  int result;
};

int runIdRelease(lua_State* L) {
  // lua_cpcall passes a single light userdata and discards what the function returns, so arguments
  // and result both travel through the struct.
  IdRelease* call = static_cast<IdRelease*>(lua_touserdata(L, 1));
  call->result = call->release(L, call->id);
  return 0;
}

// These adapters give the three release functions one signature. intptr_t is the common id type,
// and the int ids are narrowed back here.
int releaseFunction(lua_State* L, intptr_t id) {
  return tolua_unregister_vl_lua_function(L, static_cast<int>(id));
}
int releaseTarget(lua_State* L, intptr_t id) {
  return tolua_unregister_vl_lua_function_target(L, id);
}
int releaseEvent(lua_State* L, intptr_t id) {
  return tolua_unregister_vl_lua_event(L, static_cast<int>(id));
}

int releaseId(CCLuaEngine& engine, const char* operation, int (*release)(lua_State*, intptr_t), intptr_t id) {
  IdRelease call{release, id, 0};
  lua_State* L = engine.getLuaState();
  if (lua_cpcall(L, runIdRelease, &call) != 0) {
    // A failed lua_cpcall leaves one error value on the stack; it is logged and popped, and the
    // caller gets the result's initial 0.
    engine.log_lua_error_message(operation, luacallsite::kRelease, luaValueToText(L, -1).c_str());
    lua_pop(L, 1);
  }
  return call.result;
}

}  // namespace

CCLuaEngine* CCLuaEngine::engine() {
  CCLuaEngine* engine = new CCLuaEngine();
  engine->init();
  // The new reference is handed to autorelease, so the caller does not own one just by calling
  // this.
  engine->autorelease();
  return engine;
}

CCLuaEngine::~CCLuaEngine() {
  // lua_close runs the __gc of objects still alive, and this happens before the class records are
  // dropped below.
  if (m_state != nullptr) lua_close(m_state);
  tolua_Crane2d_forgetclasses();
}

bool CCLuaEngine::init() {
  // Class records are dropped before a state is obtained, so this must stay ahead of the two calls
  // that supply one.
  tolua_Crane2d_forgetclasses();
  m_state = takePreparedLuaState();
  // A state is built here only when no prepared one was waiting. Both kinds get the loader below.
  if (m_state == nullptr) m_state = newBoundLuaState();
  addLuaLoader(loader_Vortlane);
  return true;
}

lua_State* CCLuaEngine::getLuaState() { return m_state; }

int CCLuaEngine::removeCCObjectByID(int luaID) {
  return toluafix_remove_ccobject_by_refid(m_state, luaID);
}

void CCLuaEngine::removeLuaHandler(int handler) {
  toluafix_remove_function_by_refid(m_state, handler);
}

void CCLuaEngine::addSearchPath(const char* path) {
  if (path == nullptr) return;
  // A script may have replaced the global, so it is checked before being indexed.
  lua_getglobal(m_state, "package");
  if (!lua_istable(m_state, -1)) {
    lua_pop(m_state, 1);
    return;
  }
  lua_getfield(m_state, -1, "path");
  const char* current = lua_tostring(m_state, -1);
  // Appends the directory, so existing entries are searched first: "./?.lua" with path "scripts"
  // becomes "./?.lua;scripts/?.lua". The old string stays on the stack until the end, which keeps
  // current valid here.
  lua_pushfstring(m_state, "%s;%s/?.lua", current ? current : "", path);
  lua_setfield(m_state, -3, "path");
  lua_pop(m_state, 2);
}

int CCLuaEngine::executeString(const char* code) {
  if (code == nullptr) {
    log_lua_error_message("executeString", luacallsite::kExecuteString, "no chunk given");
    return 1;
  }
  // Compiling and running are separate steps, so a syntax error is reported without running any of
  // the chunk. Both failures return 1 and success returns 0.
  if (luaL_loadstring(m_state, code) != 0) {
    lua_gc(m_state, LUA_GCCOLLECT, 0);
    log_lua_error_message("executeString", luacallsite::kExecuteString, luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return 1;
  }
  const int failed = lua_pcall(m_state, 0, LUA_MULTRET, 0);
  // A full collection follows each run, whether it failed or not. The error value is still on the
  // stack, so it survives to be logged below.
  lua_gc(m_state, LUA_GCCOLLECT, 0);
  if (failed) {
    log_lua_error_message("executeString", luacallsite::kExecuteString, luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return 1;
  }
  return 0;
}

int CCLuaEngine::executeScriptFile(const char* filename) {
  if (filename == nullptr) {
    log_lua_error_message("executeScriptFile", luacallsite::kExecuteScriptFile, "no file name given");
    return 1;
  }
  // Either failing call leaves exactly one error value on top, so both share one report. The short
  // circuit keeps lua_pcall from running when the load failed.
  if (luaL_loadfile(m_state, filename) != 0 || lua_pcall(m_state, 0, LUA_MULTRET, 0) != 0) {
    log_lua_error_message("executeScriptFile", luacallsite::kExecuteScriptFile, luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return 1;
  }
  return 0;
}

// Returns the function's numeric result, not a status: a missing function, an error and a
// non-numeric result all give 0. A boolean counts as non-numeric here, unlike for handlers.
int CCLuaEngine::executeGlobalFunction(const char* functionName) {
  if (functionName == nullptr) return 0;
  lua_getglobal(m_state, functionName);
  if (!lua_isfunction(m_state, -1)) {
    lua_pop(m_state, 1);
    return 0;
  }
  if (lua_pcall(m_state, 0, 1, 0) != 0) {
    log_lua_error_message("executeGlobalFunction", luacallsite::kGlobalFunction, luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return 0;
  }
  const int result = lua_isnumber(m_state, -1) ? hostkit::clampedFromDouble<int>(lua_tonumber(m_state, -1)) : 0;
  lua_pop(m_state, 1);
  return result;
}

int CCLuaEngine::executeGlobalFunctionWithString(const char* functionName, const char* argument) {
  if (functionName == nullptr) return 0;
  lua_getglobal(m_state, functionName);
  if (!lua_isfunction(m_state, -1)) {
    lua_pop(m_state, 1);
    return 0;
  }
  // A null argument is pushed as nil, so the function still receives one argument.
  lua_pushstring(m_state, argument);
  // Stays 0 unless the callback below runs and finds a number on top of the stack.
  int result = 0;
  callWithTraceback(*this, 1, "executeGlobalFunctionWithString", luacallsite::kGlobalFunctionWithString,
                    [&result](lua_State* L) {
                      if (lua_isnumber(L, -1)) result = hostkit::clampedFromDouble<int>(lua_tonumber(L, -1));
                    });
  return result;
}

// Expects its arguments to be on top of the stack already and removes them even when the handler
// turns out to be unusable.
int CCLuaEngine::executeFunctionByHandler(int handler, int numArgs) {
  const int top = lua_gettop(m_state);
  if (numArgs < 0) numArgs = 0;
  // Keeps the count within what the stack holds: with one value present and numArgs 3, one is
  // used.
  if (numArgs > top) numArgs = top;
  lua_rawgeti(m_state, LUA_REGISTRYINDEX, handler);
  // Ids of 0 and below are refused because luaL_ref uses 0 for its own bookkeeping and negative
  // values for nil and no reference. lua_rawgeti has pushed a value either way, hence the extra 1
  // in the pop.
  if (handler <= 0 || !lua_isfunction(m_state, -1)) {
    lua_pop(m_state, 1 + numArgs);
    return 0;
  }
  // Moves the function below its arguments, as a Lua call needs: with numArgs 2 the stack a, b, f
  // becomes f, a, b.
  lua_insert(m_state, -(numArgs + 1));
  int result = 0;
  callWithTraceback(*this, numArgs, "executeFunctionByHandler", luacallsite::kFunctionByHandler,
                    [&result](lua_State* L) { result = handlerResult(L, -1); });
  return result;
}

int CCLuaEngine::executeFunctionWithIntegerData(int handler, int data) {
  pushIntegerToLuaStack(data);
  return executeFunctionByHandler(handler, 1);
}

int CCLuaEngine::executeFunctionWithFloatData(int handler, float data) {
  pushFloatToLuaStack(data);
  return executeFunctionByHandler(handler, 1);
}

int CCLuaEngine::executeFunctionWithBooleanData(int handler, bool data) {
  pushBooleanToLuaStack(data);
  return executeFunctionByHandler(handler, 1);
}

int CCLuaEngine::executeFunctionWithCCObject(int handler, CCObject* object, const char* typeName) {
  pushCCObjectToLuaStack(object, typeName);
  return executeFunctionByHandler(handler, 1);
}

int CCLuaEngine::pushIntegerToLuaStack(int data) {
  lua_pushinteger(m_state, data);
  // Like the other push methods, returns the new stack height, which the table builders compare to
  // see whether a value was added.
  return lua_gettop(m_state);
}

int CCLuaEngine::pushFloatToLuaStack(float data) {
  lua_pushnumber(m_state, data);
  return lua_gettop(m_state);
}

int CCLuaEngine::pushBooleanToLuaStack(int data) {
  lua_pushboolean(m_state, data);
  return lua_gettop(m_state);
}

int CCLuaEngine::pushStringToLuaStack(const char* data) {
  lua_pushstring(m_state, data);
  return lua_gettop(m_state);
}

int CCLuaEngine::pushCCObjectToLuaStack(CCObject* object, const char* typeName) {
  luaPushCCObject(m_state, object, typeName);
  return lua_gettop(m_state);
}

int CCLuaEngine::pushCCLuaValueToLuaStack(const CCLuaValue& value) {
  switch (value.getType()) {
    case CCLuaValueTypeInt:
      return pushIntegerToLuaStack(value.intValue());
    case CCLuaValueTypeFloat:
      return pushFloatToLuaStack(value.floatValue());
    case CCLuaValueTypeBoolean:
      return pushBooleanToLuaStack(value.booleanValue());
    case CCLuaValueTypeString:
      // Passed as a C string, so text after an embedded zero byte is cut off.
      return pushStringToLuaStack(value.stringValue().c_str());
    case CCLuaValueTypeDict:
      // Nested tables recurse through this method, and each level keeps its unfinished table on
      // the stack.
      return pushCCLuaTableDictToLuaStack(value.dictValue());
    case CCLuaValueTypeArray:
      return pushCCLuaTableArrayToLuaStack(value.arrayValue());
  }
  // Reached for a type the switch does not handle; the unchanged height tells the caller that
  // nothing was pushed.
  return lua_gettop(m_state);
}

int CCLuaEngine::pushCCLuaTableDictToLuaStack(const CCLuaValueDict& dict) {
  lua_newtable(m_state);
  for (const auto& entry : dict) {
    lua_pushstring(m_state, entry.first.c_str());
    // Measured after the key is pushed, so the comparison concerns the value alone.
    const int before = lua_gettop(m_state);
    if (pushCCLuaValueToLuaStack(entry.second) == before) {
      lua_pop(m_state, 1);  // a value of no known type pushes nothing
      continue;
    }
    lua_rawset(m_state, -3);
  }
  return lua_gettop(m_state);
}

int CCLuaEngine::pushCCLuaTableArrayToLuaStack(const CCLuaValueArray& array) {
  lua_newtable(m_state);
  int index = 1;
  for (const CCLuaValue& value : array) {
    const int before = lua_gettop(m_state);
    // The index advances only on a store, so a skipped value leaves no gap: if the second of three
    // is skipped, the third lands in slot 2.
    if (pushCCLuaValueToLuaStack(value) == before) continue;
    lua_rawseti(m_state, -2, index++);
  }
  return lua_gettop(m_state);
}

void CCLuaEngine::cleanLuaStack() { lua_settop(m_state, 0); }

int CCLuaEngine::executeSchedule(int handler, double dt) {
  // Narrowing to float is visible to scripts: a dt of 0.1 arrives as about 0.1000000015.
  return executeFunctionWithFloatData(handler, static_cast<float>(dt));
}

int CCLuaEngine::unRegisterVLFunction(int function) {
  return releaseId(*this, "unRegisterVLFunction", releaseFunction, function);
}

int CCLuaEngine::unRegisterVLFunctionTarget(VLScriptTargetID target) {
  return releaseId(*this, "unRegisterVLFunctionTarget", releaseTarget, target);
}

int CCLuaEngine::unRegisterLuaEvent(int luaEvent) {
  return releaseId(*this, "unRegisterLuaEvent", releaseEvent, luaEvent);
}

bool CCLuaEngine::executeLuaFuncsApplicationEnterBackground() {
  lua_getglobal(m_state, "calledWhenApplicationDidEnterBackground");
  // The global is not tested first, so a script without this function is reported as a failed call
  // and gives false.
  if (lua_pcall(m_state, 0, 0, 0) != 0) {
    log_lua_error_message("executeLuaFuncsApplicationEnterBackground", luacallsite::kEnterBackground,
                          luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return false;
  }
  return true;
}

void CCLuaEngine::addLuaLoader(int (*loader)(lua_State*)) {
  if (loader == nullptr) return;
  // The saved top lets a single lua_settop undo whichever of the branches below ran.
  const int top = lua_gettop(m_state);
  lua_getglobal(m_state, "package");
  // If package is no table, it stays on top and fails the next test too, so nothing is changed.
  if (lua_istable(m_state, -1)) lua_getfield(m_state, -1, "loaders");
  if (lua_istable(m_state, -1)) {
    // Shift entries 2..n up by one; the new loader runs right after preload.
    for (int i = static_cast<int>(lua_objlen(m_state, -1)); i >= 2; --i) {
      // Going from the highest index down moves each entry before its slot is overwritten: with
      // four loaders, 4 goes to 5, 3 to 4 and 2 to 3, which frees slot 2.
      lua_rawgeti(m_state, -1, i);
      lua_rawseti(m_state, -2, i + 1);
    }
    lua_pushcfunction(m_state, loader);
    // A loader added later takes slot 2 as well, and so runs ahead of those added earlier.
    lua_rawseti(m_state, -2, 2);
  }
  lua_settop(m_state, top);
}

}  // namespace crane2d
