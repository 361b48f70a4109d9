/*
 * Runs script functions as engine actions, once for the instant action and on each progress step
 * for the interval one. The factories wrap a target id and a function id in a handle, init stores
 * it, and the start and update calls pass its ids to the script engine. Copies share the handle of
 * the action they come from.
 */
#include "framework/action/VLLuaActions.h"

#include "crane2d/actions/CCActionSupport.h"
#include "framework/base/luasupport/VLScriptEngine.h"

using crane2d::CCNode;
using crane2d::CCObject;
using crane2d::CCZone;
using crane2d::ccTime;
using crane2d::VLScriptTargetID;
using crane2d::actions::copyAction;
using crane2d::actions::hold;
using crane2d::actions::made;

namespace vortlane {

namespace {

// Replaces `slot`'s handle; a null handle is refused.
bool takeHandle(VLLuaFunctionDelegate*& slot, VLLuaFunctionDelegate* handle) {
  if (!handle) return false;
  hold(slot, handle);
  return true;
}

}  // namespace

VLCalLuaFunc* VLCalLuaFunc::actionWithLuaFunc(VLScriptTargetID targetID, int functionID) {
  // The handle is autoreleased, so it outlives the current pool only because the action's init
  // takes hold of it.
  VLLuaFunctionDelegate* handle = VLLuaFunctionDelegate::create(targetID, functionID);
  return made<VLCalLuaFunc>([handle](VLCalLuaFunc* a) { return a->initWithLuaFuncDelegate(handle); });
}

VLCalLuaFunc::~VLCalLuaFunc() { hold<VLLuaFunctionDelegate>(m_pHandle, nullptr); }

bool VLCalLuaFunc::initWithLuaFuncDelegate(VLLuaFunctionDelegate* handle) {
  return takeHandle(m_pHandle, handle);
}

CCObject* VLCalLuaFunc::copyWithZone(CCZone* zone) {
  // The copy takes the same handle: a second one built from these ids would unregister them again
  // in its destructor.
  return copyAction<VLCalLuaFunc, crane2d::CCActionInstant>(
      this, zone, [this](VLCalLuaFunc* copy) { copy->initWithLuaFuncDelegate(m_pHandle); });
}

void VLCalLuaFunc::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  execute();
}

void VLCalLuaFunc::execute() {
  crane2d::CCScriptEngineProtocol* engine = scriptEngine();
  if (m_pHandle && engine) {
    // The call carries only the two ids, so the function is not told which node the action runs
    // on.
    engine->executeVLLuaActionFunc(m_pHandle->getTargetID(), m_pHandle->getFunctionID());
  }
}

VLLuaIntervalAction* VLLuaIntervalAction::actionWithDuration(ccTime duration,
                                                             VLScriptTargetID targetID,
                                                             int functionID) {
  return made<VLLuaIntervalAction>(
      [&](VLLuaIntervalAction* a) { return a->initWithDuration(duration, targetID, functionID); });
}

VLLuaIntervalAction::~VLLuaIntervalAction() { hold<VLLuaFunctionDelegate>(m_pHandle, nullptr); }

bool VLLuaIntervalAction::initWithDuration(ccTime duration, VLScriptTargetID targetID,
                                           int functionID) {
  // The base goes first, so a refused duration returns before a handle exists for the ids.
  if (!CCActionInterval::initWithDuration(duration)) return false;
  return initWithLuaFuncDelegate(VLLuaFunctionDelegate::create(targetID, functionID));
}

bool VLLuaIntervalAction::initWithLuaFuncDelegate(VLLuaFunctionDelegate* handle) {
  return takeHandle(m_pHandle, handle);
}

CCObject* VLLuaIntervalAction::copyWithZone(CCZone* zone) {
  return copyAction<VLLuaIntervalAction, CCActionInterval>(
      this, zone, [this](VLLuaIntervalAction* copy) { copy->initWithLuaFuncDelegate(m_pHandle); });
}

void VLLuaIntervalAction::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  call(target, 0);
}

void VLLuaIntervalAction::update(ccTime progress) {
  // Progress goes to the script as it comes, with no clamping here, and nothing is sent while the
  // target is null.
  if (m_pTarget) call(m_pTarget, progress);
}

void VLLuaIntervalAction::call(CCNode* node, ccTime progress) {
  crane2d::CCScriptEngineProtocol* engine = scriptEngine();
  if (m_pHandle && engine) {
    engine->executeCCNodeCallback(m_pHandle->getTargetID(), m_pHandle->getFunctionID(), node,
                                  progress);
  }
}

}  // namespace vortlane
