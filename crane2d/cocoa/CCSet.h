/*
 * Declares a set of object pointers in which identity is the address, so equal but distinct
 * objects are separate members.
 */
#ifndef CRANE2D_COCOA_CCSET_H
#define CRANE2D_COCOA_CCSET_H

#include <set>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// Address-ordered set of retained objects (touch sets).
class CCSet : public CCObject {
 public:
  using CCSetIterator = std::set<CCObject*>::iterator;

  CCSet() = default;
  // The copy shares the members, each retained once more, but starts with its own id and a count
  // of 1.
  CCSet(const CCSet& other);
  CCSet& operator=(const CCSet&) = delete;
  ~CCSet() override;

  CCSet* copy();
  CCSet* mutableCopy();
  unsigned int count() const { return static_cast<unsigned int>(m_set.size()); }
  bool containsObject(CCObject* object) const { return m_set.count(object) > 0; }
  void addObject(CCObject* object);
  void removeObject(CCObject* object);
  CCSetIterator begin() { return m_set.begin(); }
  CCSetIterator end() { return m_set.end(); }

 private:
  std::set<CCObject*> m_set;
};

}  // namespace crane2d

#endif
