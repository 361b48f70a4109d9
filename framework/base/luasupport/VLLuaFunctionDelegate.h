#ifndef FRAMEWORK_BASE_LUASUPPORT_VLLUAFUNCTIONDELEGATE_H
#define FRAMEWORK_BASE_LUASUPPORT_VLLUAFUNCTIONDELEGATE_H

#include "crane2d/cocoa/CCObject.h"
#include "crane2d/script_support/CCScriptSupport.h"

namespace vortlane {

// A script function held as the (target id, function id) pair the scripts
// handed out. Gives both ids back once, when destroyed; then holds -1000.
class VLLuaFunctionDelegate : public crane2d::CCObject {
 public:
  static constexpr int kReleasedID = -1000;

  static VLLuaFunctionDelegate* create(crane2d::VLScriptTargetID targetID, int functionID);

  VLLuaFunctionDelegate(crane2d::VLScriptTargetID targetID, int functionID)
      : m_targetID(targetID), m_functionID(functionID) {}
  ~VLLuaFunctionDelegate() override;

  crane2d::VLScriptTargetID getTargetID() const { return m_targetID; }
  int getFunctionID() const { return m_functionID; }

 private:
  crane2d::VLScriptTargetID m_targetID;
  int m_functionID;
};

}  // namespace vortlane

#endif
