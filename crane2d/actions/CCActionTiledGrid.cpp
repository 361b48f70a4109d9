/*
 * Grid effects that treat a node's picture as separate tiles and shake, shuffle, shrink, lift or
 * slide them; the page turn bends a vertex grid instead. An update takes each tile's original
 * corners, displaces them and writes the result back, so frames do not add up. Initialisers store
 * parameters and may refuse a grid size, in which case the factory returns null. The shuffle and
 * turn-off effects also need startWithTarget, which draws the random tile order their updates
 * follow.
 */
#include "crane2d/actions/CCActionTiledGrid.h"

#include <cmath>
#include <cstdlib>

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionGrid3D.h"
#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/effects/CCGrid.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

constexpr float kPi = 3.1415927f;

// Calls f(pos) for every tile, i outer, j inner.
template <typename F>
void eachTile(const ccGridSize& size, F f) {
  // A zero or negative dimension gives no calls. The order matters to CCShuffleTiles, which
  // appends its tiles in this sequence.
  for (int i = 0; i < size.x; ++i) {
    for (int j = 0; j < size.y; ++j) f(ccg(i, j));
  }
}

// Adds `offset(k)` to the chosen coordinate of the four corners.
template <typename F>
void moveCorners(ccQuad3* q, float ccVertex3F::*axis, F offset) {
  // `offset` is called anew for each corner. A random one therefore deforms the tile, while one
  // that returns a constant moves the tile as a whole.
  ccVertex3F* corners[4] = {&q->bl, &q->br, &q->tl, &q->tr};
  for (ccVertex3F* corner : corners) corner->*axis += offset();
}

// Tiles of a grid of that size; 0 for sizes no tiled grid can have.
unsigned int tileCount(const ccGridSize& size) {
  if (size.x <= 0 || size.y <= 0) return 0;
  // Multiplying as long long keeps large dimensions from overflowing before the limit is tested. A
  // 128 by 128 grid, 16384 tiles, just passes; 128 by 129 gives 0.
  const long long count = static_cast<long long>(size.x) * size.y;
  return count * 4 <= 65536 ? static_cast<unsigned int>(count) : 0;
}

// A zero step stands for a missing target or grid, which turns the displacements computed from it
// into 0.
CCPoint targetStep(CCNode* target) {
  CCGridBase* grid = target ? target->getGrid() : nullptr;
  return grid ? grid->getStep() : CCPointZero;
}

}  // namespace

// ---- CCShakyTiles3D / CCShatteredTiles3D ----

CCShakyTiles3D* CCShakyTiles3D::actionWithRange(int range, bool shakeZ, const ccGridSize& gridSize,
                                                ccTime duration) {
  return made<CCShakyTiles3D>(
      [&](CCShakyTiles3D* a) { return a->initWithRange(range, shakeZ, gridSize, duration); });
}

bool CCShakyTiles3D::initWithRange(int range, bool shakeZ, const ccGridSize& gridSize,
                                   ccTime duration) {
  // The size is checked first, so a refused call leaves the range and the z flag as they were.
  if (!initWithSize(gridSize, duration)) return false;
  m_nRandrange = range;
  m_bShakeZ = shakeZ;
  return true;
}

CCObject* CCShakyTiles3D::copyWithZone(CCZone* zone) {
  return copyAction<CCShakyTiles3D, CCGridAction>(this, zone, [&](CCShakyTiles3D* c) {
    c->initWithRange(m_nRandrange, m_bShakeZ, m_sGridSize, m_fDuration);
  });
}

// Corners get independent offsets on each axis: 8 per tile, or 12 when z is shaken too. Starting
// from the original tile keeps a corner one offset from its home instead of letting it wander
// further every frame.
void CCShakyTiles3D::shakeTiles() {
  auto offset = [&] { return shakeOffset(m_nRandrange); };
  eachTile(reach(), [&](const ccGridSize& pos) {
    ccQuad3 q = originalTile(pos);
    moveCorners(&q, &ccVertex3F::x, offset);
    moveCorners(&q, &ccVertex3F::y, offset);
    if (m_bShakeZ) moveCorners(&q, &ccVertex3F::z, offset);
    setTile(pos, q);
  });
}

// Time plays no part; each update draws fresh offsets.
void CCShakyTiles3D::update(ccTime) { shakeTiles(); }

CCShatteredTiles3D* CCShatteredTiles3D::actionWithRange(int range, bool shatterZ,
                                                        const ccGridSize& gridSize,
                                                        ccTime duration) {
  return made<CCShatteredTiles3D>(
      [&](CCShatteredTiles3D* a) { return a->initWithRange(range, shatterZ, gridSize, duration); });
}

bool CCShatteredTiles3D::initWithRange(int range, bool shatterZ, const ccGridSize& gridSize,
                                       ccTime duration) {
  // Clearing the flag arms the next update, so an action or copy that has just been initialised
  // will shatter again.
  m_bOnce = false;
  return CCShakyTiles3D::initWithRange(range, shatterZ, gridSize, duration);
}

CCObject* CCShatteredTiles3D::copyWithZone(CCZone* zone) {
  return copyAction<CCShatteredTiles3D, CCGridAction>(this, zone, [&](CCShatteredTiles3D* c) {
    c->initWithRange(m_nRandrange, m_bShakeZ, m_sGridSize, m_fDuration);
  });
}

// The tiles are displaced by the first update and then left alone, which freezes the broken
// picture for the rest of the action.
void CCShatteredTiles3D::update(ccTime) {
  if (m_bOnce) return;
  shakeTiles();
  m_bOnce = true;
}

// ---- the shuffled order ----

void CCTileOrder::shuffle(int* array, unsigned int len) {
  // A Fisher-Yates shuffle from the end down. The signed counter lets a length of 0 start at -1
  // and skip the loop; an unsigned one would wrap round.
  for (long long k = static_cast<long long>(len) - 1; k >= 0; --k) {
    // The modulus k + 1 gives an index from 0 to k, so an element may also stay where it is.
    const long long m = static_cast<long long>(m_generator() % static_cast<unsigned long long>(k + 1));
    std::swap(array[k], array[m]);
  }
}

void CCTileOrder::drawOrder(int seed, unsigned int count) {
  // A seed of -1 takes a number from std::rand, so the order can differ from start to start. Other
  // seeds repeat the same order for the same count.
  m_generator.seed(static_cast<std::minstd_rand::result_type>(seed == -1 ? std::rand() : seed));
  m_order.resize(count);
  // The list starts as 0 to count - 1, so after the shuffle each tile index occurs exactly once
  // and no two tiles share a destination.
  for (unsigned int k = 0; k < count; ++k) m_order[k] = static_cast<int>(k);
  shuffle(m_order.data(), count);
}

// ---- CCShuffleTiles ----

CCShuffleTiles* CCShuffleTiles::actionWithSeed(int seed, const ccGridSize& gridSize, ccTime duration) {
  return made<CCShuffleTiles>(
      [&](CCShuffleTiles* a) { return a->initWithSeed(seed, gridSize, duration); });
}

bool CCShuffleTiles::initWithSeed(int seed, const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nSeed = seed;
  // An old order would not match a new grid size, so both lists are dropped until the next start
  // rebuilds them.
  m_order.clear();
  m_tiles.clear();
  return true;
}

CCObject* CCShuffleTiles::copyWithZone(CCZone* zone) {
  return copyAction<CCShuffleTiles, CCGridAction>(
      this, zone, [&](CCShuffleTiles* c) { c->initWithSeed(m_nSeed, m_sGridSize, m_fDuration); });
}

// Tiles are numbered x * height + y, and the shuffled number is decoded the same way. On a 4 by 3
// grid (1, 2) is number 5; if m_order[5] is 7, the destination is (2, 1) and the delta (1, -1).
ccGridSize CCShuffleTiles::getDelta(const ccGridSize& pos) {
  const long long index = static_cast<long long>(pos.x) * m_sGridSize.y + pos.y;
  // Also covers an order that has not been drawn: the empty list returns here, before any division
  // by the grid height.
  if (pos.x < 0 || pos.y < 0 || index >= static_cast<long long>(m_order.size())) return ccg(0, 0);
  const int o = m_order[static_cast<std::size_t>(index)];
  return ccg(o / m_sGridSize.y - pos.x, o % m_sGridSize.y - pos.y);
}

void CCShuffleTiles::placeTile(const ccGridSize& pos, Tile* tile) {
  if (!tile) return;
  const CCPoint step = targetStep(m_pTarget);
  // Converts an offset in tiles to whole grid units, rounding towards zero: half a tile with a
  // step of 25 moves by 12, and minus half by -12.
  const float dx = std::trunc(tile->position.x * step.x);
  const float dy = std::trunc(tile->position.y * step.y);
  ccQuad3 q = originalTile(pos);
  moveCorners(&q, &ccVertex3F::x, [&] { return dx; });
  moveCorners(&q, &ccVertex3F::y, [&] { return dy; });
  setTile(pos, q);
}

void CCShuffleTiles::startWithTarget(CCNode* target) {
  CCTiledGrid3DAction::startWithTarget(target);
  // Must come before the loop below, since getDelta reads the order. A size that tileCount rejects
  // leaves the order empty, and the updates then have no tiles to move.
  drawOrder(m_nSeed, tileCount(m_sGridSize));
  m_tiles.clear();
  m_tiles.reserve(m_order.size());
  if (m_order.empty()) return;
  eachTile(m_sGridSize, [&](const ccGridSize& pos) {
    Tile tile;
    tile.position = CCPoint(static_cast<float>(pos.x), static_cast<float>(pos.y));
    tile.startPosition = tile.position;
    tile.delta = getDelta(pos);
    m_tiles.push_back(tile);
  });
}

void CCShuffleTiles::update(ccTime t) {
  const float progress = static_cast<float>(t);
  for (Tile& tile : m_tiles) {
    // From the first update on, position holds the offset from startPosition in tiles, no longer a
    // place in the grid. With a delta of (1, -1) and t = 0.5 it is (0.5, -0.5).
    tile.position = CCPoint(tile.delta.x * progress, tile.delta.y * progress);
    placeTile(ccg(static_cast<int>(tile.startPosition.x), static_cast<int>(tile.startPosition.y)),
              &tile);
  }
}

// ---- fade-outs ----

CCFadeOutTRTiles* CCFadeOutTRTiles::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  return made<CCFadeOutTRTiles>(
      [&](CCFadeOutTRTiles* a) { return a->initWithSize(gridSize, duration); });
}

CCObject* CCFadeOutTRTiles::copyWithZone(CCZone* zone) {
  // There are no parameters of its own to set, hence the empty fill.
  return copyAction<CCFadeOutTRTiles, CCGridAction>(this, zone, [](CCFadeOutTRTiles*) {});
}

// Returns how much of a tile is left: 0 is gone, below 1 is shrunk, 1 or more is whole. On a 4 by
// 4 grid at t = 0.5, n is 4: tile (2, 2) gives 1 and stays whole, while (1, 1) gives 0.5 to the
// sixth, about 0.016. The high power keeps the shrinking edge narrow.
float CCFadeOutTRTiles::testFunc(const ccGridSize& pos, ccTime time) {
  const float t = static_cast<float>(time);
  const float n = m_sGridSize.x * t + m_sGridSize.y * t;
  // At time 0 everything is still whole; without this test tile (0, 0) would divide 0 by 0.
  if (n == 0) return 1.0f;
  return powf((pos.x + pos.y) / n, 6);
}

// Pulls the corners towards the tile's centre so that `distance` is the remaining share of each
// side. With a step of 20 and a distance of 0.25 the inset is 7.5 on each side, leaving 5.
void CCFadeOutTRTiles::transformTile(const ccGridSize& pos, float distance) {
  const CCPoint step = targetStep(m_pTarget);
  const float hx = step.x / 2 * (1 - distance);
  const float hy = step.y / 2 * (1 - distance);
  ccQuad3 q = originalTile(pos);
  q.bl.x += hx;
  q.bl.y += hy;
  q.br.x -= hx;
  q.br.y += hy;
  q.tl.x += hx;
  q.tl.y -= hy;
  q.tr.x -= hx;
  q.tr.y -= hy;
  setTile(pos, q);
}

void CCFadeOutTRTiles::turnOnTile(const ccGridSize& pos) { setTile(pos, originalTile(pos)); }

// All corners collapse onto one point, so the tile covers no area.
void CCFadeOutTRTiles::turnOffTile(const ccGridSize& pos) { setTile(pos, ccQuad3{}); }

// The fade-outs below share this loop and change its direction through testFunc. A result above 1
// needs no clamping, because such tiles are drawn from their original corners.
void CCFadeOutTRTiles::update(ccTime t) {
  eachTile(reach(), [&](const ccGridSize& pos) {
    const float distance = testFunc(pos, t);
    if (distance == 0) {
      turnOffTile(pos);
    } else if (distance < 1) {
      transformTile(pos, distance);
    } else {
      turnOnTile(pos);
    }
  });
}

CCFadeOutBLTiles* CCFadeOutBLTiles::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  return made<CCFadeOutBLTiles>(
      [&](CCFadeOutBLTiles* a) { return a->initWithSize(gridSize, duration); });
}

CCObject* CCFadeOutBLTiles::copyWithZone(CCZone* zone) {
  return copyAction<CCFadeOutBLTiles, CCGridAction>(this, zone, [](CCFadeOutBLTiles*) {});
}

// The ratio is turned over and time runs down, so the tiles with the largest x + y go first. On a
// 4 by 4 grid at half time, (2, 2) gives 1, while (3, 3) gives 4 / 6 to the sixth, about 0.09.
float CCFadeOutBLTiles::testFunc(const ccGridSize& pos, ccTime time) {
  const float t = 1 - static_cast<float>(time);
  if (pos.x + pos.y == 0) return 1.0f;
  return powf((m_sGridSize.x * t + m_sGridSize.y * t) / (pos.x + pos.y), 6);
}

CCFadeOutUpTiles* CCFadeOutUpTiles::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  return made<CCFadeOutUpTiles>(
      [&](CCFadeOutUpTiles* a) { return a->initWithSize(gridSize, duration); });
}

CCObject* CCFadeOutUpTiles::copyWithZone(CCZone* zone) {
  return copyAction<CCFadeOutUpTiles, CCGridAction>(this, zone, [](CCFadeOutUpTiles*) {});
}

// Depends on the row alone, so a whole row fades together, starting with row 0.
float CCFadeOutUpTiles::testFunc(const ccGridSize& pos, ccTime time) {
  const float n = m_sGridSize.y * static_cast<float>(time);
  if (n == 0) return 1.0f;
  return powf(pos.y / n, 6);
}

// The inset is vertical only: tiles keep their width and close towards the middle of their row
// like blinds.
void CCFadeOutUpTiles::transformTile(const ccGridSize& pos, float distance) {
  const float hy = targetStep(m_pTarget).y / 2 * (1 - distance);
  ccQuad3 q = originalTile(pos);
  q.bl.y += hy;
  q.br.y += hy;
  q.tl.y -= hy;
  q.tr.y -= hy;
  setTile(pos, q);
}

CCFadeOutDownTiles* CCFadeOutDownTiles::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  return made<CCFadeOutDownTiles>(
      [&](CCFadeOutDownTiles* a) { return a->initWithSize(gridSize, duration); });
}

CCObject* CCFadeOutDownTiles::copyWithZone(CCZone* zone) {
  return copyAction<CCFadeOutDownTiles, CCGridAction>(this, zone, [](CCFadeOutDownTiles*) {});
}

// The reverse direction: with 4 rows at half time, n is 2, so row 2 is still whole and row 3 is
// down to about 0.09.
float CCFadeOutDownTiles::testFunc(const ccGridSize& pos, ccTime time) {
  const float n = m_sGridSize.y * (1 - static_cast<float>(time));
  if (pos.y == 0) return 1.0f;
  return powf(n / pos.y, 6);
}

// ---- CCTurnOffTiles ----

CCTurnOffTiles* CCTurnOffTiles::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  // Seed 0 is a fixed seed, so this factory's tiles vanish in the same order every time for a
  // given grid size.
  return actionWithSeed(0, gridSize, duration);
}

CCTurnOffTiles* CCTurnOffTiles::actionWithSeed(int seed, const ccGridSize& gridSize, ccTime duration) {
  return made<CCTurnOffTiles>(
      [&](CCTurnOffTiles* a) { return a->initWithSeed(seed, gridSize, duration); });
}

bool CCTurnOffTiles::initWithSeed(int seed, const ccGridSize& gridSize, ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nSeed = seed;
  // Until a start draws a new order, an update finds no tiles and changes nothing.
  m_order.clear();
  return true;
}

CCObject* CCTurnOffTiles::copyWithZone(CCZone* zone) {
  return copyAction<CCTurnOffTiles, CCGridAction>(
      this, zone, [&](CCTurnOffTiles* c) { c->initWithSeed(m_nSeed, m_sGridSize, m_fDuration); });
}

void CCTurnOffTiles::turnOnTile(const ccGridSize& pos) { setTile(pos, originalTile(pos)); }

void CCTurnOffTiles::turnOffTile(const ccGridSize& pos) { setTile(pos, ccQuad3{}); }

void CCTurnOffTiles::startWithTarget(CCNode* target) {
  CCTiledGrid3DAction::startWithTarget(target);
  drawOrder(m_nSeed, tileCount(m_sGridSize));
}

// The first `off` entries of the shuffled order are hidden and the others shown: with 100 tiles
// and t = 0.25, 25 are hidden. Every tile is written each time, so a time that runs backwards
// brings tiles back.
void CCTurnOffTiles::update(ccTime t) {
  const std::size_t count = m_order.size();
  // An ease may run the time below 0 or above 1.
  const std::size_t off = hostkit::clampedFromDouble<std::size_t>(count * t);
  for (std::size_t k = 0; k < count; ++k) {
    const int o = m_order[k];
    // The same numbering as in the shuffle. The height cannot be 0 here, because an order with
    // entries comes from a size with positive dimensions.
    const ccGridSize pos = ccg(o / m_sGridSize.y, o % m_sGridSize.y);
    if (k < off) {
      turnOffTile(pos);
    } else {
      turnOnTile(pos);
    }
  }
}

// ---- CCWavesTiles3D / CCJumpTiles3D ----

CCWavesTiles3D* CCWavesTiles3D::actionWithWaves(int waves, float amplitude,
                                                const ccGridSize& gridSize, ccTime duration) {
  return made<CCWavesTiles3D>(
      [&](CCWavesTiles3D* a) { return a->initWithWaves(waves, amplitude, gridSize, duration); });
}

bool CCWavesTiles3D::initWithWaves(int waves, float amplitude, const ccGridSize& gridSize,
                                   ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nWaves = waves;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  return true;
}

CCObject* CCWavesTiles3D::copyWithZone(CCZone* zone) {
  return copyAction<CCWavesTiles3D, CCGridAction>(this, zone, [&](CCWavesTiles3D* c) {
    c->initWithWaves(m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
  });
}

void CCWavesTiles3D::update(ccTime t) {
  // One wave is a full sine cycle, 2 pi, over the action's duration, so whole numbers of waves end
  // in the phase they began with.
  const float phase = kPi * static_cast<float>(t) * m_nWaves * 2;
  const float a = strength();
  eachTile(reach(), [&](const ccGridSize& pos) {
    ccQuad3 q = originalTile(pos);
    // The corner position shifts the phase, so the wave travels diagonally across the grid instead
    // of lifting the tiles together.
    const float z = sinf(phase + (q.bl.y + q.bl.x) * 0.01f) * a;
    // The four corners share one height, which keeps the tile flat. It replaces the original z,
    // whereas CCJumpTiles3D adds to it.
    q.bl.z = q.br.z = q.tl.z = q.tr.z = z;
    setTile(pos, q);
  });
}

CCJumpTiles3D* CCJumpTiles3D::actionWithJumps(int jumps, float amplitude, const ccGridSize& gridSize,
                                              ccTime duration) {
  return made<CCJumpTiles3D>(
      [&](CCJumpTiles3D* a) { return a->initWithJumps(jumps, amplitude, gridSize, duration); });
}

bool CCJumpTiles3D::initWithJumps(int jumps, float amplitude, const ccGridSize& gridSize,
                                  ccTime duration) {
  if (!initWithSize(gridSize, duration)) return false;
  m_nJumps = jumps;
  m_fAmplitude = amplitude;
  m_fAmplitudeRate = 1.0f;
  return true;
}

CCObject* CCJumpTiles3D::copyWithZone(CCZone* zone) {
  return copyAction<CCJumpTiles3D, CCGridAction>(this, zone, [&](CCJumpTiles3D* c) {
    c->initWithJumps(m_nJumps, m_fAmplitude, m_sGridSize, m_fDuration);
  });
}

// Adding 1 to the phase shifts the sine by pi, so s2 is the opposite of s1. With one jump at t =
// 0.25 the phase is 0.5: s1 is the full strength and s2 its negative.
void CCJumpTiles3D::update(ccTime t) {
  const float phase = static_cast<float>(t) * m_nJumps * 2;
  const float s1 = sinf(kPi * phase) * strength();
  const float s2 = sinf(kPi * (phase + 1)) * strength();
  eachTile(reach(), [&](const ccGridSize& pos) {
    ccQuad3 q = originalTile(pos);
    // Tiles alternate like a chessboard: neighbours in a row or column always move in opposite
    // directions.
    const float lift = (pos.x + pos.y) % 2 == 0 ? s1 : s2;
    moveCorners(&q, &ccVertex3F::z, [&] { return lift; });
    setTile(pos, q);
  });
}

// ---- CCSplitRows / CCSplitCols ----

CCSplitRows* CCSplitRows::actionWithRows(int rows, ccTime duration) {
  return made<CCSplitRows>([&](CCSplitRows* a) { return a->initWithRows(rows, duration); });
}

bool CCSplitRows::initWithRows(int rows, ccTime duration) {
  // The row count is kept separately for copies; the grid itself becomes one column of that many
  // tiles.
  m_nRows = rows;
  return initWithSize(ccg(1, rows), duration);
}

CCObject* CCSplitRows::copyWithZone(CCZone* zone) {
  return copyAction<CCSplitRows, CCGridAction>(
      this, zone, [&](CCSplitRows* c) { c->initWithRows(m_nRows, m_fDuration); });
}

void CCSplitRows::startWithTarget(CCNode* target) {
  CCTiledGrid3DAction::startWithTarget(target);
  // Read once per start, so a window resized during the action does not change the distance.
  m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

// Even rows slide towards negative x and odd rows towards positive x, by one window width in
// total. With a width of 480 at t = 0.5, row 0 has moved by -240 and row 1 by 240.
void CCSplitRows::update(ccTime t) {
  for (int j = 0; j < reach().y; ++j) {
    ccQuad3 q = originalTile(ccg(0, j));
    const float direction = j % 2 == 0 ? -1.0f : 1.0f;
    const float dx = direction * m_winSize.width * static_cast<float>(t);
    moveCorners(&q, &ccVertex3F::x, [&] { return dx; });
    setTile(ccg(0, j), q);
  }
}

CCSplitCols* CCSplitCols::actionWithCols(int cols, ccTime duration) {
  return made<CCSplitCols>([&](CCSplitCols* a) { return a->initWithCols(cols, duration); });
}

bool CCSplitCols::initWithCols(int cols, ccTime duration) {
  m_nCols = cols;
  return initWithSize(ccg(cols, 1), duration);
}

CCObject* CCSplitCols::copyWithZone(CCZone* zone) {
  return copyAction<CCSplitCols, CCGridAction>(
      this, zone, [&](CCSplitCols* c) { c->initWithCols(m_nCols, m_fDuration); });
}

void CCSplitCols::startWithTarget(CCNode* target) {
  CCTiledGrid3DAction::startWithTarget(target);
  m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

// The same scheme turned on its side: even columns go towards negative y and odd ones towards
// positive y, by one window height at t = 1.
void CCSplitCols::update(ccTime t) {
  for (int i = 0; i < reach().x; ++i) {
    ccQuad3 q = originalTile(ccg(i, 0));
    const float direction = i % 2 == 0 ? -1.0f : 1.0f;
    const float dy = direction * m_winSize.height * static_cast<float>(t);
    moveCorners(&q, &ccVertex3F::y, [&] { return dy; });
    setTile(ccg(i, 0), q);
  }
}

// ---- CCPageTurn3D ----

CCPageTurn3D* CCPageTurn3D::actionWithSize(const ccGridSize& gridSize, ccTime duration) {
  return made<CCPageTurn3D>([&](CCPageTurn3D* a) { return a->initWithSize(gridSize, duration); });
}

CCObject* CCPageTurn3D::copyWithZone(CCZone* zone) {
  return copyAction<CCPageTurn3D, CCGridAction>(this, zone, [](CCPageTurn3D*) {});
}

// Wraps the page round a cone whose tip lies on the line x = 0 below the page; as theta shrinks,
// the cone narrows and the page curls tighter. At t = 0 sinTheta is 1, so r equals R and beta
// equals alpha, which gives back the original x and y: the page starts flat.
void CCPageTurn3D::update(ccTime time) {
  const float t = static_cast<float>(time);
  const float tt = std::max(0.0f, t - 0.25f);
  // The tip stays at y = -100 for the first quarter, then moves down with the square of the
  // remaining time, reaching -381.25 at t = 1.
  const float deltaAy = tt * tt * 500;
  const float ay = -100 - deltaAy;
  // Falls from pi / 2 to 0. The square root makes the curl start fast: at t = 0.25 the angle is
  // already half of that.
  const float theta = kPi / 2 - kPi / 2 * sqrtf(t);
  const float sinTheta = sinf(theta);
  const float cosTheta = cosf(theta);
  const ccGridSize size = reach();
  // Both bounds are inclusive because vertices are visited, not tiles: 4 by 3 cells have 5 by 4
  // vertices.
  for (int i = 0; i <= size.x; ++i) {
    for (int j = 0; j <= size.y; ++j) {
      ccVertex3F p = originalVertex(ccg(i, j));
      // Theta reaches 0 at t = 1, where the division for beta below would have no divisor.
      if (sinTheta == 0) {
        // Fully turned: the page folds to a line at x 0, which draws nothing.
        setVertex(ccg(i, j), ccVertex3F{0, p.y, 0.5f});
        continue;
      }
      // The vertex's distance from the tip at (0, ay). As ay is at most -100, it cannot be 0 for a
      // vertex with y of 0 or more.
      const float R = sqrtf(p.x * p.x + (p.y - ay) * (p.y - ay));
      const float r = R * sinTheta;
      const float alpha = asinf(p.x / R);
      // The vertex's angle at the tip becomes a larger angle round the cone, since the same arc
      // length now lies on the smaller radius r.
      const float beta = alpha / sinTheta;
      const float cosBeta = cosf(beta);
      // Past half a turn the vertex would come round to the other side, so it is held at x 0
      // instead.
      p.x = beta <= kPi ? r * sinf(beta) : 0;
      p.y = R + ay - r * (1 - cosBeta) * sinTheta;
      p.z = r * (1 - cosBeta) * cosTheta / 7;
      // Flat parts of the page sit at this minimum height, the same z as the folded line above.
      if (p.z < 0.5f) p.z = 0.5f;
      setVertex(ccg(i, j), p);
    }
  }
}

}  // namespace crane2d
