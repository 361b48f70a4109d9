/*
 * Feeds points to ribbons and inspects the raw vertex, texture coordinate and colour arrays of
 * their segments. Points become pairs of vertices, one on each side of the path, and m_uBegin and
 * m_uEnd count in pairs. A pair takes 6 floats of position, 4 of texture coordinates and 8 bytes
 * of colour, which explains the index sums in the tests. Updates advance the clock, and visiting
 * applies the fading, so fade tests need both in that order.
 */
#include <gtest/gtest.h>

#include "crane2d/CCDirector.h"
#include "crane2d/misc_nodes/CCRibbon.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

class Ribbon : public testsupport::SpriteTest {
 protected:
  // Width 10, texture length 100 and opaque red; the fade time in seconds is the one thing tests
  // vary.
  static CCRibbon* ribbon(float fade = 1) {
    return CCRibbon::ribbonWithWidth(10, testsupport::fixture("sheet.png").c_str(), 100, {255, 0, 0, 255}, fade);
  }
};

TEST_F(Ribbon, FirstPointDrawsNothingTheSecondMakesOneQuad) {
  CCRibbon* r = ribbon();
  r->addPointAt(CCPoint(0, 0), 10);
  CCRibbonSegment* seg = r->getSegments()->getObjectAtIndex(0);
  // A single point has no direction, so it is remembered without making a pair. The second point
  // then makes the pairs for both.
  EXPECT_EQ(seg->m_uEnd, 0u);
  r->addPointAt(CCPoint(100, 0), 10);
  ASSERT_EQ(seg->m_uEnd, 2u);
  // Moving along +x the band stands 5 pixels either side of the path.
  EXPECT_NEAR(seg->m_pVerts[1], 5, 1e-4);
  EXPECT_NEAR(seg->m_pVerts[4], -5, 1e-4);
  EXPECT_NEAR(seg->m_pVerts[6], 100, 1e-4);
  // Index 5 is v of the second pair: 100 pixels of path over a texture length of 100.
  EXPECT_FLOAT_EQ(seg->m_pCoords[5], 1) << "v grows by 1 per texture length";
  // The product is negative when the two points get opposite signs, whichever side counts as
  // positive.
  EXPECT_LT(r->sideOfLine(CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 0)) *
                r->sideOfLine(CCPoint(0, -1), CCPoint(0, 0), CCPoint(1, 0)),
            0.0f);
}

TEST_F(Ribbon, TheFiftyFirstPointStartsASegmentRepeatingTheLastPair) {
  CCRibbon* r = ribbon();
  for (int i = 0; i < 50; ++i) r->addPointAt(CCPoint(static_cast<float>(i * 10), 0), 10);
  ASSERT_EQ(r->getSegments()->count(), 1u);
  CCRibbonSegment* first = r->getSegments()->getObjectAtIndex(0);
  EXPECT_EQ(first->m_uEnd, 50u);
  // A segment holds 50 pairs, so this point opens another. The new segment gets the old last pair
  // as well as its own, so the band continues without a gap.
  r->addPointAt(CCPoint(500, 0), 10);
  ASSERT_EQ(r->getSegments()->count(), 2u);
  CCRibbonSegment* second = r->getSegments()->getObjectAtIndex(1);
  EXPECT_EQ(second->m_uEnd, 2u);
  EXPECT_FLOAT_EQ(second->m_pVerts[0], first->m_pVerts[49 * 6]);
  EXPECT_FLOAT_EQ(second->m_pCoords[1], first->m_pCoords[49 * 4 + 1]);
}

TEST_F(Ribbon, PairsFadeByAgeAndFinishedSegmentsAreReused) {
  CCRibbon* r = ribbon(1);
  // Starts the clock before the points are added, since pairs do not fade while it stands at zero.
  r->update(0.25);
  r->addPointAt(CCPoint(0, 0), 10);
  r->addPointAt(CCPoint(10, 0), 10);
  r->update(0.5);
  r->visit();
  CCRibbonSegment* seg = r->getSegments()->getObjectAtIndex(0);
  // Half of the one second fade has passed: 255 x 0.5 = 127.5, cut to 127. The 8 skips the first
  // pair, and 3 is the alpha byte.
  EXPECT_EQ(seg->m_pColors[8 + 3], 127) << "half faded";
  EXPECT_EQ(seg->m_pColors[8 + 0], 255);

  for (int i = 2; i < 51; ++i) r->addPointAt(CCPoint(static_cast<float>(i * 10), 0), 10);
  r->update(5);
  r->visit();  // every pair of the full segment fades
  r->visit();  // and the segment is marked finished
  // Adding a point moves the finished segment to the deleted list, leaving the second one, which
  // already existed, as the sole live segment.
  r->addPointAt(CCPoint(600, 0), 10);
  EXPECT_EQ(r->getSegments()->count(), 1u);
  EXPECT_EQ(r->getDeletedSegments()->count(), 1u);
}

TEST_F(Ribbon, AClockThatNeverRanKeepsTheColourAndNoFadeTimeFadesAtOnce) {
  CCRibbon* constant = ribbon(1);
  constant->addPointAt(CCPoint(0, 0), 10);
  constant->addPointAt(CCPoint(10, 0), 10);
  constant->visit();
  EXPECT_EQ(constant->getSegments()->getObjectAtIndex(0)->m_uBegin, 0u);

  CCRibbon* instant = ribbon(0);
  instant->addPointAt(CCPoint(0, 0), 10);
  instant->addPointAt(CCPoint(10, 0), 10);
  instant->update(0.1);
  instant->visit();
  // Both pairs are past their fade time, so the start of the drawn range has reached its end.
  EXPECT_EQ(instant->getSegments()->getObjectAtIndex(0)->m_uBegin, 2u);
}

TEST_F(Ribbon, AnUnloadableTextureDrawsNothing) {
  CCRibbon* r = CCRibbon::ribbonWithWidth(10, testsupport::fixture("missing.png").c_str(), 100, {255, 0, 0, 255}, 1);
  EXPECT_EQ(r->getTexture(), nullptr);
  r->addPointAt(CCPoint(0, 0), 10);
  r->addPointAt(CCPoint(100, 100), 10);
  r->update(0.1);
  // (50, 50) lies on the path, so a drawn band would show here; exact black proves nothing was
  // drawn.
  expectNear(renderAt(r, 50, 50), {0, 0, 0, 255}, 0);
}

TEST_F(Ribbon, PositionsScaleToPixelsButTheWidthDoesNot) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCRibbon* r = ribbon();
  r->addPointAt(CCPoint(0, 0), 10);
  r->addPointAt(CCPoint(10, 0), 10);
  CCRibbonSegment* seg = r->getSegments()->getObjectAtIndex(0);
  EXPECT_NEAR(seg->m_pVerts[6], 20, 1e-4);
  // Half the width stays 5 at scale factor 2, while x = 10 above became 20.
  EXPECT_NEAR(seg->m_pVerts[7], 5, 1e-4);
}

TEST_F(Ribbon, StreakAddsAPointOnlyBeyondTheThreshold) {
  CCMotionStreak* streak =
      CCMotionStreak::streakWithFade(1, 10, testsupport::fixture("sheet.png").c_str(), 8, 32, {255, 255, 255, 255});
  CCRibbon* r = streak->getRibbon();
  streak->setPosition(CCPoint(10, 0));
  streak->update(0.1);  // exactly 10 from the origin: nothing
  // The distance has to exceed 10, so reaching it adds nothing. At 10.5 the ribbon gets its first
  // point, and at 30, which is 19.5 further, the second.
  EXPECT_EQ(r->getSegments()->getObjectAtIndex(0)->m_uEnd, 0u);
  streak->setPosition(CCPoint(10.5f, 0));
  streak->update(0.1);  // first point
  streak->setPosition(CCPoint(30, 0));
  streak->update(0.1);
  EXPECT_EQ(r->getSegments()->getObjectAtIndex(0)->m_uEnd, 2u);
  EXPECT_FLOAT_EQ(r->getPosition().x, -30) << "the ribbon is drawn in world coordinates";
  EXPECT_EQ(streak->getTexture(), r->getTexture());
}

}  // namespace
