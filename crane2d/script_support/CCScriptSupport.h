/*
 * Declares the boundary between the engine and its scripting host. Native code reaches scripts
 * through an abstract, reference-counted engine kept by a single manager, naming script functions
 * by integer handles. Structured arguments cross as tagged values that can nest. Two entry classes
 * bind a handle to a scheduled timer or to touch settings, and give the handle back to the engine
 * when they are destroyed.
 */
#ifndef CRANE2D_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H
#define CRANE2D_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "crane2d/cocoa/CCObject.h"

// Forward declarations are enough because these types appear here only as pointers, so including
// this header does not pull in the Lua headers.
struct lua_State;
class VLEvent;

namespace vortlane {
class VLMovieClip;
class VLAcceleration;
class VLScrollerWithDelayInit;
}  // namespace vortlane

namespace crane2d {

class CCNode;
class CCSet;
class CCTimer;
class CCTouch;

// Script function target ids; 1000 names no target.
typedef intptr_t VLScriptTargetID;

// Declared ahead so that the containers can name it while it holds those containers itself; this
// recursion is what allows nested tables.
class CCLuaValue;
// Ordered by key, so iteration follows the sorted names and not the order of insertion. A key can
// occur once.
typedef std::map<std::string, CCLuaValue> CCLuaValueDict;
typedef std::list<CCLuaValue> CCLuaValueArray;

enum CCLuaValueType {
  CCLuaValueTypeInt = 0,
  CCLuaValueTypeFloat = 1,
  CCLuaValueTypeBoolean = 2,
  CCLuaValueTypeString = 3,
  CCLuaValueTypeDict = 4,
  CCLuaValueTypeArray = 5,
};

// A tagged value for pushing tables and plain values onto the script stack.
class CCLuaValue {
 public:
  // Each name is overloaded: the static form with an argument makes a value, and the const form
  // without one reads it.
  static CCLuaValue intValue(int value);
  static CCLuaValue floatValue(float value);
  static CCLuaValue booleanValue(bool value);
  static CCLuaValue stringValue(const std::string& value);
  static CCLuaValue dictValue(const CCLuaValueDict& value);
  static CCLuaValue arrayValue(const CCLuaValueArray& value);

  // Check this before reading. The accessors neither test the tag nor convert: a value made with
  // intValue(5) gives 5 from intValue() but 0 from floatValue().
  CCLuaValueType getType() const { return m_type; }
  int intValue() const { return m_int; }
  float floatValue() const { return m_float; }
  bool booleanValue() const { return m_boolean; }
  // This and the two container accessors return references into the value, so they must not
  // outlive it.
  const std::string& stringValue() const { return m_string; }
  const CCLuaValueDict& dictValue() const { return m_dict; }
  const CCLuaValueArray& arrayValue() const { return m_array; }

 private:
  // A default-constructed value is therefore the integer 0; there is no tag for nil.
  CCLuaValueType m_type = CCLuaValueTypeInt;
  int m_int = 0;
  float m_float = 0;
  bool m_boolean = false;
  std::string m_string;
  // The fields are separate members, not a union, so even a plain integer carries an empty string,
  // map and list, and copying a value copies them all.
  CCLuaValueDict m_dict;
  CCLuaValueArray m_array;
};

// The one script engine the engine talks to; the Lua host implements it.
class CCScriptEngineProtocol : public CCObject {
 public:
  virtual lua_State* getLuaState() = 0;
  virtual int removeCCObjectByID(int luaID) = 0;
  // Called from the destructors of both handler entry classes, so it can run whenever a last
  // reference is released, including while an autorelease pool drains.
  virtual void removeLuaHandler(int handler) = 0;
  virtual void addSearchPath(const char* path) = 0;
  virtual int executeString(const char* code) = 0;
  virtual int executeScriptFile(const char* filename) = 0;
  virtual int executeGlobalFunction(const char* functionName) = 0;
  virtual int executeGlobalFunctionWithString(const char* functionName, const char* argument) = 0;
  virtual int executeFunctionByHandler(int handler, int numArgs) = 0;
  virtual int executeFunctionWithIntegerData(int handler, int data) = 0;
  virtual int executeFunctionWithFloatData(int handler, float data) = 0;
  virtual int executeFunctionWithBooleanData(int handler, bool data) = 0;
  virtual int executeFunctionWithCCObject(int handler, CCObject* object, const char* typeName) = 0;
  virtual int pushIntegerToLuaStack(int data) = 0;
  virtual int pushFloatToLuaStack(float data) = 0;
  virtual int pushBooleanToLuaStack(int data) = 0;
  virtual int pushStringToLuaStack(const char* data) = 0;
  virtual int pushCCObjectToLuaStack(CCObject* object, const char* typeName) = 0;
  // An implementation has to branch on getType() and handle dictionaries and arrays recursively,
  // as their elements are values of the same class.
  virtual int pushCCLuaValueToLuaStack(const CCLuaValue& value) = 0;
  virtual int pushCCLuaTableDictToLuaStack(const CCLuaValueDict& dict) = 0;
  virtual int pushCCLuaTableArrayToLuaStack(const CCLuaValueArray& array) = 0;
  virtual void cleanLuaStack() = 0;
  virtual int executeTouchEvent(int handler, int eventType, CCTouch* touch) = 0;
  virtual int executeTouchesEvent(int handler, int eventType, CCSet* touches) = 0;
  virtual int executeSchedule(int handler, double dt) = 0;
  virtual int executeVLFunctionWithVLEvent(VLScriptTargetID target, int function, VLEvent* event,
                                           const char* className) = 0;
  virtual int executeVLFunctionWithLuaEvent(VLScriptTargetID target, int function, int luaEvent) = 0;
  virtual int unRegisterVLFunction(int function) = 0;
  virtual int unRegisterVLFunctionTarget(VLScriptTargetID target) = 0;
  virtual int unRegisterLuaEvent(int luaEvent) = 0;
  // The text travels through the non-const reference, separately from the bool result, so the
  // caller supplies a string that outlives the call.
  virtual bool executeVLNumToStrFunction(VLScriptTargetID target, int function, float number,
                                         std::string& text) = 0;
  virtual bool executeGetRealFullPathByKeyName(const char* key, std::string& path) = 0;
  virtual bool executeVLLuaActionFunc(VLScriptTargetID target, int function) = 0;
  virtual bool executeVLLuaActionFuncWithString(VLScriptTargetID target, int function,
                                                const char* text) = 0;
  virtual bool executeVLMovieclipCallback(VLScriptTargetID target, int function,
                                          vortlane::VLMovieClip* clip) = 0;
  virtual bool executeVLAccelerationCallback(VLScriptTargetID target, int function,
                                             vortlane::VLAcceleration* sample) = 0;
  virtual bool executeCCNodeCallback(VLScriptTargetID target, int function, CCNode* node,
                                     double value) = 0;
  virtual bool executeVLScrollerElementCallback(VLScriptTargetID target, int function, int index,
                                                vortlane::VLScrollerWithDelayInit* scroller) = 0;
  virtual bool executeLuaFuncsApplicationEnterBackground() = 0;
  // A plain function pointer with the signature of a Lua C function, so a lambda can be passed
  // only if it captures nothing.
  virtual void addLuaLoader(int (*loader)(lua_State*)) = 0;
};

// Holds the installed script engine (retained); null until launch installs one.
class CCScriptEngineManager {
 public:
  static CCScriptEngineManager* sharedManager();

  // Returns a borrowed pointer without retaining it. It can be null, so callers test it first, as
  // the entry destructors do.
  CCScriptEngineProtocol* getScriptEngine() const { return m_pScriptEngine; }
  // Takes its own reference, so the caller still has to release the one it holds.
  void setScriptEngine(CCScriptEngineProtocol* engine);

 private:
  CCScriptEngineManager() = default;
  CCScriptEngineProtocol* m_pScriptEngine = nullptr;
};

// A function the scripts scheduled; ids count up from 1 across all schedulers.
class CCSchedulerScriptHandlerEntry : public CCObject {
 public:
  // The returned entry is autoreleased and has taken charge of the handler: when the entry dies,
  // the handler is removed from the engine.
  static CCSchedulerScriptHandlerEntry* entryWithHandler(int handler, double interval, bool paused);
  ~CCSchedulerScriptHandlerEntry() override;

  // Borrowed from the entry, which releases it on destruction; retain it to use it for longer.
  CCTimer* getTimer() const { return m_pTimer; }
  bool isPaused() const { return m_bPaused; }
  bool isMarkedForDeletion() const { return m_bMarkedForDeletion; }
  // Only sets a flag, which nothing in this class clears. The timer and handler stay alive until
  // the entry's last reference is released.
  void markedForDeletion() { m_bMarkedForDeletion = true; }
  int getHandler() const { return m_nHandler; }
  int getEntryID() const { return m_nEntryID; }

 private:
  // Private, so entries come from entryWithHandler, which also runs initWithHandler; without that
  // the timer would stay null.
  CCSchedulerScriptHandlerEntry();
  bool initWithHandler(int handler, double interval, bool paused);

  CCTimer* m_pTimer = nullptr;
  bool m_bPaused = false;
  bool m_bMarkedForDeletion = false;
  int m_nHandler = 0;
  // Has no default here because the constructor sets it from the shared counter; it does not
  // change afterwards.
  int m_nEntryID;
};

// A layer's script touch handler.
class CCTouchScriptHandlerEntry : public CCObject {
 public:
  // The settings are fixed at creation, as there are no setters. The entry is autoreleased, so
  // whoever stores it must retain it, and its destruction removes the handler.
  static CCTouchScriptHandlerEntry* entryWithHandler(int handler, bool isMultiTouches, int priority,
                                                     bool swallowsTouches);
  ~CCTouchScriptHandlerEntry() override;

  int getHandler() const { return m_nHandler; }
  bool getIsMultiTouches() const { return m_bIsMultiTouches; }
  int getPriority() const { return m_nPriority; }
  bool getSwallowsTouches() const { return m_bSwallowsTouches; }

 private:
  CCTouchScriptHandlerEntry() = default;

  int m_nHandler = 0;
  bool m_bIsMultiTouches = false;
  int m_nPriority = 0;
  bool m_bSwallowsTouches = false;
};

}  // namespace crane2d

#endif
