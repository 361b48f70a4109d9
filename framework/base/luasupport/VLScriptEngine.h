#ifndef FRAMEWORK_BASE_LUASUPPORT_VLSCRIPTENGINE_H
#define FRAMEWORK_BASE_LUASUPPORT_VLSCRIPTENGINE_H

#include "crane2d/script_support/CCScriptSupport.h"

namespace vortlane {

// The installed script engine, or null: without one, script callbacks do nothing.
inline crane2d::CCScriptEngineProtocol* scriptEngine() {
  return crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
}

}  // namespace vortlane

#endif
