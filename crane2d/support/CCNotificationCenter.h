#ifndef CRANE2D_SUPPORT_CCNOTIFICATIONCENTER_H
#define CRANE2D_SUPPORT_CCNOTIFICATIONCENTER_H

#include <string>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCArray;

typedef void (CCObject::*SEL_CallFuncO)(CCObject*);

// One registration: a name, a target (not retained) and its method.
class CCNotificationObserver : public CCObject {
 public:
  CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name);

  void performSelector(CCObject* object);
  CCObject* getTarget() const { return m_target; }
  SEL_CallFuncO getSelector() const { return m_selector; }
  const std::string& getName() const { return m_name; }

 private:
  CCObject* m_target;
  SEL_CallFuncO m_selector;
  std::string m_name;
};

// The engine's named notifications: a post calls every observer of that
// name, in registration order.
class CCNotificationCenter : public CCObject {
 public:
  static CCNotificationCenter* sharedNotifCenter();
  static void purgeNotifCenter();
  // The singleton, or null while none is made (never makes one).
  static CCNotificationCenter* existingNotifCenter();

  ~CCNotificationCenter() override;

  // Registers target's selector for the name; a target already registered
  // for the name is not added twice. Null target, selector or name: ignored.
  void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name);
  void removeObserver(CCObject* target, const char* name);

  void postNotification(const char* name);
  void postNotification(const char* name, CCObject* object);

 private:
  CCNotificationCenter();
  bool observerExisted(CCObject* target, const char* name) const;

  CCArray* m_observers;
};

}  // namespace crane2d

#endif
