#ifndef CRANE2D_ACTIONS_CCACTIONTILEDGRID_H
#define CRANE2D_ACTIONS_CCACTIONTILEDGRID_H

// Effects that move, shake, hide or shuffle whole tiles, and the page turn.
#include <random>
#include <vector>

#include "crane2d/actions/CCActionGrid.h"

namespace crane2d {

class CCShakyTiles3D : public CCTiledGrid3DAction {
 public:
  static CCShakyTiles3D* actionWithRange(int range, bool shakeZ, const ccGridSize& gridSize,
                                         ccTime duration);
  bool initWithRange(int range, bool shakeZ, const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  // Every tile of the original mesh shaken once.
  void shakeTiles();

  int m_nRandrange = 0;
  bool m_bShakeZ = false;
};

// Shakes the tiles apart on its first frame and leaves them there.
class CCShatteredTiles3D : public CCShakyTiles3D {
 public:
  static CCShatteredTiles3D* actionWithRange(int range, bool shatterZ, const ccGridSize& gridSize,
                                             ccTime duration);
  bool initWithRange(int range, bool shatterZ, const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  bool m_bOnce = false;
};

// A tile's place in the shuffle, in tiles.
struct Tile {
  CCPoint position;
  CCPoint startPosition;
  ccGridSize delta{0, 0};
};

// The random order of the shuffling effects: drawn from a generator of
// their own, seeded by their seed (-1 takes one from rand()).
class CCTileOrder {
 public:
  // Shuffles n entries of `array` with the action's generator.
  void shuffle(int* array, unsigned int len);

 protected:
  // A new order 0 .. count - 1, shuffled; the previous one is dropped.
  void drawOrder(int seed, unsigned int count);

  std::vector<int> m_order;
  std::minstd_rand m_generator;
};

class CCShuffleTiles : public CCTiledGrid3DAction, public CCTileOrder {
 public:
  static CCShuffleTiles* actionWithSeed(int seed, const ccGridSize& gridSize, ccTime duration);
  bool initWithSeed(int seed, const ccGridSize& gridSize, ccTime duration);
  // Where tile (i, j) goes, in tiles; (0, 0) for a tile outside the order.
  ccGridSize getDelta(const ccGridSize& pos);
  void placeTile(const ccGridSize& pos, Tile* tile);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  int m_nSeed = 0;
  std::vector<Tile> m_tiles;
};

// Tiles vanish, shrinking, from the bottom left towards the top right.
class CCFadeOutTRTiles : public CCTiledGrid3DAction {
 public:
  static CCFadeOutTRTiles* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  virtual float testFunc(const ccGridSize& pos, ccTime time);
  virtual void transformTile(const ccGridSize& pos, float distance);
  void turnOnTile(const ccGridSize& pos);
  void turnOffTile(const ccGridSize& pos);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
};

class CCFadeOutBLTiles : public CCFadeOutTRTiles {
 public:
  static CCFadeOutBLTiles* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  float testFunc(const ccGridSize& pos, ccTime time) override;
  CCObject* copyWithZone(CCZone* zone) override;
};

class CCFadeOutUpTiles : public CCFadeOutTRTiles {
 public:
  static CCFadeOutUpTiles* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  float testFunc(const ccGridSize& pos, ccTime time) override;
  void transformTile(const ccGridSize& pos, float distance) override;
  CCObject* copyWithZone(CCZone* zone) override;
};

class CCFadeOutDownTiles : public CCFadeOutUpTiles {
 public:
  static CCFadeOutDownTiles* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  float testFunc(const ccGridSize& pos, ccTime time) override;
  CCObject* copyWithZone(CCZone* zone) override;
};

class CCTurnOffTiles : public CCTiledGrid3DAction, public CCTileOrder {
 public:
  static CCTurnOffTiles* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  static CCTurnOffTiles* actionWithSeed(int seed, const ccGridSize& gridSize, ccTime duration);
  bool initWithSeed(int seed, const ccGridSize& gridSize, ccTime duration);
  void turnOnTile(const ccGridSize& pos);
  void turnOffTile(const ccGridSize& pos);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  int m_nSeed = 0;
};

class CCWavesTiles3D : public CCAmplitudeEffect<CCTiledGrid3DAction> {
 public:
  static CCWavesTiles3D* actionWithWaves(int waves, float amplitude, const ccGridSize& gridSize,
                                         ccTime duration);
  bool initWithWaves(int waves, float amplitude, const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  int m_nWaves = 0;
};

class CCJumpTiles3D : public CCAmplitudeEffect<CCTiledGrid3DAction> {
 public:
  static CCJumpTiles3D* actionWithJumps(int jumps, float amplitude, const ccGridSize& gridSize,
                                        ccTime duration);
  bool initWithJumps(int jumps, float amplitude, const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;

 protected:
  int m_nJumps = 0;
};

// Rows slide out sideways, alternately left and right.
class CCSplitRows : public CCTiledGrid3DAction {
 public:
  static CCSplitRows* actionWithRows(int rows, ccTime duration);
  bool initWithRows(int rows, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  int m_nRows = 0;
  CCSize m_winSize;
};

// Columns slide out, alternately down and up.
class CCSplitCols : public CCTiledGrid3DAction {
 public:
  static CCSplitCols* actionWithCols(int cols, ccTime duration);
  bool initWithCols(int cols, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  int m_nCols = 0;
  CCSize m_winSize;
};

// Bends a continuous mesh like a page turned from the bottom right.
class CCPageTurn3D : public CCGrid3DAction {
 public:
  static CCPageTurn3D* actionWithSize(const ccGridSize& gridSize, ccTime duration);
  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
};

}  // namespace crane2d

#endif
