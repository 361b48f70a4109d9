/*
 * Hands a JSON text to the script engine, fetched anew on each call, and returns the script's
 * integer.
 */
#include "sdk_bridge/ScriptCallback.h"

#include "crane2d/script_support/CCScriptSupport.h"

int callPlatformToolCallback(const std::string& json) {
  crane2d::CCScriptEngineProtocol* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
  if (!engine) return 0;
  return engine->executeGlobalFunctionWithString("PlatformToolCallback", json.c_str());
}
