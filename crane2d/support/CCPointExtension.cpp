/*
 * Holds the longer vector operations, built on the inline ones of the header and free of shared
 * state. Angles come from normalized vectors. Both ccpSegmentIntersect and ccpIntersectPoint rest
 * on ccpLineIntersect, which solves for the position of the crossing along each line.
 */
#include "crane2d/support/CCPointExtension.h"

#include <algorithm>
#include <cmath>

namespace crane2d {

namespace {
constexpr float kEpsilon = 1.1920929e-07f;
}

float ccpLength(const CCPoint& v) { return std::sqrt(ccpLengthSQ(v)); }

float ccpDistance(const CCPoint& a, const CCPoint& b) { return ccpLength(ccpSub(a, b)); }

// The vector must have a length: (3, 4) gives (0.6, 0.8), but (0, 0) is multiplied by infinity and
// gives NaN.
CCPoint ccpNormalize(const CCPoint& v) { return ccpMult(v, 1.0f / ccpLength(v)); }

CCPoint ccpForAngle(float angle) { return ccp(std::cos(angle), std::sin(angle)); }

float ccpToAngle(const CCPoint& v) { return std::atan2(v.y, v.x); }

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) {
  // Alpha isn't clamped: from 10 to 20, 0.25 gives 12.5 and 1.5 runs past the end to 25.
  return ccpAdd(ccpMult(a, 1.0f - alpha), ccpMult(b, alpha));
}

float clampf(float value, float bound1, float bound2) {
  float low = std::min(bound1, bound2);
  float high = std::max(bound1, bound2);
  return value < low ? low : (value > high ? high : value);
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& minInclusive, const CCPoint& maxInclusive) {
  return ccp(clampf(p.x, minInclusive.x, maxInclusive.x), clampf(p.y, minInclusive.y, maxInclusive.y));
}

CCPoint ccpFromSize(const CCSize& s) { return ccp(s.width, s.height); }

CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b) { return ccp(a.x * b.x, a.y * b.y); }

bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) {
  return a.x - variance <= b.x && b.x <= a.x + variance && a.y - variance <= b.y &&
         b.y <= a.y + variance;
}

float ccpAngleSigned(const CCPoint& a, const CCPoint& b) {
  CCPoint na = ccpNormalize(a);
  CCPoint nb = ccpNormalize(b);
  // The cross product carries the sign and the dot product the quadrant: from (1, 0) to (0, 1) is
  // +pi/2, the reverse -pi/2. Tiny angles then become exactly 0.
  float angle = std::atan2(na.x * nb.y - na.y * nb.x, ccpDot(na, nb));
  return std::fabs(angle) < kEpsilon ? 0.0f : angle;
}

float ccpAngle(const CCPoint& a, const CCPoint& b) {
  float angle = std::acos(ccpDot(ccpNormalize(a), ccpNormalize(b)));
  return std::fabs(angle) < kEpsilon ? 0.0f : angle;
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
  CCPoint r = ccpSub(v, pivot);
  float c = std::cos(angle);
  float s = std::sin(angle);
  // Rotates the offset from the pivot, then adds the pivot back: (2, 1) about (1, 1) by pi/2 has
  // offset (1, 0) and lands on (1, 2).
  return ccp(pivot.x + r.x * c - r.y * s, pivot.y + r.x * s + r.y * c);
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                      float* S, float* T) {
  if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
  CCPoint BA = ccpSub(B, A);
  CCPoint DC = ccpSub(D, C);
  CCPoint AC = ccpSub(A, C);
  // These are numerators over a common denominator. For (0,0)-(2,2) and (0,2)-(2,0), s and t are
  // -4 and the denominator -8, so both ratios are 0.5 and the lines meet at (1, 1).
  float s = DC.x * AC.y - DC.y * AC.x;
  float t = BA.x * AC.y - BA.y * AC.x;
  float denominator = DC.y * BA.x - DC.x * BA.y;
  if (S) *S = s;
  if (T) *T = t;
  // A zero denominator means parallel lines and no ratio to compute. S and T then keep the bare
  // numerators.
  if (denominator == 0) return s == 0 || t == 0;
  if (S) *S = s / denominator;
  if (T) *T = t / denominator;
  return true;
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
  float s = 0;
  float t = 0;
  return ccpLineIntersect(A, B, C, D, &s, &t) && s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
  float s = 0;
  float t = 0;
  // Zero stands for no crossing but can also be a real one at the origin; callers that must tell
  // them apart need ccpLineIntersect.
  if (!ccpLineIntersect(A, B, C, D, &s, &t)) return CCPointZero;
  return ccpAdd(A, ccpMult(ccpSub(B, A), s));
}

}  // namespace crane2d
