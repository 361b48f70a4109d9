#ifndef CRANE2D_COCOA_CCAFFINETRANSFORM_H
#define CRANE2D_COCOA_CCAFFINETRANSFORM_H

#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

// [a b 0; c d 0; tx ty 1] applied to row vectors.
struct CCAffineTransform {
  float a, b, c, d;
  float tx, ty;
};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
#define CCAffineTransformMake __CCAffineTransformMake
CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform
CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

CCAffineTransform CCAffineTransformMakeIdentity();
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// Applies t1, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform gives non-finite components.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

extern const CCAffineTransform CCAffineTransformIdentity;

}  // namespace crane2d

#endif
