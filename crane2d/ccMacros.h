/*
 * Helpers for reference counts, deletion, angles, blending and the content scale. The pointer
 * macros evaluate their argument more than once, so it must have no side effects.
 */
#ifndef CRANE2D_CCMACROS_H
#define CRANE2D_CCMACROS_H

#include <GLES/gl.h>

#include "crane2d/CCDirector.h"

#define CC_SAFE_RETAIN(p) \
  do {                    \
    if (p) (p)->retain(); \
  } while (0)
#define CC_SAFE_RELEASE(p) \
  do {                     \
    if (p) (p)->release(); \
  } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
  do {                          \
    if (p) {                    \
      (p)->release();           \
      (p) = nullptr;            \
    }                           \
  } while (0)
// A retaining setter's body: retain the new value, release the old one.
template <class T>
inline void ccReplaceRetained(T*& field, T* value) {
  // Retaining first matters when value is already in field: with a count of 1, releasing first
  // would destroy the object about to be stored.
  CC_SAFE_RETAIN(value);
  CC_SAFE_RELEASE(field);
  field = value;
}
// Deleting null does nothing, so no test is needed.
#define CC_SAFE_DELETE(p) \
  do {                    \
    delete (p);           \
    (p) = nullptr;        \
  } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
  do {                          \
    delete[] (p);               \
    (p) = nullptr;              \
  } while (0)

#define CC_DEGREES_TO_RADIANS(angle) ((angle) * 0.01745329252f)
#define CC_RADIANS_TO_DEGREES(angle) ((angle) * 57.29577951f)

// Premultiplied alpha: the engine's default blend function.
#define CC_BLEND_SRC GL_ONE
// A half-transparent white texel stored as 0.5 over a black background gives 0.5 + 0 * 0.5 = 0.5.
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

#define CC_CONTENT_SCALE_FACTOR() (::crane2d::CCDirector::sharedDirector()->getContentScaleFactor())

#endif
