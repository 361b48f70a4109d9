/*
 * Stands in for a script engine: selected requests are appended to one list in arrival order, and
 * the rest return a fixed answer. No script is run, so results are constants and a test examines
 * the list instead. ScopedScriptEngine puts such an engine into the shared manager and takes it
 * out again, which makes the engine visible to native code only within that scope. A hook on
 * scheduled calls lets a test act while native code is still inside the call.
 */
#ifndef TESTS_SUPPORT_CRANE2D_RECORDINGSCRIPTENGINE_H
#define TESTS_SUPPORT_CRANE2D_RECORDINGSCRIPTENGINE_H

#include <string>
#include <vector>

#include "crane2d/script_support/CCScriptSupport.h"

namespace testsupport {

// A script engine that records what the engine asks of it, for tests of the
// native side of the script interface.
class RecordingScriptEngine : public crane2d::CCScriptEngineProtocol {
 public:
  // One record shape serves all the recorded methods: a holds the handler, target or other id, b a
  // second integer if there is one, and the remaining fields keep their defaults when unused.
  struct Call {
    std::string name;
    long long a = 0;
    long long b = 0;
    double value = 0;
    std::string text;
  };

  std::vector<Call> calls;

  int count(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise; a method that is not recorded therefore
    // counts 0 even if it was called.
    for (const Call& call : calls) n += call.name == name;
    return n;
  }

  // There is no Lua state behind this engine, so code under test must not depend on one.
  lua_State* getLuaState() override { return nullptr; }
  int removeCCObjectByID(int luaID) override { return record("removeCCObjectByID", luaID); }
  void removeLuaHandler(int handler) override { record("removeLuaHandler", handler); }
  void addSearchPath(const char*) override {}
  int executeString(const char*) override { return 0; }
  int executeScriptFile(const char*) override { return 0; }
  int executeGlobalFunction(const char*) override { return 0; }
  int executeGlobalFunctionWithString(const char*, const char*) override { return 0; }
  // Only the handler is kept; the second argument is dropped, unlike in
  // executeFunctionWithIntegerData, where the data goes into b.
  int executeFunctionByHandler(int handler, int) override { return record("executeFunctionByHandler", handler); }
  int executeFunctionWithIntegerData(int handler, int data) override {
    return record("executeFunctionWithIntegerData", handler, data);
  }
  int executeFunctionWithFloatData(int, float) override { return 0; }
  int executeFunctionWithBooleanData(int, bool) override { return 0; }
  int executeFunctionWithCCObject(int, crane2d::CCObject*, const char*) override { return 0; }
  int pushIntegerToLuaStack(int) override { return 0; }
  int pushFloatToLuaStack(float) override { return 0; }
  int pushBooleanToLuaStack(int) override { return 0; }
  int pushStringToLuaStack(const char*) override { return 0; }
  int pushCCObjectToLuaStack(crane2d::CCObject*, const char*) override { return 0; }
  int pushCCLuaValueToLuaStack(const crane2d::CCLuaValue&) override { return 0; }
  int pushCCLuaTableDictToLuaStack(const crane2d::CCLuaValueDict&) override { return 0; }
  int pushCCLuaTableArrayToLuaStack(const crane2d::CCLuaValueArray&) override { return 0; }
  void cleanLuaStack() override {}
  // The event type goes into b. The touch is not recorded, so no record points to an object that
  // may be gone when the test looks.
  int executeTouchEvent(int handler, int type, crane2d::CCTouch*) override {
    return record("executeTouchEvent", handler, type);
  }
  int executeTouchesEvent(int handler, int type, crane2d::CCSet*) override {
    return record("executeTouchesEvent", handler, type);
  }
  // The call is recorded before the hook runs, so the hook finds it already in the list and
  // anything it triggers comes after it. The hook is a plain function pointer and cannot be a
  // capturing lambda.
  int executeSchedule(int handler, double dt) override {
    Call call{"executeSchedule", handler, 0, dt, ""};
    calls.push_back(call);
    if (onSchedule) onSchedule(handler, dt);
    return 0;
  }
  // className is copied into text and must not be null, as a std::string is built from it.
  int executeVLFunctionWithVLEvent(crane2d::VLScriptTargetID target, int function, VLEvent*,
                                   const char* className) override {
    calls.push_back({"executeVLFunctionWithVLEvent", target, function, 0, className});
    return 0;
  }
  // Both integer fields are taken by target and function, so the event number goes into value; a
  // double holds a 32-bit int exactly.
  int executeVLFunctionWithLuaEvent(crane2d::VLScriptTargetID target, int function,
                                    int luaEvent) override {
    calls.push_back({"executeVLFunctionWithLuaEvent", target, function, static_cast<double>(luaEvent), ""});
    return 0;
  }
  int unRegisterVLFunction(int function) override { return record("unRegisterVLFunction", function); }
  int unRegisterVLFunctionTarget(crane2d::VLScriptTargetID target) override {
    return record("unRegisterVLFunctionTarget", target);
  }
  int unRegisterLuaEvent(int luaEvent) override { return record("unRegisterLuaEvent", luaEvent); }
  bool executeVLNumToStrFunction(crane2d::VLScriptTargetID, int, float, std::string&) override { return false; }
  bool executeGetRealFullPathByKeyName(const char*, std::string&) override { return false; }
  // The zero from record is discarded; the answer to the caller is false.
  bool executeVLLuaActionFunc(crane2d::VLScriptTargetID target, int function) override {
    record("executeVLLuaActionFunc", target, function);
    return false;
  }
  bool executeVLLuaActionFuncWithString(crane2d::VLScriptTargetID, int, const char*) override { return false; }
  bool executeVLMovieclipCallback(crane2d::VLScriptTargetID, int, vortlane::VLMovieClip*) override { return false; }
  bool executeVLAccelerationCallback(crane2d::VLScriptTargetID target, int function,
                                     vortlane::VLAcceleration*) override {
    record("executeVLAccelerationCallback", target, function);
    return false;
  }
  // Recorded directly instead of through record, which has no parameter for value.
  bool executeCCNodeCallback(crane2d::VLScriptTargetID target, int function, crane2d::CCNode*,
                             double value) override {
    calls.push_back({"executeCCNodeCallback", target, function, value, ""});
    return false;
  }
  bool executeVLScrollerElementCallback(crane2d::VLScriptTargetID, int, int,
                                        vortlane::VLScrollerWithDelayInit*) override {
    return false;
  }
  // Answers true, where the other bool methods answer false.
  bool executeLuaFuncsApplicationEnterBackground() override { return true; }
  void addLuaLoader(int (*)(lua_State*)) override {}

  // Called from executeSchedule, for tests that act from inside a script call.
  void (*onSchedule)(int handler, double dt) = nullptr;

 private:
  // Returns 0 so that an int override can record and answer in one statement.
  int record(const char* name, long long a, long long b = 0) {
    calls.push_back({name, a, b, 0, ""});
    return 0;
  }
};

// Installs a recording engine for the life of the scope.
class ScopedScriptEngine {
 public:
  // The release gives up the reference held since construction, leaving the manager as owner, so
  // the engine lives as long as the manager keeps it.
  ScopedScriptEngine() : engine(new RecordingScriptEngine()) {
    crane2d::CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    engine->release();
  }
  ~ScopedScriptEngine() { crane2d::CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr); }

  // Borrowed, not owned: read the calls before the scope ends.
  RecordingScriptEngine* engine;
};

}  // namespace testsupport

#endif
