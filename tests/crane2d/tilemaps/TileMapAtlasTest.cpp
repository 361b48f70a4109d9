/*
 * Builds a CCTileMapAtlas from a small TGA map and an image of items, then checks its quads and
 * cells. The red byte of a map pixel names the item to show and 0 means an empty cell, so only
 * filled cells get a quad. Later edits can change an existing quad but never add one, which is why
 * several tests try to write to empty cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "crane2d/textures/CCTextureCache.h"
#include "crane2d/tileMap_parallax_nodes/CCTileMapAtlas.h"
#include "tests/crane2d/tilemaps/TestEnvironment.h"
#include "tests/support/crane2d/SharedGLView.h"

using namespace crane2d;

namespace {

class TileMapAtlasTest : public ::testing::Test {
 protected:
  // No projection is set, as these tests read the quads from memory and draw nothing.
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    CCDirector::sharedDirector()->setContentScaleFactor(1);
  }
  // Atlases are dropped from the pool before the texture cache they draw on is purged.
  void TearDown() override {
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    CCTextureCache::purgeSharedTextureCache();
  }
  static CCTileMapAtlas* atlas(const char* map = "map3x2.tga") {
    return CCTileMapAtlas::tileMapAtlasWithTileFile(fixturePath("tilemapatlas/items.png").c_str(),
                                                    fixturePath(std::string("tilemapatlas/") + map).c_str(), 32, 32);
  }
  // Gives a reference into the live quad array without a range check, so later edits show through
  // it and the index must be below the quad count.
  static const ccV3F_C4B_T2F_Quad& quad(CCTileMapAtlas* a, unsigned int i) {
    return a->getTextureAtlas()->getQuads()[i];
  }
};

// Columns are walked from left to right and each from row 0 upwards, skipping red 0. That gives
// (0, 1), (1, 0) and (2, 1) as quads 0, 1 and 2, an order that walking by rows would change.
TEST_F(TileMapAtlasTest, QuadsAreWrittenColumnByColumn) {
  CCTileMapAtlas* map = atlas();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getTextureAtlas()->getTotalQuads(), 3u);
  EXPECT_EQ(map->getQuadsToDraw(), 3u);
  EXPECT_EQ(map->getContentSize().width, 96);
  EXPECT_EQ(map->getContentSize().height, 64);
  // Red bytes 0 5 0 / 7 0 1.
  const struct {
    unsigned int quad;
    float x, y;           // lower-left vertex
    float left, top;      // texture coordinates of the item
  } cases[] = {
      {0, 0, 32, 0.75f, 0.5f},   // cell (0, 1), item 7: column 3, row 1
      {1, 32, 0, 0.25f, 0.5f},   // cell (1, 0), item 5: column 1, row 1
      {2, 64, 32, 0.25f, 0.0f},  // cell (2, 1), item 1: column 1, row 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quad);
    const ccV3F_C4B_T2F_Quad& q = quad(map, c.quad);
    EXPECT_EQ(q.bl.vertices.x, c.x);
    EXPECT_EQ(q.bl.vertices.y, c.y);
    EXPECT_EQ(q.tr.vertices.x, c.x + 32);
    EXPECT_EQ(q.tr.vertices.y, c.y + 32);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, c.left);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, c.top);
    // The image holds four items across and two down, so one item spans 0.25 by 0.5. Item 7 is
    // column 7 % 4 = 3 and row 7 / 4 = 1, which starts at (0.75, 0.5).
    EXPECT_FLOAT_EQ(q.br.texCoords.u, c.left + 0.25f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, c.top + 0.5f);
  }
  const ccColor3B cell = map->tileAt(ccg(1, 0));
  EXPECT_EQ(cell.r, 5);
  // Green and blue have no part in choosing the item, but they are kept and returned as the image
  // has them.
  EXPECT_EQ(cell.g, 99);
  EXPECT_EQ(cell.b, 9);
}

TEST_F(TileMapAtlasTest, SetTileReplacesOnlyExistingTiles) {
  CCTileMapAtlas* map = atlas();
  ASSERT_NE(map, nullptr);
  // These must be copies: a reference would follow the array and the comparison below could not
  // fail.
  const ccV3F_C4B_T2F_Quad before0 = quad(map, 0);
  const ccV3F_C4B_T2F_Quad before1 = quad(map, 1);

  map->setTile(ccc3(2, 0, 0), ccg(0, 0));  // an empty cell
  EXPECT_EQ(map->tileAt(ccg(0, 0)).r, 0);

  map->setTile(ccc3(2, 0, 0), ccg(2, 1));  // quad 2 only
  EXPECT_EQ(map->tileAt(ccg(2, 1)).r, 2);
  // Item 2 starts at 2 / 4 = 0.5 in the first row.
  EXPECT_FLOAT_EQ(quad(map, 2).tl.texCoords.u, 0.5f);
  EXPECT_FLOAT_EQ(quad(map, 2).tl.texCoords.v, 0.0f);
  EXPECT_EQ(memcmp(&quad(map, 0), &before0, sizeof(before0)), 0);
  EXPECT_EQ(memcmp(&quad(map, 1), &before1, sizeof(before1)), 0);

  // Red 0 shows item 0 and leaves the cell counting as empty.
  map->setTile(ccc3(0, 1, 1), ccg(1, 0));
  EXPECT_FLOAT_EQ(quad(map, 1).tl.texCoords.u, 0.0f);
  // The cell now counts as empty, so this write is refused although its quad still exists: both
  // the stored red and the texture coordinates stay at item 0.
  map->setTile(ccc3(3, 0, 0), ccg(1, 0));
  EXPECT_EQ(map->tileAt(ccg(1, 0)).r, 0);
  EXPECT_FLOAT_EQ(quad(map, 1).tl.texCoords.u, 0.0f);
}

TEST_F(TileMapAtlasTest, CellsOutsideTheImageAndOtherDepthsAreRefused) {
  CCTileMapAtlas* map = atlas();
  ASSERT_NE(map, nullptr);
  // The map is 3 by 2, so 3 and 2 are the first column and row outside. Reads there give black and
  // writes do nothing.
  for (const ccGridSize& cell : {ccg(3, 0), ccg(0, 2), ccg(-1, 0), ccg(0, -1)}) {
    const ccColor3B colour = map->tileAt(cell);
    EXPECT_EQ(colour.r + colour.g + colour.b, 0);
    map->setTile(ccc3(1, 1, 1), cell);
  }
  // Without the image there is nothing to read or rebuild from; updateAtlasValues must then keep
  // the three quads and not clear them.
  map->releaseMap();
  EXPECT_EQ(map->tileAt(ccg(1, 0)).r, 0);
  map->setTile(ccc3(1, 1, 1), ccg(1, 0));
  map->updateAtlasValues();
  EXPECT_EQ(map->getTextureAtlas()->getTotalQuads(), 3u) << "the drawn quads stay";

  EXPECT_EQ(atlas("map32.tga"), nullptr);
  EXPECT_EQ(atlas("missing.tga"), nullptr);
  // A tile width of 0 cannot divide the image into columns, so creation fails.
  EXPECT_EQ(CCTileMapAtlas::tileMapAtlasWithTileFile(fixturePath("tilemapatlas/items.png").c_str(),
                                                     fixturePath("tilemapatlas/map3x2.tga").c_str(), 0, 32),
            nullptr);
}

}  // namespace
