/*
 * Runs the life cycle of counted objects: created with count 1, they are destroyed at zero during
 * a pool drain and otherwise parked in the current pool. The destructor undoes outside
 * registrations: dispatcher, pool entry and script id.
 */
#include "crane2d/cocoa/CCObject.h"

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/script_support/CCScriptSupport.h"

namespace crane2d {

std::map<unsigned int, CCObject*>& CCObject::eventDispatcherMap = *new std::map<unsigned int, CCObject*>();
unsigned int CCObject::uObjectCount = 0;

// copy() returns null for a class that doesn't override copyWithZone.
CCObject* CCCopying::copyWithZone(CCZone*) { return nullptr; }

CCObject::CCObject()
    : m_uID(++uObjectCount), m_nLuaID(0), m_uReference(1), m_bManaged(false),
      m_bHasEventDispatcher(false) {}

CCObject::~CCObject() {
  if (m_bHasEventDispatcher) {
    m_bHasEventDispatcher = false;
    auto found = eventDispatcherMap.find(m_uID);
    if (found != eventDispatcherMap.end()) {
      CCObject* dispatcher = found->second;
      // Erased before the release, so code run by that release no longer finds the entry.
      eventDispatcherMap.erase(found);
      if (dispatcher) dispatcher->release();
    }
  }
  if (m_bManaged) CCPoolManager::getInstance()->removeObject(this);
  if (m_nLuaID != 0) {
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->removeCCObjectByID(m_nLuaID);
    }
  }
}

bool CCObject::isEqual(const CCObject* other) { return this == other; }

void CCObject::update(double) {}

CCObject* CCObject::retain() {
  ++m_uReference;
  return this;
}

void CCObject::release() {
  if (--m_uReference > 0) return;
  if (CCAutoreleasePool::isPoolClearing) {
    delete this;
    return;
  }
  // Parked: alive with count 1 until the pool that holds it drains.
  m_uReference = 1;
  if (m_bManaged) return;
  CCPoolManager::getInstance()->addObject(this);
  m_bManaged = true;
}

CCObject* CCObject::autorelease() {
  // The pool retains and then releases the object, so its count is unchanged and the caller's
  // reference now belongs to the pool.
  CCPoolManager::getInstance()->addObject(this);
  m_bManaged = true;
  return this;
}

CCObject* CCObject::copy() { return copyWithZone(nullptr); }

}  // namespace crane2d
