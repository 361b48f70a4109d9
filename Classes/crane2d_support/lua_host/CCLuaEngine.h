/*
 * Declares the script engine that native code uses to run Lua and exchange values with it. Native
 * callers work through the overridden protocol methods: they push values, call a handler by its id
 * and later release that id. The methods share one Lua state and its stack, so what one call
 * leaves there is visible to the next. The constructor is private, so instances come from the
 * static factory, which initializes them before handing them out.
 */
#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_CCLUAENGINE_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_CCLUAENGINE_H

#include <string>

#include "crane2d/script_support/CCScriptSupport.h"

namespace crane2d {

// The Lua host: one Lua 5.1 state running every script of the game. Each
// operation leaves the stack as it found it, except chunk and file runs,
// whose returned values stay. Script errors go to log_lua_error_message.
class CCLuaEngine : public CCScriptEngineProtocol {
 public:
  static CCLuaEngine* engine();
  ~CCLuaEngine() override;

  // Run by engine(). It replaces m_state without closing an earlier state, so it belongs to
  // creation and is not a way to restart.
  bool init();

  lua_State* getLuaState() override;
  int removeCCObjectByID(int luaID) override;
  void removeLuaHandler(int handler) override;
  void addSearchPath(const char* path) override;
  // Returns a status, 0 for success and 1 for failure, as does executeScriptFile; the global and
  // handler calls return the script's own result instead.
  int executeString(const char* code) override;
  int executeScriptFile(const char* filename) override;
  int executeGlobalFunction(const char* functionName) override;
  int executeGlobalFunctionWithString(const char* functionName, const char* argument) override;
  // The numArgs topmost stack values become the arguments in the order they were pushed, so push
  // them right before this call.
  int executeFunctionByHandler(int handler, int numArgs) override;
  int executeFunctionWithIntegerData(int handler, int data) override;
  int executeFunctionWithFloatData(int handler, float data) override;
  int executeFunctionWithBooleanData(int handler, bool data) override;
  int executeFunctionWithCCObject(int handler, CCObject* object, const char* typeName) override;
  // The push methods return the stack height after the push, not a success flag.
  int pushIntegerToLuaStack(int data) override;
  int pushFloatToLuaStack(float data) override;
  int pushBooleanToLuaStack(int data) override;
  int pushStringToLuaStack(const char* data) override;
  int pushCCObjectToLuaStack(CCObject* object, const char* typeName) override;
  // A value of unhandled type pushes nothing and returns the old height, so compare heights before
  // relying on a new top.
  int pushCCLuaValueToLuaStack(const CCLuaValue& value) override;
  int pushCCLuaTableDictToLuaStack(const CCLuaValueDict& dict) override;
  int pushCCLuaTableArrayToLuaStack(const CCLuaValueArray& array) override;
  // Also discards values that chunk and file runs left behind, and arguments pushed for a call not
  // yet made.
  void cleanLuaStack() override;
  int executeTouchEvent(int handler, int eventType, CCTouch* touch) override;
  int executeTouchesEvent(int handler, int eventType, CCSet* touches) override;
  int executeSchedule(int handler, double dt) override;
  int executeVLFunctionWithVLEvent(VLScriptTargetID target, int function, VLEvent* event,
                                   const char* className) override;
  int executeVLFunctionWithLuaEvent(VLScriptTargetID target, int function, int luaEvent) override;
  // The three unregister methods run protected and return 0 when the release raises.
  int unRegisterVLFunction(int function) override;
  int unRegisterVLFunctionTarget(VLScriptTargetID target) override;
  int unRegisterLuaEvent(int luaEvent) override;
  bool executeVLNumToStrFunction(VLScriptTargetID target, int function, float number,
                                 std::string& text) override;
  bool executeGetRealFullPathByKeyName(const char* key, std::string& path) override;
  bool executeVLLuaActionFunc(VLScriptTargetID target, int function) override;
  bool executeVLLuaActionFuncWithString(VLScriptTargetID target, int function,
                                        const char* text) override;
  bool executeVLMovieclipCallback(VLScriptTargetID target, int function,
                                  vortlane::VLMovieClip* clip) override;
  bool executeVLAccelerationCallback(VLScriptTargetID target, int function,
                                     vortlane::VLAcceleration* sample) override;
  bool executeCCNodeCallback(VLScriptTargetID target, int function, CCNode* node,
                             double value) override;
  bool executeVLScrollerElementCallback(VLScriptTargetID target, int function, int index,
                                        vortlane::VLScrollerWithDelayInit* scroller) override;
  bool executeLuaFuncsApplicationEnterBackground() override;
  // The loader is placed second in package.loaders; a null one is ignored.
  void addLuaLoader(int (*loader)(lua_State*)) override;

  // The script-error report: an alert, the scripts' VLLogLuaError or a form
  // POST to the error-collection server, as the application settings say.
  void log_lua_error_message(const char* operation, int line, const char* message);

 private:
  CCLuaEngine() = default;

  // Owned by the engine: null until init has run, closed by the destructor. getLuaState lends it
  // out, so callers must not close it.
  lua_State* m_state = nullptr;
};

}  // namespace crane2d

#endif
