/*
 * Declares two script-driven actions that differ in when they call: the instant one from
 * startWithTarget, the interval one from startWithTarget and then from each update. Either must be
 * given a handle by its init before it runs, since a missing handle turns the call into a no-op.
 */
#ifndef FRAMEWORK_ACTION_VLLUAACTIONS_H
#define FRAMEWORK_ACTION_VLLUAACTIONS_H

#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionInterval.h"
#include "framework/base/luasupport/VLLuaFunctionDelegate.h"

namespace vortlane {

// An instant action that calls a script function when it runs.
class VLCalLuaFunc : public crane2d::CCActionInstant {
 public:
  static VLCalLuaFunc* actionWithLuaFunc(crane2d::VLScriptTargetID targetID, int functionID);
  ~VLCalLuaFunc() override;

  // False for a null handle, which leaves the current one in place.
  bool initWithLuaFuncDelegate(VLLuaFunctionDelegate* handle);
  VLLuaFunctionDelegate* getLuaFuncDelegate() const { return m_pHandle; }

  crane2d::CCObject* copyWithZone(crane2d::CCZone* zone) override;
  void startWithTarget(crane2d::CCNode* target) override;
  virtual void execute();

 private:
  // Held by this action and shared with its copies; let go in the destructor.
  VLLuaFunctionDelegate* m_pHandle = nullptr;
};

// An interval action that calls a script function with (node, progress): 0 at
// its start, then on every step.
class VLLuaIntervalAction : public crane2d::CCActionInterval {
 public:
  static VLLuaIntervalAction* actionWithDuration(crane2d::ccTime duration,
                                                 crane2d::VLScriptTargetID targetID,
                                                 int functionID);
  ~VLLuaIntervalAction() override;

  // Wraps the ids in a new handle, so pass a given pair once; copies reuse the handle instead.
  bool initWithDuration(crane2d::ccTime duration, crane2d::VLScriptTargetID targetID,
                        int functionID);
  bool initWithLuaFuncDelegate(VLLuaFunctionDelegate* handle);
  VLLuaFunctionDelegate* getLuaFuncDelegate() const { return m_pHandle; }

  crane2d::CCObject* copyWithZone(crane2d::CCZone* zone) override;
  void startWithTarget(crane2d::CCNode* target) override;
  void update(crane2d::ccTime progress) override;

 private:
  void call(crane2d::CCNode* node, crane2d::ccTime progress);

  VLLuaFunctionDelegate* m_pHandle = nullptr;
};

}  // namespace vortlane

#endif
