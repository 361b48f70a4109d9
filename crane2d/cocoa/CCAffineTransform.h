#ifndef CRANE2D_COCOA_CCAFFINETRANSFORM_H
#define CRANE2D_COCOA_CCAFFINETRANSFORM_H

#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

// [a b 0; c d 0; tx ty 1] applied to row vectors.
struct CCAffineTransform {
  float a, b, c, d;
  float tx, ty;
};

// The small operations are inline: a node's transform is rebuilt with them
// every frame it moves.
inline CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
  return {a, b, c, d, tx, ty};
}
#define CCAffineTransformMake __CCAffineTransformMake
CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform
CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

inline CCAffineTransform CCAffineTransformMakeIdentity() { return {1, 0, 0, 1, 0, 0}; }
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);
inline CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y) {
  return {t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y};
}
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
inline CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
  return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}
// Applies t1, then t2.
inline CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
  return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,           t1.c * t2.a + t1.d * t2.c,
          t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform gives non-finite components.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

extern const CCAffineTransform CCAffineTransformIdentity;

}  // namespace crane2d

#endif
