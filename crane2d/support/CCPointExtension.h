/*
 * Gives CCPoint its vector arithmetic. The short operations are inline and build on one another,
 * with ccp making the results and ccpDot serving both length and projection, while the longer ones
 * are only declared here. Arguments are never modified; each call returns a new value.
 */
#ifndef CRANE2D_SUPPORT_CCPOINTEXTENSION_H
#define CRANE2D_SUPPORT_CCPOINTEXTENSION_H

// CCPoint as a 2D vector. Float arithmetic; angles in radians.
#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint ccpNeg(const CCPoint& v) { return ccp(-v.x, -v.y); }
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return ccp(a.x + b.x, a.y + b.y); }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return ccp(a.x - b.x, a.y - b.y); }
inline CCPoint ccpMult(const CCPoint& v, float s) { return ccp(v.x * s, v.y * s); }
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) {
  return ccp((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}
inline float ccpDot(const CCPoint& a, const CCPoint& b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise from a with y pointing up: (1, 0) and (0, 1) give 1. Zero
// means parallel.
inline float ccpCross(const CCPoint& a, const CCPoint& b) { return a.x * b.y - a.y * b.x; }
// A quarter turn counter-clockwise, (1, 0) to (0, 1); ccpRPerp turns the other way, to (0, -1).
inline CCPoint ccpPerp(const CCPoint& v) { return ccp(-v.y, v.x); }
inline CCPoint ccpRPerp(const CCPoint& v) { return ccp(v.y, -v.x); }
// Only the direction of b matters, but it must not be zero, as its squared length is the divisor.
// (3, 4) onto (2, 0) scales b by 6 / 4 and gives (3, 0).
inline CCPoint ccpProject(const CCPoint& a, const CCPoint& b) {
  return ccpMult(b, ccpDot(a, b) / ccpDot(b, b));
}
// Multiplies the points as complex numbers: angles add and lengths multiply, so b must have length
// 1 for a pure rotation.
inline CCPoint ccpRotate(const CCPoint& a, const CCPoint& b) {
  return ccp(a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y);
}
// Multiplies by the conjugate of b, which undoes ccpRotate when b has length 1; otherwise the
// result is scaled by b's squared length.
inline CCPoint ccpUnrotate(const CCPoint& a, const CCPoint& b) {
  return ccp(a.x * b.x + a.y * b.y, a.y * b.x - a.x * b.y);
}
// Skips the square root, which is enough for comparing lengths.
inline float ccpLengthSQ(const CCPoint& v) { return ccpDot(v, v); }

float ccpLength(const CCPoint& v);
float ccpDistance(const CCPoint& a, const CCPoint& b);
CCPoint ccpNormalize(const CCPoint& v);
CCPoint ccpForAngle(float angle);
float ccpToAngle(const CCPoint& v);
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);
// The bounds may come in either order.
float clampf(float value, float bound1, float bound2);
CCPoint ccpClamp(const CCPoint& p, const CCPoint& minInclusive, const CCPoint& maxInclusive);
CCPoint ccpFromSize(const CCSize& s);
CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b);
// The variance applies to each axis separately and includes its edges, so the tolerance is a box
// and not a circle.
bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
float ccpAngleSigned(const CCPoint& a, const CCPoint& b);
float ccpAngle(const CCPoint& a, const CCPoint& b);
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
// Lines A-B and C-D meet at A + S (B - A) = C + T (D - C).
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                      float* S, float* T);
bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

}  // namespace crane2d

#endif
