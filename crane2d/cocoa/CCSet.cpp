/*
 * Keeps one reference per member, taken when the object first enters and given back on removal or
 * destruction.
 */
#include "crane2d/cocoa/CCSet.h"

namespace crane2d {

CCSet::CCSet(const CCSet& other) : CCObject(), m_set(other.m_set) {
  for (CCObject* member : m_set) member->retain();
}

CCSet::~CCSet() {
  for (CCObject* member : m_set) member->release();
}

CCSet* CCSet::copy() { return new CCSet(*this); }

CCSet* CCSet::mutableCopy() { return new CCSet(*this); }

void CCSet::addObject(CCObject* object) {
  // Adding a member again changes nothing, so one removal is enough.
  if (object && m_set.insert(object).second) object->retain();
}

void CCSet::removeObject(CCObject* object) {
  if (m_set.erase(object) > 0) object->release();
}

}  // namespace crane2d
