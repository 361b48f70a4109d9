/*
 * Wraps a std::vector of object pointers and keeps one reference for each non-null entry. Removers
 * take the entry out of the vector before releasing it, since a release may destroy the object and
 * call back into the array. A false release argument drops an entry without touching its count,
 * for callers that account for the reference themselves. Null can get in through
 * replaceObjectAtIndex, so code that retains or releases stored entries checks for it.
 */
#ifndef CRANE2D_COCOA_CCMUTABLEARRAY_H
#define CRANE2D_COCOA_CCMUTABLEARRAY_H

#include <vector>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCObject.h"
#include "crane2d/platform/CCCommon.h"

namespace crane2d {

// Ordered array over a growable vector; retains every non-null element it holds.
template <class T = CCObject*>
class CCMutableArray : public CCObject {
 public:
  using CCMutableArrayIterator = typename std::vector<T>::iterator;
  using CCMutableArrayRevIterator = typename std::vector<T>::reverse_iterator;

  explicit CCMutableArray(unsigned int capacity = 0) {
    if (capacity > kCCArrayLargestCapacity) {
      CCLog("CCMutableArray: capacity %u refused; the array starts empty", capacity);
    } else if (capacity != 0) {
      // Reserves memory only; count() stays 0.
      m_array.reserve(capacity);
    }
  }
  ~CCMutableArray() override { removeAllObjects(true); }

  unsigned int count() const { return static_cast<unsigned int>(m_array.size()); }

  T getObjectAtIndex(unsigned int index) const {
    return index < count() ? m_array[index] : nullptr;
  }
  T getLastObject() const { return m_array.empty() ? nullptr : m_array.back(); }

  bool containsObject(T object) const {
    if (!object) return false;
    for (T element : m_array) {
      if (element == object) return true;
    }
    return false;
  }

  void addObject(T object) {
    if (!object) return;
    object->retain();
    m_array.push_back(object);
  }

  void addObjectsFromArray(CCMutableArray<T>* other) {
    if (!other || other->count() == 0) return;
    m_array.reserve(count() + other->count());
    for (T element : other->m_array) {
      // Nulls are copied too, so the added entries keep the positions they have in other.
      if (element) element->retain();
      m_array.push_back(element);
    }
  }

  void insertObjectAtIndex(T object, unsigned int index) {
    if (!object) return;
    object->retain();
    // An index past the end appends instead of failing.
    if (index <= count()) {
      m_array.insert(m_array.begin() + index, object);
    } else {
      m_array.push_back(object);
    }
  }

  void removeLastObject(bool release = true) {
    if (m_array.empty()) return;
    T last = m_array.back();
    m_array.pop_back();
    if (release && last) last->release();
  }

  // Drops the first match only. CCAutoreleasePool passes false when a dying object leaves the
  // pool, because its count has already reached zero.
  void removeObject(T object, bool release = true) {
    if (!object) return;
    for (auto it = m_array.begin(); it != m_array.end(); ++it) {
      if (*it == object) {
        m_array.erase(it);
        if (release) object->release();
        return;
      }
    }
  }

  void removeObjectsInArray(CCMutableArray<T>* other) {
    if (!other || other->count() == 0) return;
    // Walk a copy: other may be this array.
    const std::vector<T> elements = other->m_array;
    for (T element : elements) removeObject(element, true);
  }

  void removeObjectAtIndex(unsigned int index, bool release = true) {
    if (index >= count()) return;
    T element = m_array[index];
    m_array.erase(m_array.begin() + index);
    if (release && element) element->release();
  }

  void removeAllObjects(bool release = true) {
    // The vector is emptied before the first release, so a destructor that reaches this array
    // finds it empty and can't disturb the walk.
    std::vector<T> held;
    held.swap(m_array);
    if (!release) return;
    for (T element : held) {
      if (element) element->release();
    }
  }

  // Out-of-range indexes are refused rather than trusted.
  void replaceObjectAtIndex(unsigned int index, T object, bool release = true) {
    if (index >= count()) return;
    // The new object is retained before the old one is released, so replacing an entry with itself
    // can't drop it to zero.
    if (object) object->retain();
    T old = m_array[index];
    m_array[index] = object;
    if (release && old) old->release();
  }

  // The caller owns the result's creation reference, while arrayWithArray hands it to the pool.
  // The elements are shared, not cloned.
  CCMutableArray<T>* copy() {
    auto* result = new CCMutableArray<T>();
    result->m_array = m_array;
    for (T element : m_array) {
      if (element) element->retain();
    }
    return result;
  }

  static CCMutableArray<T>* arrayWithArray(CCMutableArray<T>* other) {
    CCMutableArray<T>* result = other ? other->copy() : new CCMutableArray<T>();
    result->autorelease();
    return result;
  }

  // Adding or removing elements can invalidate these iterators.
  CCMutableArrayIterator begin() { return m_array.begin(); }
  CCMutableArrayIterator end() { return m_array.end(); }
  CCMutableArrayRevIterator rbegin() { return m_array.rbegin(); }
  CCMutableArrayRevIterator rend() { return m_array.rend(); }

 private:
  std::vector<T> m_array;
};

}  // namespace crane2d

#endif
