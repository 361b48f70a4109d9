/*
 * Makes tagged script values, holds the installed script engine and ties script handlers to
 * reference-counted entries. An entry takes a handler number when it is made, and its destructor
 * asks the engine installed at that moment to remove that handler. The lifetime of the entry
 * therefore decides how long the script function stays registered, and the engine should stay
 * installed until the entries are gone.
 */
#include "crane2d/script_support/CCScriptSupport.h"

#include "crane2d/CCScheduler.h"

namespace crane2d {

CCLuaValue CCLuaValue::intValue(int value) {
  // The factories start from a default value and set just the tag and its matching field, leaving
  // the other fields at their defaults.
  CCLuaValue result;
  result.m_type = CCLuaValueTypeInt;
  result.m_int = value;
  return result;
}

CCLuaValue CCLuaValue::floatValue(float value) {
  CCLuaValue result;
  result.m_type = CCLuaValueTypeFloat;
  result.m_float = value;
  return result;
}

CCLuaValue CCLuaValue::booleanValue(bool value) {
  CCLuaValue result;
  result.m_type = CCLuaValueTypeBoolean;
  result.m_boolean = value;
  return result;
}

CCLuaValue CCLuaValue::stringValue(const std::string& value) {
  CCLuaValue result;
  result.m_type = CCLuaValueTypeString;
  result.m_string = value;
  return result;
}

CCLuaValue CCLuaValue::dictValue(const CCLuaValueDict& value) {
  CCLuaValue result;
  result.m_type = CCLuaValueTypeDict;
  // The whole dictionary is copied, nested values included, so later changes to the caller's map
  // do not show here.
  result.m_dict = value;
  return result;
}

CCLuaValue CCLuaValue::arrayValue(const CCLuaValueArray& value) {
  CCLuaValue result;
  result.m_type = CCLuaValueTypeArray;
  result.m_array = value;
  return result;
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
  // Allocated once and not deleted, so entries destroyed late in shutdown can still ask it for the
  // engine.
  static CCScriptEngineManager* manager = new CCScriptEngineManager();
  return manager;
}

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* engine) {
  // Retain first: installing the same engine again must keep it alive.
  if (engine) engine->retain();
  // Passing null drops the current engine and leaves none installed.
  if (m_pScriptEngine) m_pScriptEngine->release();
  m_pScriptEngine = engine;
}

namespace {
int s_nextEntryID = 0;
}

// The counter is raised before it is read, so the first entry gets 1 and 0 is left unused. The
// counter has no lock, so entries need to be made on one thread.
CCSchedulerScriptHandlerEntry::CCSchedulerScriptHandlerEntry() : m_nEntryID(++s_nextEntryID) {}

CCSchedulerScriptHandlerEntry* CCSchedulerScriptHandlerEntry::entryWithHandler(int handler,
                                                                               double interval,
                                                                               bool paused) {
  auto* entry = new CCSchedulerScriptHandlerEntry();
  entry->initWithHandler(handler, interval, paused);
  // Hands the creating reference to the autorelease pool; a caller that keeps the entry has to
  // retain it.
  entry->autorelease();
  return entry;
}

bool CCSchedulerScriptHandlerEntry::initWithHandler(int handler, double interval, bool paused) {
  // The entry owns the reference made by new and gives it up in the destructor, so this should run
  // once per entry.
  m_pTimer = new CCTimer();
  m_pTimer->initWithScriptHandler(handler, interval);
  m_nHandler = handler;
  m_bPaused = paused;
  return true;
}

CCSchedulerScriptHandlerEntry::~CCSchedulerScriptHandlerEntry() {
  if (m_pTimer) m_pTimer->release();
  // With no engine installed there is nothing to tell, and the removal is skipped.
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->removeLuaHandler(m_nHandler);
  }
}

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::entryWithHandler(int handler,
                                                                       bool isMultiTouches,
                                                                       int priority,
                                                                       bool swallowsTouches) {
  auto* entry = new CCTouchScriptHandlerEntry();
  entry->m_nHandler = handler;
  entry->m_bIsMultiTouches = isMultiTouches;
  entry->m_nPriority = priority;
  entry->m_bSwallowsTouches = swallowsTouches;
  entry->autorelease();
  return entry;
}

CCTouchScriptHandlerEntry::~CCTouchScriptHandlerEntry() {
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->removeLuaHandler(m_nHandler);
  }
}

}  // namespace crane2d
