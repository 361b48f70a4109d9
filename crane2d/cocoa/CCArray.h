#ifndef CRANE2D_COCOA_CCARRAY_H
#define CRANE2D_COCOA_CCARRAY_H

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// Room made ahead in an array is a hint; one past this many elements is a
// caller's mistake (a script's stray number) and is refused with a log line
// instead of exhausting memory.
constexpr unsigned int kCCArrayLargestCapacity = 1u << 24;

// Storage of a CCArray: a C array of retained, never-null elements.
struct ccArray {
  unsigned int num;
  unsigned int max;
  CCObject** arr;
};

// Array of objects over a plain C array whose capacity doubles when full.
class CCArray : public CCObject {
 public:
  static constexpr unsigned int kNotFound = 0xffffffffu;

  CCArray();
  ~CCArray() override;

  static CCArray* array();
  static CCArray* arrayWithCapacity(unsigned int capacity);
  static CCArray* arrayWithArray(CCArray* other);

  bool init();
  bool initWithCapacity(unsigned int capacity);
  bool initWithArray(CCArray* other);

  unsigned int count() const { return data->num; }
  unsigned int capacity() const { return data->max; }
  unsigned int indexOfObject(CCObject* object) const;
  CCObject* objectAtIndex(unsigned int index) const;
  CCObject* lastObject() const;
  CCObject* randomObject() const;
  bool containsObject(CCObject* object) const;

  void addObject(CCObject* object);
  void addObjectsFromArray(CCArray* other);
  void insertObject(CCObject* object, unsigned int index);

  void removeLastObject();
  void removeObject(CCObject* object);
  void removeObjectAtIndex(unsigned int index);
  void removeObjectsInArray(CCArray* other);
  void removeAllObjects();
  void fastRemoveObject(CCObject* object);
  void fastRemoveObjectAtIndex(unsigned int index);

  void exchangeObject(CCObject* a, CCObject* b);
  void exchangeObjectAtIndex(unsigned int i, unsigned int j);
  void reverseObjects();
  void reduceMemoryFootprint();

  ccArray* data;

 private:
  void ensureRoomFor(unsigned int extra);
};

}  // namespace crane2d

#endif
