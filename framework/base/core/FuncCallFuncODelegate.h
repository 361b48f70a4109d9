#ifndef FRAMEWORK_BASE_CORE_FUNCCALLFUNCODELEGATE_H
#define FRAMEWORK_BASE_CORE_FUNCCALLFUNCODELEGATE_H

#include "crane2d/cocoa/CCObject.h"
#include "crane2d/support/CCNotificationCenter.h"

namespace vortlane {

// A native callback: an object (held) and one of its member functions that
// takes one engine object.
class FuncCallFuncODelegate : public crane2d::CCObject {
 public:
  FuncCallFuncODelegate(crane2d::CCObject* target, crane2d::SEL_CallFuncO selector);
  ~FuncCallFuncODelegate() override;

  void doCallback(crane2d::CCObject* object);

 private:
  crane2d::CCObject* m_pTarget;
  crane2d::SEL_CallFuncO m_selector;
};

}  // namespace vortlane

#endif
