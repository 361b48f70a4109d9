/*
 * Ties the registration of a script function to a counted object: when the last reference goes,
 * the destructor unregisters the target id, then the function id.
 */
#include "framework/base/luasupport/VLLuaFunctionDelegate.h"

#include "framework/base/luasupport/VLScriptEngine.h"

namespace vortlane {

VLLuaFunctionDelegate* VLLuaFunctionDelegate::create(crane2d::VLScriptTargetID targetID,
                                                     int functionID) {
  auto* handle = new VLLuaFunctionDelegate(targetID, functionID);
  handle->autorelease();
  return handle;
}

VLLuaFunctionDelegate::~VLLuaFunctionDelegate() {
  // With a function id of 0 or below nothing is unregistered, the target id included.
  if (m_functionID > 0) {
    if (crane2d::CCScriptEngineProtocol* engine = scriptEngine()) {
      engine->unRegisterVLFunctionTarget(m_targetID);
      engine->unRegisterVLFunction(m_functionID);
    }
  }
  m_targetID = kReleasedID;
  m_functionID = kReleasedID;
}

}  // namespace vortlane
