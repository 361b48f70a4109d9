// The framework's (target id, function id) callbacks into the scripts.
#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaCallSites.h"
#include "Classes/crane2d_support/lua_host/LuaErrorText.h"
#include "Classes/crane2d_support/lua_host/LuaObjectPush.h"
#include "Classes/crane2d_support/lua_host/LuaProtectedCall.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

namespace {

// Pushes exactly two values, target first, and the callers' argument counts build on that: a
// callback with one more value passes 3, and callCommonFunc adds 2 to its extra count.
void pushIds(lua_State* L, VLScriptTargetID target, int function) {
  lua_pushnumber(L, static_cast<lua_Number>(target));
  lua_pushinteger(L, function);
}

// Calls commonFuncCallForTolua(target, function, ...) with what pushExtra
// pushed (it returns the count), without a message handler. True when the
// result is a number; a failed call or any other result is reported.
template <typename PushExtra>
bool callCommonFunc(CCLuaEngine& engine, const char* operation, int failLine, int wrongLine,
                    VLScriptTargetID target, int function, PushExtra pushExtra) {
  lua_State* L = engine.getLuaState();
  lua_getglobal(L, "commonFuncCallForTolua");
  pushIds(L, target, function);
  // Runs with the function and both ids already on the stack, so what it pushes becomes the third
  // and later arguments. The returned count must equal the number of values pushed: with a node
  // and a value it is 2, and lua_pcall takes 4 arguments. A wrong count would make it call some
  // other slot as the function.
  const int extra = pushExtra(L);
  if (lua_pcall(L, 2 + extra, 1, 0) != 0) {
    // A missing commonFuncCallForTolua also ends here, because calling nil fails inside lua_pcall.
    // The error value stays on the stack until its text has been reported.
    engine.log_lua_error_message(operation, failLine, luaValueToText(L, -1).c_str());
    lua_pop(L, 1);
    return false;
  }
  // lua_isnumber also accepts a string that reads as a number, such as "12". A script that returns
  // nothing leaves nil here, since one result was asked for, and is reported. The number itself is
  // dropped, so a script returning 0 still gives true.
  const bool number = lua_isnumber(L, -1);
  if (!number) engine.log_lua_error_message(operation, wrongLine, luaValueToText(L, -1).c_str());
  lua_pop(L, 1);
  return number;
}

}  // namespace

// Returns the script's number as an int, and 0 when the call fails or gives something else, so a
// caller cannot tell those cases from a real 0 except by the report.
int CCLuaEngine::executeVLFunctionWithVLEvent(VLScriptTargetID target, int function,
                                              VLEvent* event, const char* className) {
  lua_getglobal(m_state, "dispatchVLLuaFunctionVlEvent");
  pushIds(m_state, target, function);
  luaPushVLEvent(m_state, event, className);
  int result = 0;
  // The 3 counts the two ids and the event, which is one value even when null. callWithTraceback
  // finds the function from it: on a stack that was empty, the top is 4 and the function lies at 4
  // - 3 = 1, where the message handler is then inserted.
  callWithTraceback(*this, 3, "executeVLFunctionWithVLEvent", luacallsite::kVLEventFailed, [&](lua_State* L) {
    if (lua_isnumber(L, -1)) {
      result = hostkit::clampedFromDouble<int>(lua_tonumber(L, -1));
    } else {
      log_lua_error_message("executeVLFunctionWithVLEvent", luacallsite::kVLEventNotNumber,
                            luaValueToText(L, -1).c_str());
    }
  });
  return result;
}

// Works like the VLEvent form but passes a plain integer, and a result that is not a number
// becomes 0 without a report; only a failed call is logged.
int CCLuaEngine::executeVLFunctionWithLuaEvent(VLScriptTargetID target, int function,
                                               int luaEvent) {
  lua_getglobal(m_state, "dispatchVLLuaFunctionLuaEvent");
  pushIds(m_state, target, function);
  lua_pushinteger(m_state, luaEvent);
  int result = 0;
  callWithTraceback(*this, 3, "executeVLFunctionWithLuaEvent", luacallsite::kLuaEventFailed, [&result](lua_State* L) {
    if (lua_isnumber(L, -1)) result = hostkit::clampedFromDouble<int>(lua_tonumber(L, -1));
  });
  return result;
}

// Writes text only when it returns true, so the caller's string keeps its old content after a
// failed call or an unusable result. An unusable result is not reported.
bool CCLuaEngine::executeVLNumToStrFunction(VLScriptTargetID target, int function, float number,
                                            std::string& text) {
  lua_getglobal(m_state, "vlNumToStrConvertFunc");
  pushIds(m_state, target, function);
  lua_pushnumber(m_state, number);
  // No message handler is given, so the report holds the error value's text alone, without the
  // stack levels that callWithTraceback adds.
  if (lua_pcall(m_state, 3, 1, 0) != 0) {
    log_lua_error_message("executeVLNumToStrFunction", luacallsite::kNumToStrFailed,
                          luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return false;
  }
  // lua_isstring is true for numbers as well, so a script that returns 12 instead of a string is
  // accepted and gives "12".
  const bool isText = lua_isstring(m_state, -1);
  if (isText) text = luaValueToText(m_state, -1);
  lua_pop(m_state, 1);
  return isText;
}

// Has three outcomes: a string or number fills path and gives true, nil is the quiet answer for a
// key without a path, and any other type is reported and gives false. path is untouched unless
// true is returned.
bool CCLuaEngine::executeGetRealFullPathByKeyName(const char* key, std::string& path) {
  lua_getglobal(m_state, "vlGetRealFullPathByKeyName");
  lua_pushstring(m_state, key);
  if (lua_pcall(m_state, 1, 1, 0) != 0) {
    log_lua_error_message("executeGetRealFullPathByKeyName", luacallsite::kRealFullPathFailed,
                          luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
    return false;
  }
  bool found = false;
  if (lua_isstring(m_state, -1)) {
    path = luaValueToText(m_state, -1);
    found = true;
  } else if (!lua_isnil(m_state, -1)) {
    log_lua_error_message("executeGetRealFullPathByKeyName", luacallsite::kRealFullPathNotText,
                          luaValueToText(m_state, -1).c_str());
  }
  // Both branches above read the result at -1, so it is popped only here, once for all outcomes.
  lua_pop(m_state, 1);
  return found;
}

// Adds nothing to the two ids, so the script function receives two arguments and its extra count
// is 0.
bool CCLuaEngine::executeVLLuaActionFunc(VLScriptTargetID target, int function) {
  return callCommonFunc(*this, "executeVLLuaActionFunc", luacallsite::kActionFailed, luacallsite::kActionNotNumber,
                        target, function, [](lua_State*) { return 0; });
}

bool CCLuaEngine::executeVLLuaActionFuncWithString(VLScriptTargetID target, int function,
                                                   const char* text) {
  return callCommonFunc(*this, "executeVLLuaActionFuncWithString", luacallsite::kActionWithStringFailed,
                        luacallsite::kActionWithStringNotNumber, target, function,
                        [text](lua_State* L) {
                          // Lua makes its own copy of the text, and a null pointer is pushed as
                          // nil, so the count of 1 holds in either case.
                          lua_pushstring(L, text);
                          return 1;
                        });
}

bool CCLuaEngine::executeVLMovieclipCallback(VLScriptTargetID target, int function,
                                             vortlane::VLMovieClip* clip) {
  return callCommonFunc(*this, "executeVLMovieclipCallback", luacallsite::kMovieclipFailed,
                        luacallsite::kMovieclipNotNumber, target, function, [clip](lua_State* L) {
                          // A null clip arrives in the script as nil and still counts as one
                          // argument.
                          luaPushVLMovieClip(L, clip);
                          return 1;
                        });
}

bool CCLuaEngine::executeVLAccelerationCallback(VLScriptTargetID target, int function,
                                                vortlane::VLAcceleration* sample) {
  return callCommonFunc(*this, "executeVLAccelerationCallback", luacallsite::kAccelerationFailed,
                        luacallsite::kAccelerationNotNumber, target, function,
                        [sample](lua_State* L) {
                          luaPushVLAcceleration(L, sample);
                          return 1;
                        });
}

bool CCLuaEngine::executeCCNodeCallback(VLScriptTargetID target, int function, CCNode* node,
                                        double value) {
  return callCommonFunc(*this, "executeCCNodeCallback", luacallsite::kNodeCallbackFailed,
                        luacallsite::kNodeCallbackNotNumber, target, function, [node, value](lua_State* L) {
                          // The script sees target, function, node, value in this order, four
                          // arguments in all.
                          luaPushCCNode(L, node);
                          lua_pushnumber(L, value);
                          return 2;
                        });
}

bool CCLuaEngine::executeVLScrollerElementCallback(VLScriptTargetID target, int function,
                                                   int index,
                                                   vortlane::VLScrollerWithDelayInit* scroller) {
  return callCommonFunc(*this, "executeVLScrollerElementCallback", luacallsite::kScrollerElementFailed,
                        luacallsite::kScrollerElementNotNumber, target, function,
                        [index, scroller](lua_State* L) {
                          // Here the plain number comes before the object, the reverse of the node
                          // callback. The index is passed as given, with no shift to Lua's
                          // counting from 1.
                          lua_pushinteger(L, index);
                          luaPushVLScroller(L, scroller);
                          return 2;
                        });
}

}  // namespace crane2d
