/*
 * Checks the grid effects numerically: a test starts an action on the fixture's node, applies it
 * at a fixed time from 0 to 1, and compares the resulting vertices or tiles with the untouched
 * originals or with a hand-computed value. Starting the action is what gives the node its grid, so
 * grid3D() and tiledGrid() are read after startAndUpdate, and they follow whichever grid the
 * latest start installed. Positions are in the 480 x 320 window, so a 4 x 4 grid has points 120
 * apart across and 80 apart up. Actions from the factories are not released here, while results of
 * copy() are.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "crane2d/actions/CCActionGrid3D.h"
#include "crane2d/actions/CCActionTiledGrid.h"
#include "tests/crane2d/effects/EffectTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::EffectFixture;

class Effects : public EffectFixture {};

TEST_F(Effects, Waves3DOffsetsZFromTheStart) {
  CCWaves3D* waves = CCWaves3D::actionWithWaves(2, 10, ccg(4, 4), 1);
  startAndUpdate(waves, 0);
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const ccVertex3F o = grid3D()->originalVertex(ccg(i, j));
      // At time 0 the wave's phase comes from the position alone. Point (1, 1) lies at (120, 80),
      // so z is sin(2.0) * 10, about 9.09.
      EXPECT_NEAR(grid3D()->vertex(ccg(i, j)).z, sinf((o.x + o.y) * 0.01f) * 10, 1e-4);
    }
  }
  // The rate scales the amplitude, so 0 must flatten the mesh even at a time when the wave is
  // under way.
  waves->setAmplitudeRate(0);
  waves->update(0.4);
  EXPECT_EQ(grid3D()->vertex(ccg(3, 2)).z, 0) << "no strength leaves the mesh flat";
}

TEST_F(Effects, FlipX3DMirrorsTheMeshAtTheEnd) {
  startAndUpdate(CCFlipX3D::actionWithDuration(1), 1);
  // The flip uses a single cell, so its four corners are the whole mesh: the left pair ends at x =
  // 480 and the right pair at x = 0.
  EXPECT_NEAR(grid3D()->vertex(ccg(0, 0)).x, 480, 1e-3);
  EXPECT_NEAR(grid3D()->vertex(ccg(0, 1)).x, 480, 1e-3);
  EXPECT_NEAR(grid3D()->vertex(ccg(1, 0)).x, 0, 1e-3);
  EXPECT_NEAR(grid3D()->vertex(ccg(1, 1)).x, 0, 1e-3);
  EXPECT_EQ(CCFlipX3D::actionWithDuration(1)->getGridSize().x, 1);
  // The flip is defined for a 1 x 1 grid, and initialising it with any other size, here 2 x 1, has
  // to fail.
  EXPECT_FALSE(CCFlipY3D::actionWithDuration(1)->initWithSize(ccg(2, 1), 1));
}

TEST_F(Effects, LensRecomputesOnlyWhenMoved) {
  CCLens3D* lens = CCLens3D::actionWithPosition(CCPoint(240, 160), 100, ccg(8, 8), 1);
  startAndUpdate(lens, 0.1);
  // Grid point (4, 4) sits at the centre, distance 0: untouched.
  EXPECT_EQ(grid3D()->vertex(ccg(4, 4)).z, 0);
  // With 8 x 8 cells a step is 60 x 40, so point (4, 3) is at (240, 120), 40 from the centre and
  // inside the radius of 100.
  EXPECT_GT(grid3D()->vertex(ccg(4, 3)).z, 0);

  // Plants a depth the lens would not produce, so that a recomputation shows up as the value being
  // overwritten.
  grid3D()->setVertex(ccg(4, 3), ccVertex3F{0, 0, -5});
  lens->setPosition(CCPoint(240, 160));
  lens->update(0.2);
  EXPECT_EQ(grid3D()->vertex(ccg(4, 3)).z, -5) << "the same position does not recompute";
  // Moving the centre 40 to the left puts point (4, 3) about 57 away, still within the radius, so
  // the recomputed depth is positive again and replaces the planted -5.
  lens->setPosition(CCPoint(200, 160));
  lens->update(0.3);
  EXPECT_GT(grid3D()->vertex(ccg(4, 3)).z, 0);
}

TEST_F(Effects, LiquidMovesOnlyTheInterior) {
  startAndUpdate(CCLiquid::actionWithWaves(1, 30, ccg(4, 4), 1), 0.2);
  // One point from each side of the mesh: left, right, bottom and top. They must stay exactly in
  // place, or the picture would come away from the window's border.
  for (const ccGridSize& edge : {ccg(0, 2), ccg(4, 1), ccg(2, 0), ccg(3, 4)}) {
    const ccVertex3F o = grid3D()->originalVertex(edge);
    EXPECT_EQ(grid3D()->vertex(edge).x, o.x);
    EXPECT_EQ(grid3D()->vertex(edge).y, o.y);
  }
  const ccVertex3F o = grid3D()->originalVertex(ccg(2, 2));
  // The phase is pi * time * waves * 2 with one wave, about 1.257. At x = 240 the sine of 1.257 +
  // 2.4 is about -0.49, which moves the centre point left by about 14.8.
  const float w = 3.1415927f * 0.2f * 2;
  EXPECT_NEAR(grid3D()->vertex(ccg(2, 2)).x, o.x + sinf(w + o.x * 0.01f) * 30, 1e-3);
}

TEST_F(Effects, AmplitudeWrappersRampTheInnerStrength) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Their explicit
    // return type converts the different wrapper classes to the common base.
    CCAmplitudeWrapper* (*make)(CCAction*);
    double t;
    float rate;
  };
  // Deceleration gives 1 - t and acceleration gives t. The combined wrapper doubles t and folds it
  // back above 1, so 0.5 gives 1 and 0.75 gives 2 - 1.5 = 0.5.
  const Case cases[] = {
      {"decel at 0", [](CCAction* a) -> CCAmplitudeWrapper* { return CCDeccelAmplitude::actionWithAction(a, 1); }, 0, 1},
      {"decel at 1", [](CCAction* a) -> CCAmplitudeWrapper* { return CCDeccelAmplitude::actionWithAction(a, 1); }, 1, 0},
      {"accel at 0.25", [](CCAction* a) -> CCAmplitudeWrapper* { return CCAccelAmplitude::actionWithAction(a, 1); }, 0.25, 0.25f},
      {"accel-decel at 0.5", [](CCAction* a) -> CCAmplitudeWrapper* { return CCAccelDeccelAmplitude::actionWithAction(a, 1); }, 0.5, 1},
      {"accel-decel at 0.75", [](CCAction* a) -> CCAmplitudeWrapper* { return CCAccelDeccelAmplitude::actionWithAction(a, 1); }, 0.75, 0.5f},
  };
  for (const Case& c : cases) {
    CCWaves3D* waves = CCWaves3D::actionWithWaves(1, 10, ccg(2, 2), 1);
    CCAmplitudeWrapper* wrapper = c.make(waves);
    wrapper->startWithTarget(node);
    wrapper->update(c.t);
    EXPECT_FLOAT_EQ(waves->getAmplitudeRate(), c.rate) << c.name;
  }
  EXPECT_EQ(CCAccelAmplitude::actionWithAction(nullptr, 1), nullptr);
}

TEST_F(Effects, CopiesKeepTheirClassAndResetRates) {
  CCWaves3D* waves = CCWaves3D::actionWithWaves(3, 7, ccg(2, 2), 1);
  // Set away from the default so that the copy's rate of 1 proves a reset, whereas the amplitude
  // of 7 must carry over.
  waves->setAmplitudeRate(0.2f);
  auto* wavesCopy = static_cast<CCWaves3D*>(waves->copy());
  EXPECT_FLOAT_EQ(wavesCopy->getAmplitude(), 7);
  EXPECT_FLOAT_EQ(wavesCopy->getAmplitudeRate(), 1.0f);
  wavesCopy->release();

  CCLens3D* lens = CCLens3D::actionWithPosition(CCPoint(1, 2), 5, ccg(2, 2), 1);
  lens->setLensEffect(0.1f);
  auto* lensCopy = static_cast<CCLens3D*>(lens->copy());
  EXPECT_FLOAT_EQ(lensCopy->getLensEffect(), 0.7f);
  EXPECT_FLOAT_EQ(lensCopy->getPosition().y, 2);
  lensCopy->release();

  // The casts give both list elements one type. typeid on the dereferenced pointers then compares
  // the dynamic classes, which catches a subclass whose copy falls back to its base.
  for (CCGridAction* action : {static_cast<CCGridAction*>(CCFadeOutDownTiles::actionWithSize(ccg(3, 3), 2)),
                               static_cast<CCGridAction*>(CCPageTurn3D::actionWithSize(ccg(3, 3), 2))}) {
    CCObject* copy = action->copy();
    EXPECT_EQ(typeid(*copy), typeid(*action));
    copy->release();
  }

  CCDeccelAmplitude* wrapper = CCDeccelAmplitude::actionWithAction(waves, 1);
  auto* wrapperCopy = static_cast<CCDeccelAmplitude*>(wrapper->copy());
  EXPECT_EQ(typeid(*wrapperCopy), typeid(CCDeccelAmplitude));
  wrapperCopy->startWithTarget(node);
  // Deceleration at time 1 sets the inner rate to 0. Were the inner action shared with the copy,
  // waves would read 0 here and not its earlier 0.2.
  wrapperCopy->update(1);
  EXPECT_FLOAT_EQ(waves->getAmplitudeRate(), 0.2f) << "the copy wraps a copy of its inner action";
  wrapperCopy->release();
}

TEST_F(Effects, TurnOffTilesTurnsOffItsShuffledShare) {
  CCTurnOffTiles* turnOff = CCTurnOffTiles::actionWithSeed(7, ccg(4, 3), 1);
  auto countOff = [&] {
    int off = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) off += isZeroQuad(tiledGrid()->tile(ccg(i, j)));
    return off;
  };
  // The share of tiles switched off follows the time: half of 4 x 3 is 6, then all 12, and going
  // back to 0 restores them.
  startAndUpdate(turnOff, 0.5);
  EXPECT_EQ(countOff(), 6);
  turnOff->update(1);
  EXPECT_EQ(countOff(), 12);
  turnOff->update(0);
  EXPECT_EQ(countOff(), 0);
}

TEST_F(Effects, SameSeedGivesTheSameShuffle) {
  // Records the left edge of the 20 tiles at the end of the shuffle, column by column, so xs[0]
  // belongs to tile (0, 0).
  auto arrangement = [&](int seed) {
    CCShuffleTiles* shuffle = CCShuffleTiles::actionWithSeed(seed, ccg(5, 4), 1);
    startAndUpdate(shuffle, 1);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 4; ++j) xs.push_back(tiledGrid()->tile(ccg(i, j)).bl.x);
    // A restart draws the order again from the seed.
    shuffle->startWithTarget(node);
    shuffle->update(1);
    EXPECT_EQ(tiledGrid()->tile(ccg(0, 0)).bl.x, xs[0]);
    return xs;
  };
  EXPECT_EQ(arrangement(3), arrangement(3));
  EXPECT_NE(arrangement(3), arrangement(4));
}

TEST_F(Effects, FadeOutTilesAtTheirEdges) {
  startAndUpdate(CCFadeOutTRTiles::actionWithSize(ccg(4, 4), 1), 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(tiledGrid()->tile(ccg(i, j)).tr.x, tiledGrid()->originalTile(ccg(i, j)).tr.x);
  CCFadeOutTRTiles* tr = CCFadeOutTRTiles::actionWithSize(ccg(4, 4), 1);
  startAndUpdate(tr, 0.01);
  // Tile (0, 0) is the first to vanish in this direction, already gone at 0.01 although time 0
  // leaves the tiles whole.
  EXPECT_TRUE(isZeroQuad(tiledGrid()->tile(ccg(0, 0))));

  CCFadeOutBLTiles* bl = CCFadeOutBLTiles::actionWithSize(ccg(4, 4), 1);
  // In the opposite direction the same corner tile goes last, and its top edge stays put even at
  // time 1.
  for (double t : {0.0, 0.5, 1.0}) {
    startAndUpdate(bl, t);
    EXPECT_EQ(tiledGrid()->tile(ccg(0, 0)).tr.y, tiledGrid()->originalTile(ccg(0, 0)).tr.y) << t;
  }
}

TEST_F(Effects, SplitRowsSlideAlternately) {
  startAndUpdate(CCSplitRows::actionWithRows(3, 1), 1);
  // Rows slide by the full window width, even ones to the left and odd ones to the right.
  const float moved[] = {-480, 480, -480};
  for (int j = 0; j < 3; ++j) {
    EXPECT_FLOAT_EQ(tiledGrid()->tile(ccg(0, j)).bl.x - tiledGrid()->originalTile(ccg(0, j)).bl.x,
                    moved[j]);
  }
}

TEST_F(Effects, JumpTilesAtAQuarter) {
  startAndUpdate(CCJumpTiles3D::actionWithJumps(1, 12, ccg(2, 2), 1), 0.25);
  // A quarter of the way through a single jump is its peak, so the height equals the amplitude of
  // 12. Neighbouring tiles move in opposite directions, as on a chessboard.
  EXPECT_NEAR(tiledGrid()->tile(ccg(0, 0)).bl.z, 12, 1e-4);
  EXPECT_NEAR(tiledGrid()->tile(ccg(1, 0)).tr.z, -12, 1e-4);
  EXPECT_NEAR(tiledGrid()->tile(ccg(1, 1)).br.z, 12, 1e-4);
}

TEST_F(Effects, PageTurnStartsFlatAndEndsOutOfSight) {
  CCPageTurn3D* turn = CCPageTurn3D::actionWithSize(ccg(4, 4), 1);
  startAndUpdate(turn, 0);
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const ccVertex3F o = grid3D()->originalVertex(ccg(i, j));
      const ccVertex3F v = grid3D()->vertex(ccg(i, j));
      EXPECT_NEAR(v.x, o.x, 1e-2);
      EXPECT_NEAR(v.y, o.y, 1e-2);
      EXPECT_FLOAT_EQ(v.z, 0.5f);
    }
  }
  turn->update(1);
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const ccVertex3F v = grid3D()->vertex(ccg(i, j));
      EXPECT_TRUE(std::isfinite(v.y) && std::isfinite(v.z));
      // With x at 0 for all points the page has no width left to show. The check before it keeps y
      // and z from being infinite or NaN.
      EXPECT_EQ(v.x, 0);
    }
  }
}

TEST_F(Effects, ShakyRangesNeverOverflow) {
  // The extremes matter because negating INT_MIN or doubling INT_MAX does not fit in an int.
  for (int range : {0, 1, -3, INT_MAX, INT_MIN}) {
    const float offset = shakeOffset(range);
    if (range == 0) {
      EXPECT_EQ(offset, 0);
    }
    EXPECT_TRUE(std::isfinite(offset));
  }
  // No value is expected from these two: they pass by getting through an update with the extreme
  // ranges.
  startAndUpdate(CCShakyTiles3D::actionWithRange(INT_MAX, true, ccg(2, 2), 1), 0.5);
  startAndUpdate(CCShaky3D::actionWithRange(INT_MIN, true, ccg(2, 2), 1), 0.5);
}

TEST_F(Effects, ShatteredTilesJumpOnce) {
  CCShatteredTiles3D* shatter = CCShatteredTiles3D::actionWithRange(20, false, ccg(3, 3), 1);
  startAndUpdate(shatter, 0.1);
  // Kept by value so the later update cannot change it. The offsets are random, so an unchanged
  // corner means that the second update did not shatter the tiles again.
  const ccQuad3 first = tiledGrid()->tile(ccg(1, 1));
  shatter->update(0.5);
  EXPECT_EQ(tiledGrid()->tile(ccg(1, 1)).bl.x, first.bl.x);
}

}  // namespace
