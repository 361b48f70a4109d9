/*
 * Checks the value types and free functions for geometry: parsing points, sizes and rectangles
 * from text, rectangle edge rules, affine transforms, and line, angle and rotation helpers. The
 * tests share no state and can run in any order. Text cases go through tables, while the numeric
 * tests use small inputs whose results can be worked out by hand. Results that pass through float
 * trigonometry or inversion are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "crane2d/cocoa/CCAffineTransform.h"
#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/support/CCPointExtension.h"

using namespace crane2d;

namespace {

TEST(GeometryText, PointsAndSizes) {
  struct Case {
    const char* text;
    float x, y;
  };
  // Malformed text gives (0, 0) as a whole, so "{1,}" does not keep its 1. Spaces around numbers
  // and text outside the braces are accepted, but a third component, a nested pair or a missing
  // brace is not.
  const Case cases[] = {
      {"{1.5,-2}", 1.5f, -2},  {"{ 3 , 4 }", 3, 4},   {"{1,2,3}", 0, 0}, {"{,2}", 0, 0},
      {"{1,}", 0, 0},          {"1,2", 0, 0},         {"{{1,2}}", 0, 0}, {"}1,2{", 0, 0},
      {"", 0, 0},              {"{}", 0, 0},          {"{a,b}", 0, 0},   {"x{7,8}y", 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both parsers get the same text, which holds them to the same grammar.
    CCPoint point = CCPointFromString(c.text);
    EXPECT_FLOAT_EQ(point.x, c.x);
    EXPECT_FLOAT_EQ(point.y, c.y);
    CCSize size = CCSizeFromString(c.text);
    EXPECT_FLOAT_EQ(size.width, c.x);
    EXPECT_FLOAT_EQ(size.height, c.y);
  }
  EXPECT_TRUE(CCPoint::CCPointEqualToPoint(CCPointFromString(nullptr), CCPointZero));
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(CCSizeFromString(nullptr), CCSizeZero));
}

TEST(GeometryText, Rectangles) {
  struct Case {
    const char* text;
    CCRect expected;
  };
  // A rectangle needs an outer pair of braces around two complete pairs joined by a comma. One
  // missing brace, comma or component yields the zero rectangle, never a half-filled one.
  const Case cases[] = {
      {"{{0,0},{10,20}}", CCRect(0, 0, 10, 20)},
      {"{{1.5, -2}, {3,4}}", CCRect(1.5f, -2, 3, 4)},
      {"{{0,0},{10,20}", CCRectZero},
      {"{{0,0}{10,20}}", CCRectZero},
      {"{{0},{10,20}}", CCRectZero},
      {"{{0,0},{10}}", CCRectZero},
      {"{0,0,10,20}", CCRectZero},
      {"", CCRectZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(CCRect::CCRectEqualToRect(CCRectFromString(c.text), c.expected));
  }
  EXPECT_TRUE(CCRect::CCRectEqualToRect(CCRectFromString(nullptr), CCRectZero));
}

TEST(Geometry, RectEdgesCountAsInside) {
  // A rectangle of zero width still contains the points on its line, here x = 5 with y from 0 to
  // 10.
  CCRect line(5, 0, 0, 10);
  EXPECT_TRUE(CCRect::CCRectContainsPoint(line, CCPoint(5, 10)));
  EXPECT_FALSE(CCRect::CCRectContainsPoint(line, CCPoint(5.01f, 5)));
  // Touching at x = 10 already counts as an intersection; a gap of 0.5 does not.
  EXPECT_TRUE(CCRect::CCRectIntersectsRect(CCRect(0, 0, 10, 10), CCRect(10, 0, 5, 5)));
  EXPECT_TRUE(CCRect::CCRectIntersectsRect(CCRect(0, 0, 10, 10), CCRect(0, 10, 5, 5)));
  EXPECT_FALSE(CCRect::CCRectIntersectsRect(CCRect(0, 0, 10, 10), CCRect(10.5f, 0, 5, 5)));
  // The middle is origin plus half the width: 1 + 3 / 2 = 2.5.
  EXPECT_FLOAT_EQ(CCRect::CCRectGetMidX(CCRect(1, 0, 3, 0)), 2.5f);
}

TEST(AffineTransform, RotateConcatAndInvert) {
  // A quarter turn has cosine 0 and sine 1, giving a = 0, b = 1, c = -1, d = 0. The float angle is
  // not exact, hence the tolerance.
  CCAffineTransform r = CCAffineTransformRotate(CCAffineTransformIdentity, static_cast<float>(M_PI / 2));
  EXPECT_NEAR(r.a, 0, 1e-6);
  EXPECT_NEAR(r.b, 1, 1e-6);
  EXPECT_NEAR(r.c, -1, 1e-6);
  EXPECT_NEAR(r.d, 0, 1e-6);

  CCAffineTransform translate = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 0);
  CCAffineTransform scale = CCAffineTransformScale(CCAffineTransformIdentity, 2, 2);
  // Concatenation applies its first argument first: x becomes (1 + 10) * 2 = 22. With the
  // arguments swapped below, it is 1 * 2 + 10 = 12.
  CCPoint p = __CCPointApplyAffineTransform(CCPoint(1, 1), CCAffineTransformConcat(translate, scale));
  EXPECT_FLOAT_EQ(p.x, 22);
  EXPECT_FLOAT_EQ(p.y, 2);
  p = __CCPointApplyAffineTransform(CCPoint(1, 1), CCAffineTransformConcat(scale, translate));
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 2);

  // The determinant is 2 * 3 - 0.5 * -1 = 6.5, so the transform has an inverse.
  CCAffineTransform t = __CCAffineTransformMake(2, 0.5f, -1, 3, 7, -4);
  CCAffineTransform identity = CCAffineTransformConcat(t, CCAffineTransformInvert(t));
  EXPECT_NEAR(identity.a, 1, 1e-5);
  EXPECT_NEAR(identity.b, 0, 1e-5);
  EXPECT_NEAR(identity.c, 0, 1e-5);
  EXPECT_NEAR(identity.d, 1, 1e-5);
  EXPECT_NEAR(identity.tx, 0, 1e-5);
  EXPECT_NEAR(identity.ty, 0, 1e-5);

  // The turn maps (x, y) to (-y, x), so the 2 by 1 rectangle covers x from -1 to 0 and y from 0 to
  // 2. The result is the box around the turned corners.
  CCRect bounds = CCRectApplyAffineTransform(CCRect(0, 0, 2, 1), r);
  EXPECT_NEAR(bounds.origin.x, -1, 1e-6);
  EXPECT_NEAR(bounds.size.width, 1, 1e-6);
  EXPECT_NEAR(bounds.size.height, 2, 1e-6);
}

TEST(PointMaths, LineIntersection) {
  float s = -1, t = -1;
  // The outputs are fractions along each line; these diagonals cross halfway along both, at (1,
  // 1).
  EXPECT_TRUE(ccpLineIntersect(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0), &s, &t));
  EXPECT_FLOAT_EQ(s, 0.5f);
  EXPECT_FLOAT_EQ(t, 0.5f);
  CCPoint hit = ccpIntersectPoint(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0));
  EXPECT_FLOAT_EQ(hit.x, 1);
  EXPECT_FLOAT_EQ(hit.y, 1);
  // Parallel lines a unit apart fail, while two stretches of the same line succeed even though
  // they do not overlap.
  EXPECT_FALSE(ccpLineIntersect(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1), &s, &t));
  EXPECT_TRUE(ccpLineIntersect(ccp(0, 0), ccp(1, 0), ccp(2, 0), ccp(3, 0), &s, &t));
  // The infinite lines meet at (2, 2), which lies beyond the end of the first segment at (1, 1),
  // so the segment test fails.
  EXPECT_FALSE(ccpSegmentIntersect(ccp(0, 0), ccp(1, 1), ccp(2, 0), ccp(2, 3)));
  s = 42;
  EXPECT_FALSE(ccpLineIntersect(ccp(1, 1), ccp(1, 1), ccp(0, 0), ccp(2, 3), &s, &t));
  EXPECT_EQ(s, 42);  // a degenerate line writes nothing
}

TEST(PointMaths, ClampAnglesAndRotation) {
  // The bounds are given in reverse; clampf must still treat 0 as the lower and 10 as the upper
  // one.
  EXPECT_EQ(clampf(5, 10, 0), 5);
  EXPECT_EQ(clampf(-1, 10, 0), 0);
  EXPECT_EQ(clampf(11, 10, 0), 10);
  // Turning from the x axis to the y axis is positive, and the opposite turn is negative.
  EXPECT_FLOAT_EQ(ccpAngleSigned(ccp(1, 0), ccp(0, 1)), static_cast<float>(M_PI / 2));
  EXPECT_FLOAT_EQ(ccpAngleSigned(ccp(0, 1), ccp(1, 0)), static_cast<float>(-M_PI / 2));
  EXPECT_EQ(ccpAngleSigned(ccp(3, 4), ccp(3, 4)), 0.0f);
  // Relative to the pivot (1, 1) the point is (1, 0). A quarter turn makes that (0, 1), and adding
  // the pivot back gives (1, 2).
  CCPoint rotated = ccpRotateByAngle(ccp(2, 1), ccp(1, 1), static_cast<float>(M_PI / 2));
  EXPECT_NEAR(rotated.x, 1, 1e-6);
  EXPECT_NEAR(rotated.y, 2, 1e-6);
  // The tolerance is inclusive and applies to each axis: a difference of exactly 0.5 passes, 0.6
  // on x alone fails.
  EXPECT_TRUE(ccpFuzzyEqual(ccp(1, 1), ccp(1.5f, 0.5f), 0.5f));
  EXPECT_FALSE(ccpFuzzyEqual(ccp(1, 1), ccp(1.6f, 1), 0.5f));
  // A zero vector has no direction, and normalizing it gives a non-finite x instead of an error or
  // a zero.
  EXPECT_FALSE(std::isfinite(ccpNormalize(CCPointZero).x));
}

}  // namespace
