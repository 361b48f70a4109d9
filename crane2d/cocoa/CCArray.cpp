/*
 * Implements a retaining array over a malloc'd ccArray block: an element is retained when it
 * enters and released when it leaves. The constructor already allocates one slot, so the init
 * methods replace existing storage rather than fill a null pointer. Adding and inserting first go
 * through ensureRoomFor, which may move the slots, so a pointer into data->arr may not survive an
 * add. Removals lower the count before releasing, because a release can run a destructor that
 * looks at this array again.
 */
#include "crane2d/cocoa/CCArray.h"

#include <cstdlib>
#include <cstring>

#include "crane2d/platform/CCCommon.h"

namespace crane2d {

namespace {

ccArray* newStorage(unsigned int capacity) {
  // At least one slot is needed: ensureRoomFor grows by doubling, and doubling zero would loop
  // forever.
  if (capacity == 0) capacity = 1;
  auto* storage = static_cast<ccArray*>(std::malloc(sizeof(ccArray)));
  storage->num = 0;
  storage->max = capacity;
  storage->arr = static_cast<CCObject**>(std::malloc(capacity * sizeof(CCObject*)));
  return storage;
}

// Index limits are the caller's contract; a broken one is logged and refused
// rather than reading or writing outside the slots.
bool indexInRange(unsigned int index, unsigned int count, const char* operation) {
  if (index < count) return true;
  CCLog("CCArray::%s: index %u out of range (count %u)", operation, index, count);
  return false;
}

}  // namespace

CCArray::~CCArray() {
  removeAllObjects();
  std::free(data->arr);
  std::free(data);
}

CCArray* CCArray::array() { return arrayWithCapacity(1); }

CCArray* CCArray::arrayWithCapacity(unsigned int capacity) {
  if (capacity > kCCArrayLargestCapacity) {
    CCLog("CCArray::arrayWithCapacity: capacity %u refused", capacity);
    return nullptr;
  }
  auto* result = new CCArray();
  result->initWithCapacity(capacity);
  // The creation reference goes to the autorelease pool, so a caller who keeps the array past the
  // drain must retain it.
  result->autorelease();
  return result;
}

CCArray* CCArray::arrayWithArray(CCArray* other) {
  auto* result = new CCArray();
  result->initWithArray(other);
  result->autorelease();
  return result;
}

bool CCArray::init() { return initWithCapacity(1); }

CCArray::CCArray() : data(newStorage(1)) {}

bool CCArray::initWithCapacity(unsigned int capacity) {
  if (capacity > kCCArrayLargestCapacity) {
    CCLog("CCArray::initWithCapacity: capacity %u refused", capacity);
    return false;
  }
  removeAllObjects();
  std::free(data->arr);
  std::free(data);
  data = newStorage(capacity);
  return true;
}

bool CCArray::initWithArray(CCArray* other) {
  initWithCapacity(other ? other->count() : 1);
  if (other) addObjectsFromArray(other);
  return true;
}

void CCArray::ensureRoomFor(unsigned int extra) {
  // Doubles until the new total fits: with max 4, num 4 and extra 5 the need is 9, so max goes 4,
  // 8, 16.
  while (data->max < data->num + extra) {
    data->max *= 2;
    data->arr = static_cast<CCObject**>(std::realloc(data->arr, data->max * sizeof(CCObject*)));
  }
}

unsigned int CCArray::indexOfObject(CCObject* object) const {
  for (unsigned int i = 0; i < data->num; ++i) {
    if (data->arr[i] == object) return i;
  }
  return kNotFound;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
  return indexInRange(index, data->num, "objectAtIndex") ? data->arr[index] : nullptr;
}

CCObject* CCArray::lastObject() const { return data->num > 0 ? data->arr[data->num - 1] : nullptr; }

CCObject* CCArray::randomObject() const {
  if (data->num == 0) return nullptr;
  // Where RAND_MAX is 2147483647, r stays below 1: with 5 elements, a rand() of 1073741824 gives
  // 0.5 and index 2. The clamp below guards the upper end.
  double r = std::rand() / 2147483648.0;
  auto index = static_cast<unsigned int>(r * data->num);
  return data->arr[index < data->num ? index : data->num - 1];
}

bool CCArray::containsObject(CCObject* object) const { return indexOfObject(object) != kNotFound; }

void CCArray::addObject(CCObject* object) {
  if (!object) return;
  ensureRoomFor(1);
  object->retain();
  data->arr[data->num++] = object;
}

void CCArray::addObjectsFromArray(CCArray* other) {
  if (!other) return;
  // Read through other->data after growing: other may be this array.
  unsigned int n = other->count();
  // n is fixed and the room made before the loop, so appending an array to itself stops after the
  // original elements and no slot moves midway.
  ensureRoomFor(n);
  for (unsigned int i = 0; i < n; ++i) addObject(other->data->arr[i]);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
  // The limit is num + 1 because an index equal to num is valid and appends.
  if (!object || !indexInRange(index, data->num + 1, "insertObject")) return;
  ensureRoomFor(1);
  // Shifts the tail up one slot; inserting at 1 among 3 elements moves 2 pointers.
  std::memmove(&data->arr[index + 1], &data->arr[index], (data->num - index) * sizeof(CCObject*));
  object->retain();
  data->arr[index] = object;
  ++data->num;
}

void CCArray::removeLastObject() {
  if (data->num == 0) return;
  data->arr[--data->num]->release();
}

void CCArray::removeObject(CCObject* object) {
  unsigned int index = indexOfObject(object);
  if (index != kNotFound) removeObjectAtIndex(index);
}

void CCArray::removeObjectAtIndex(unsigned int index) {
  if (!indexInRange(index, data->num, "removeObjectAtIndex")) return;
  CCObject* removed = data->arr[index];
  --data->num;
  // num is already lowered, so removing index 1 of 4 moves 3 - 1 = 2 pointers, and removing the
  // last moves none.
  std::memmove(&data->arr[index], &data->arr[index + 1], (data->num - index) * sizeof(CCObject*));
  removed->release();
}

void CCArray::removeObjectsInArray(CCArray* other) {
  if (!other) return;
  // Removing from itself would shift the elements still to visit.
  if (other == this) {
    removeAllObjects();
    return;
  }
  // Each element of other takes out at most one match here, the first, so duplicates on this side
  // can remain.
  for (unsigned int i = 0; i < other->count(); ++i) removeObject(other->data->arr[i]);
}

void CCArray::removeAllObjects() {
  while (data->num > 0) {
    --data->num;
    data->arr[data->num]->release();
  }
}

void CCArray::fastRemoveObject(CCObject* object) {
  unsigned int index = indexOfObject(object);
  if (index != kNotFound) fastRemoveObjectAtIndex(index);
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index) {
  if (!indexInRange(index, data->num, "fastRemoveObjectAtIndex")) return;
  CCObject* removed = data->arr[index];
  --data->num;
  // The last element fills the gap, which avoids the shift but changes the order: removing index 1
  // of A, B, C, D leaves A, D, C.
  data->arr[index] = data->arr[data->num];
  removed->release();
}

void CCArray::exchangeObject(CCObject* a, CCObject* b) {
  unsigned int i = indexOfObject(a);
  unsigned int j = indexOfObject(b);
  if (i == kNotFound || j == kNotFound) return;
  exchangeObjectAtIndex(i, j);
}

void CCArray::exchangeObjectAtIndex(unsigned int i, unsigned int j) {
  if (!indexInRange(i, data->num, "exchangeObjectAtIndex") ||
      !indexInRange(j, data->num, "exchangeObjectAtIndex")) {
    return;
  }
  CCObject* held = data->arr[i];
  data->arr[i] = data->arr[j];
  data->arr[j] = held;
}

void CCArray::reverseObjects() {
  // Needed for the empty array, where the unsigned num - 1 would wrap to a huge j.
  if (data->num < 2) return;
  for (unsigned int i = 0, j = data->num - 1; i < j; ++i, --j) exchangeObjectAtIndex(i, j);
}

void CCArray::reduceMemoryFootprint() {
  // One slot is kept even when the array is empty, so later doubling still works.
  unsigned int target = data->num > 0 ? data->num : 1;
  if (target >= data->max) return;
  data->max = target;
  data->arr = static_cast<CCObject**>(std::realloc(data->arr, data->max * sizeof(CCObject*)));
}

}  // namespace crane2d
