#ifndef CRANE2D_COCOA_CCAUTORELEASED_H
#define CRANE2D_COCOA_CCAUTORELEASED_H

namespace crane2d {

// The factories' common step: a new object run through `init`, autoreleased
// when it succeeds, let go (null) when it fails. Released, not deleted: a
// scheduler in the middle of its tick drops a failed init's registration only
// when the tick ends, and holds the object until then.
template <class T, class Init>
T* autoreleasedIfInit(T* object, Init init) {
  if (!init(object)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace crane2d

#endif
