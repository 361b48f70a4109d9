/*
 * Calls a stored member function on a target that is retained from construction to destruction, so
 * the target cannot go first. A null target or selector makes doCallback do nothing.
 */
#include "framework/base/core/FuncCallFuncODelegate.h"

namespace vortlane {

FuncCallFuncODelegate::FuncCallFuncODelegate(crane2d::CCObject* target,
                                             crane2d::SEL_CallFuncO selector)
    : m_pTarget(target), m_selector(selector) {
  if (m_pTarget) m_pTarget->retain();
}

FuncCallFuncODelegate::~FuncCallFuncODelegate() {
  if (m_pTarget) m_pTarget->release();
}

void FuncCallFuncODelegate::doCallback(crane2d::CCObject* object) {
  if (m_pTarget && m_selector) (m_pTarget->*m_selector)(object);
}

}  // namespace vortlane
