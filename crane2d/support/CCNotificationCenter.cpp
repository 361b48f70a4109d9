/*
 * Keeps a list of registrations and, on a post, calls the matching ones before returning. The list
 * is a reference-counted array owned by a single centre, which is made on first request and can be
 * purged and made again. Posting walks a copy of the list, so callbacks are free to change the
 * registrations. Targets are held as plain pointers: a target has to remove its observers before
 * it is destroyed.
 */
#include "crane2d/support/CCNotificationCenter.h"

#include "crane2d/cocoa/CCArray.h"

namespace crane2d {
namespace {

CCNotificationCenter* s_sharedNotifCenter = nullptr;

}  // namespace

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name)
    : m_target(target), m_selector(selector), m_name(name ? name : "") {}

void CCNotificationObserver::performSelector(CCObject* object) {
  if (m_target && m_selector) (m_target->*m_selector)(object);
}

CCNotificationCenter* CCNotificationCenter::sharedNotifCenter() {
  if (!s_sharedNotifCenter) s_sharedNotifCenter = new CCNotificationCenter;
  return s_sharedNotifCenter;
}

CCNotificationCenter* CCNotificationCenter::existingNotifCenter() { return s_sharedNotifCenter; }

void CCNotificationCenter::purgeNotifCenter() {
  // The registrations go with the centre once its last reference is released; the next
  // sharedNotifCenter starts with an empty one.
  if (s_sharedNotifCenter) s_sharedNotifCenter->release();
  s_sharedNotifCenter = nullptr;
}

CCNotificationCenter::CCNotificationCenter() : m_observers(new CCArray) { m_observers->initWithCapacity(3); }

CCNotificationCenter::~CCNotificationCenter() { m_observers->release(); }

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) const {
  for (unsigned int i = 0; i < m_observers->count(); ++i) {
    auto* observer = static_cast<CCNotificationObserver*>(m_observers->objectAtIndex(i));
    if (observer->getTarget() == target && observer->getName() == name) return true;
  }
  return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name) {
  // The selector plays no part in the duplicate check: registering the same target and name with
  // another method keeps the first one.
  if (!target || !selector || !name || observerExisted(target, name)) return;
  auto* observer = new CCNotificationObserver(target, selector, name);
  m_observers->addObject(observer);
  // Gives up the reference from new, leaving the array's reference to keep the observer alive
  // until it is removed.
  observer->release();
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
  if (!name) return;
  for (unsigned int i = 0; i < m_observers->count(); ++i) {
    auto* observer = static_cast<CCNotificationObserver*>(m_observers->objectAtIndex(i));
    if (observer->getTarget() == target && observer->getName() == name) {
      // Stopping here is enough, as addObserver lets in one registration per target and name. It
      // also avoids going on with an index that the removal has shifted.
      m_observers->removeObjectAtIndex(i);
      return;
    }
  }
}

void CCNotificationCenter::postNotification(const char* name) { postNotification(name, nullptr); }

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
  if (!name) return;
  // An observer may add or remove observers: post to a snapshot, kept alive.
  CCArray* snapshot = CCArray::arrayWithArray(m_observers);
  // An observer removed during the post is still called if its turn comes later, so its target
  // must live until the post ends. One added meanwhile waits for the next post.
  snapshot->retain();
  for (unsigned int i = 0; i < snapshot->count(); ++i) {
    auto* observer = static_cast<CCNotificationObserver*>(snapshot->objectAtIndex(i));
    if (observer->getName() == name && observer->getTarget()) observer->performSelector(object);
  }
  snapshot->release();
}

}  // namespace crane2d
