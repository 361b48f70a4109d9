/*
 * Checks progress timers at three levels: the vertex records they build, the pixels they draw, and
 * the actions that animate them. Setting a changed percentage builds the records from the current
 * type, sprite rectangle, flip and colour, while a new type or sprite drops them until the next
 * change. Tests therefore set up the sprite first and the percentage last. The action tests drive
 * update by hand with a fraction of the duration and read the percentage back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "crane2d/actions/CCActionProgressTimer.h"
#include "crane2d/misc_nodes/CCProgressTimer.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::Rgba;

// Supplies timers of a known size and colour, so coordinates and lit pixels can be worked out by
// hand.
class ProgressTimer : public testsupport::SpriteTest {
 protected:
  // A 64 x 64 white timer of the given type.
  static CCProgressTimer* timer(CCProgressTimerType type) {
    CCProgressTimer* made = CCProgressTimer::progressWithTexture(testsupport::plainTexture(64, 64, {255, 255, 255, 255}));
    made->setType(type);
    return made;
  }
  // Compares the texture coordinates of one record. They are fractions of the texture with v
  // growing downwards, while vertex y grows upwards in pixels.
  static void expectTex(const ccProgressVertex& record, float u, float v) {
    EXPECT_FLOAT_EQ(record.texCoords.u, u);
    EXPECT_FLOAT_EQ(record.texCoords.v, v);
  }
};

TEST_F(ProgressTimer, NewTimerHasNoRecordsAndClampsItsPercentage) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeRadialCW);
  EXPECT_EQ(t->getVertexCount(), 0);
  EXPECT_EQ(t->getContentSize().width, 64);
  EXPECT_EQ(t->getAnchorPoint().x, 0.5f);
  // A new timer already stands at 0, so this is no change and no records are made.
  t->setPercentage(0);
  EXPECT_EQ(t->getVertexCount(), 0) << "the same percentage builds nothing";
  t->setPercentage(150);
  EXPECT_EQ(t->getPercentage(), 100);
  t->setPercentage(-5);
  EXPECT_EQ(t->getPercentage(), 0);
  // Drops the records built by the earlier percentages; the timer has nothing to draw until the
  // percentage changes again.
  t->setType(kCCProgressTimerTypeHorizontalBarLR);
  EXPECT_EQ(t->getVertexCount(), 0) << "a new type waits for a new percentage";
}

// A radial timer is a fan: the centre, the middle of the top edge, the corners already passed,
// then the point where the sweep ends. A quarter turn passes the top right corner and stops
// halfway down the right edge, giving four records.
TEST_F(ProgressTimer, RadialClockwiseQuarterEndsOnTheRightEdge) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeRadialCW);
  t->setPercentage(25);
  ASSERT_EQ(t->getVertexCount(), 4);
  const ccProgressVertex* r = t->getVertexData();
  expectTex(r[0], 0.5f, 0.5f);
  expectTex(r[1], 0.5f, 0);
  expectTex(r[2], 1, 0);
  expectTex(r[3], 1, 0.5f);
  // The end point (1, 0.5) maps to x = 1 x 64 and y = (1 - 0.5) x 64 = 32.
  EXPECT_FLOAT_EQ(r[3].vertices.x, 64);
  EXPECT_FLOAT_EQ(r[3].vertices.y, 32);
  EXPECT_FLOAT_EQ(r[1].vertices.y, 64) << "the top of the image is the top on screen";

  t->setPercentage(100);
  // Seven records are the centre, the top middle, four corners and the top middle again, which
  // closes the circle.
  ASSERT_EQ(t->getVertexCount(), 7);
  expectTex(t->getVertexData()[6], 0.5f, 0);
}

// A bar is two pairs of records. For a horizontal bar the first pair is the fixed edge and the
// second the moving one. For a vertical bar the moving edge is the second record of each pair,
// hence indices 1 and 3 below.
TEST_F(ProgressTimer, BarsMoveTheirFreeEdge) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeHorizontalBarLR);
  t->setPercentage(50);
  ASSERT_EQ(t->getVertexCount(), 4);
  const ccProgressVertex* r = t->getVertexData();
  expectTex(r[0], 0, 0);
  expectTex(r[1], 0, 1);
  expectTex(r[2], 0.5f, 0);
  expectTex(r[3], 0.5f, 1);
  CCProgressTimer* down = timer(kCCProgressTimerTypeVerticalBarTB);
  down->setPercentage(25);
  expectTex(down->getVertexData()[1], 0, 0.25f);
  expectTex(down->getVertexData()[3], 1, 0.25f);
}

TEST_F(ProgressTimer, FlipsMirrorTextureCoordinates) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeRadialCW);
  // The flip is set before the percentage so that the records are built with it. Mirroring turns u
  // into 1 - u, so the corner (1, 0) becomes (0, 0).
  t->getSprite()->setFlipX(true);
  t->setPercentage(25);
  expectTex(t->getVertexData()[2], 0, 0);
  expectTex(t->getVertexData()[3], 0, 0.5f);
  EXPECT_FLOAT_EQ(t->getVertexData()[3].vertices.x, 64) << "positions are not flipped";
}

TEST_F(ProgressTimer, PremultipliedColourTakesTheOpacity) {
  CCProgressTimer* t = CCProgressTimer::progressWithTexture(testsupport::sheetTexture());
  // Precondition for the numbers below: with premultiplied alpha, white at opacity 128 becomes 255
  // x 128 / 255 = 128 in the colour channels too.
  ASSERT_TRUE(t->getSprite()->getTexture()->getHasPremultipliedAlpha());
  t->getSprite()->setOpacity(128);
  t->setPercentage(10);
  const ccColor4B c = t->getVertexData()[0].colors;
  EXPECT_EQ(c.r, 128);
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.a, 128);
}

TEST_F(ProgressTimer, RefusesMissingTexturesAndSprites) {
  EXPECT_EQ(CCProgressTimer::progressWithTexture(nullptr), nullptr);
  EXPECT_EQ(CCProgressTimer::progressWithFile(testsupport::fixture("missing.png").c_str()), nullptr);
  CCProgressTimer* t = timer(kCCProgressTimerTypeRadialCW);
  CCSprite* sprite = t->getSprite();
  // A null sprite is refused and the timer keeps the one it has.
  t->setSprite(nullptr);
  EXPECT_EQ(t->getSprite(), sprite);
  t->setPercentage(30);
  // The records built at 30 percent belong to the old sprite, so they are dropped, and the content
  // size follows the new rectangle.
  t->setSprite(CCSprite::spriteWithTexture(testsupport::sheetTexture(), CCRect(0, 0, 32, 16)));
  EXPECT_EQ(t->getVertexCount(), 0);
  EXPECT_EQ(t->getContentSize().width, 32);
}

TEST_F(ProgressTimer, AnEmptyRectGivesAFiniteFan) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeRadialCCW);
  // With zero width and height, a division by the size would give infinite or undefined
  // coordinates; the fan must still hold finite numbers.
  t->getSprite()->setTextureRect(CCRect(10, 10, 0, 0));
  t->setPercentage(40);
  ASSERT_GT(t->getVertexCount(), 0);
  for (int i = 0; i < t->getVertexCount(); ++i) {
    const ccProgressVertex& r = t->getVertexData()[i];
    EXPECT_TRUE(std::isfinite(r.vertices.x) && std::isfinite(r.vertices.y) && std::isfinite(r.texCoords.u) &&
                std::isfinite(r.texCoords.v))
        << i;
  }
}

// Which quadrant samples a 64 x 64 white timer lights, by type and percentage.
struct FrameCase {
  CCProgressTimerType type;
  float percentage;
  // Names of the samples that must be white; a sample not named here must stay black.
  std::set<std::string> lit;
};

TEST_F(ProgressTimer, FramesReadBack) {
  const std::set<std::string> all = {"TL", "TR", "BL", "BR"};
  const FrameCase cases[] = {
      {kCCProgressTimerTypeRadialCW, 25, {"TR"}},
      {kCCProgressTimerTypeRadialCW, 50, {"TR", "BR"}},
      {kCCProgressTimerTypeRadialCW, 100, all},
      {kCCProgressTimerTypeRadialCCW, 25, {"TL"}},
      {kCCProgressTimerTypeRadialCCW, 50, {"TL", "BL"}},
      {kCCProgressTimerTypeRadialCCW, 100, all},
      {kCCProgressTimerTypeHorizontalBarLR, 25, {"TL", "BL"}},
      {kCCProgressTimerTypeHorizontalBarLR, 100, all},
      {kCCProgressTimerTypeHorizontalBarRL, 50, {"TR", "BR"}},
      {kCCProgressTimerTypeVerticalBarBT, 25, {"BL", "BR"}},
      {kCCProgressTimerTypeVerticalBarTB, 50, {"TL", "TR"}},
      {kCCProgressTimerTypeVerticalBarTB, 0, {}},
  };
  struct Sample {
    const char* name;
    int x, y;
  };
  // Centred on 132, the timer covers 100 to 164 both ways, and the samples lie 8 pixels in from
  // its corners. A bar at 25 percent is 16 pixels deep, so it covers the near samples at 108 but
  // not the far ones at 156.
  const Sample samples[] = {{"TL", 108, 156}, {"TR", 156, 156}, {"BL", 108, 108}, {"BR", 156, 108}};
  for (const FrameCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(c.percentage));
    CCProgressTimer* t = timer(c.type);
    t->setPosition(CCPoint(132, 132));
    t->setPercentage(c.percentage);
    for (const Sample& s : samples) {
      const int expected = c.lit.count(s.name) ? 255 : 0;
      expectNear(renderAt(t, s.x, s.y), {expected, expected, expected, 255}, 2);
    }
  }
}

TEST_F(ProgressTimer, ProgressActions) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeHorizontalBarLR);
  t->setPercentage(100);
  // The start value is taken from the timer when the action starts, except that a full timer
  // counts as empty: the way is 0 to 50, and half of it is 25.
  CCProgressTo* to = CCProgressTo::actionWithDuration(1, 50);
  to->startWithTarget(t);
  to->update(0);
  EXPECT_EQ(t->getPercentage(), 0) << "from exactly 100 it starts again at 0";
  to->update(0.5);
  EXPECT_FLOAT_EQ(t->getPercentage(), 25);
  // Starts from the 25 left by the previous action: 25 + (80 - 25) x 0.5 = 52.5.
  CCProgressTo* again = CCProgressTo::actionWithDuration(1, 80);
  again->startWithTarget(t);
  again->update(0.5);
  EXPECT_FLOAT_EQ(t->getPercentage(), 52.5f);

  CCProgressFromTo* fromTo = CCProgressFromTo::actionWithDuration(2, 100, 0);
  // Reversing swaps the ends to 0 and 100, so a quarter of the way gives 25. The argument of
  // update is a fraction, so the duration of 2 plays no part.
  auto* back = static_cast<CCProgressFromTo*>(fromTo->reverse());
  back->startWithTarget(t);
  back->update(0.25);
  EXPECT_FLOAT_EQ(t->getPercentage(), 25);
  // The copy keeps the original direction, 100 to 0, and gives 75 at a quarter. It belongs to the
  // caller, hence the release below.
  auto* copy = static_cast<CCProgressFromTo*>(fromTo->copy());
  copy->startWithTarget(t);
  copy->update(0.25);
  EXPECT_FLOAT_EQ(t->getPercentage(), 75);
  copy->release();
  // This action knows its goal but no fixed start, so there is no reverse and the result is null.
  EXPECT_EQ(CCProgressTo::actionWithDuration(1, 10)->reverse(), nullptr);

  // Any other node is left alone.
  CCNode* plain = CCNode::node();
  CCProgressTo* other = CCProgressTo::actionWithDuration(1, 10);
  other->startWithTarget(plain);
  other->update(1);
}

}  // namespace
