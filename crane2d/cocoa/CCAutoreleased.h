#ifndef CRANE2D_COCOA_CCAUTORELEASED_H
#define CRANE2D_COCOA_CCAUTORELEASED_H

namespace crane2d {

// The factories' common step: a new object run through `init`, autoreleased
// when it succeeds, destroyed (null) when it fails.
template <class T, class Init>
T* autoreleasedIfInit(T* object, Init init) {
  if (!init(object)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace crane2d

#endif
