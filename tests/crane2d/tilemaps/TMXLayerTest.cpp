/*
 * Loads TMX fixture maps into CCTMXTiledMap and checks the layers built from them, from tile
 * positions and depth to edits and the pixels drawn. The central rule is that three things stay in
 * step: the layer's grid of gids, its sorted list of occupied cells with one atlas quad each, and
 * the sprites that tileAt makes on demand. Cells are numbered row by row from the top left, so
 * cell (1, 1) of a map four wide is 5. Maps are never released by the tests; the fixture's
 * teardown clears the pool that holds them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "crane2d/textures/CCTextureCache.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXTiledMap.h"
#include "tests/crane2d/tilemaps/TestEnvironment.h"
#include "tests/support/crane2d/NodeFrame.h"
#include "tests/support/crane2d/SharedGLView.h"

using namespace crane2d;

namespace {

// The layers load their tileset images as textures: a GL context is needed.
class TMXLayerTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test touches textures without a
  // GL view. Scale and projection are set anew each time because the director is shared, and the
  // expected coordinates are written for a scale of 1.
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    CCDirector::sharedDirector()->setContentScaleFactor(1);
    CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
  }
  // The pool goes first, so that the maps let go of their textures before the texture cache is
  // purged.
  void TearDown() override {
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    CCTextureCache::purgeSharedTextureCache();
  }

  static CCTMXTiledMap* map(const std::string& name) {
    return CCTMXTiledMap::tiledMapWithTMXFile(fixturePath("tmx/" + name).c_str());
  }
  // Compares each axis on its own with a tolerance of 0.001, as positions are computed in floats.
  static bool near(const CCPoint& a, const CCPoint& b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }
};

// Atlas quads in step with the cell list.
void expectCells(CCTMXLayer* layer, const std::vector<unsigned int>& cells) {
  // The place of a cell in this list is the index of its quad in the atlas, so the two sizes must
  // agree and the order matters.
  EXPECT_EQ(layer->getAtlasCells(), cells);
  EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), cells.size());
}

TEST_F(TMXLayerTest, VisibleLayersOnlyCountedAsZAndTagAndTheFirstNameWins) {
  CCTMXTiledMap* tiled = map("layers.tmx");
  ASSERT_NE(tiled, nullptr);
  // ground, (hidden: none), top, ground again; "bare" has no tileset: not made.
  ASSERT_EQ(tiled->getChildrenCount(), 3u);
  const char* names[] = {"ground", "top", "ground"};
  for (int i = 0; i < 3; ++i) {
    auto* layer = static_cast<CCTMXLayer*>(tiled->getChildren()->objectAtIndex(i));
    EXPECT_STREQ(layer->getLayerName(), names[i]);
    EXPECT_EQ(layer->getZOrder(), i);
    // Z order and tag count only the layers that were made: the hidden layer lies between "ground"
    // and "top" in the file, yet "top" gets 1 and not 2.
    EXPECT_EQ(layer->getTag(), i);
  }
  CCTMXLayer* ground = tiled->layerNamed("ground");
  ASSERT_NE(ground, nullptr);
  // Two layers bear this name; tag 0 shows that the lookup returned the earlier one.
  EXPECT_EQ(ground->getTag(), 0);
  EXPECT_EQ(tiled->layerNamed("hidden"), nullptr);
  EXPECT_EQ(tiled->layerNamed("bare"), nullptr);
  EXPECT_EQ(tiled->layerNamed(nullptr), nullptr);
  EXPECT_EQ(tiled->getContentSize().width, 128);
  EXPECT_EQ(tiled->getContentSize().height, 96);
  // An ortho offset of (1, 2) tiles.
  EXPECT_TRUE(near(tiled->layerNamed("top")->getPosition(), CCPoint(32, -64)));
  // The layer's own opacity is handed on to a sprite made from one of its tiles.
  EXPECT_EQ(ground->tileAt(CCPoint(0, 0))->getOpacity(), 127);
  EXPECT_EQ(map("bad.tmx"), nullptr);
  CCTMXTiledMap* noImage = map("noimage.tmx");
  ASSERT_NE(noImage, nullptr);
  EXPECT_EQ(noImage->getChildrenCount(), 0u) << "a layer whose tileset image cannot be loaded is not made";
}

// Cell rows count downwards while positions count upwards from the bottom. With ten rows of 32
// pixels, row 0 lies at (10 - 0 - 1) * 32 = 288 and row 9 at 0. On the isometric map one column to
// the right moves a tile by (32, -16), half a tile each way. On the hexagonal map columns are 24
// apart and odd ones sit 16 lower: 288, 272, 288.
TEST_F(TMXLayerTest, PositionsPerOrientation) {
  const struct {
    const char* file;
    CCPoint cell, position;
  } cases[] = {
      {"properties.tmx", CCPoint(0, 0), CCPoint(0, 288)},  {"properties.tmx", CCPoint(9, 9), CCPoint(288, 0)},
      {"iso.tmx", CCPoint(0, 0), CCPoint(288, 288)},       {"iso.tmx", CCPoint(1, 0), CCPoint(320, 272)},
      {"hex.tmx", CCPoint(0, 0), CCPoint(0, 288)},         {"hex.tmx", CCPoint(1, 0), CCPoint(24, 272)},
      {"hex.tmx", CCPoint(2, 0), CCPoint(48, 288)},
      {"odd.tmx", CCPoint(1, 1), CCPoint(32, 32)},  // an unknown name leaves the orientation at 0
  };
  for (const auto& c : cases) {
    CCTMXTiledMap* tiled = map(c.file);
    ASSERT_NE(tiled, nullptr) << c.file;
    auto* layer = static_cast<CCTMXLayer*>(tiled->getChildren()->objectAtIndex(0));
    const CCPoint at = layer->positionAt(c.cell);
    EXPECT_TRUE(near(at, c.position)) << c.file << " " << c.cell.x << "," << c.cell.y << " -> " << at.x << "," << at.y;
  }
  EXPECT_EQ(map("properties.tmx")->getContentSize().width, 320);
}

// A fixed depth is the same for every cell, here -5 from the layer's cc_vertexz property.
// Automatic depth brings lower rows nearer: with ten rows, row 0 gets -(10 - 0) = -10 and row 9
// gets -(10 - 9) = -1. The isometric map counts both axes, so (9, 9) gets -(20 - 18) = -2.
TEST_F(TMXLayerTest, VertexZFixedOrAutomatic) {
  const struct {
    const char* file;
    CCPoint cell;
    float z;
  } cases[] = {
      {"properties.tmx", CCPoint(0, 0), -5}, {"properties.tmx", CCPoint(4, 7), -5},
      {"autoz.tmx", CCPoint(3, 0), -10},     {"autoz.tmx", CCPoint(3, 9), -1},
      {"autoz_iso.tmx", CCPoint(0, 0), -20}, {"autoz_iso.tmx", CCPoint(9, 9), -2},
      {"ortho_base64.tmx", CCPoint(0, 0), 0},
  };
  for (const auto& c : cases) {
    CCTMXTiledMap* tiled = map(c.file);
    ASSERT_NE(tiled, nullptr) << c.file;
    auto* layer = static_cast<CCTMXLayer*>(tiled->getChildren()->objectAtIndex(0));
    CCSprite* tile = layer->tileAt(c.cell);
    ASSERT_NE(tile, nullptr) << c.file;
    EXPECT_EQ(tile->getVertexZ(), c.z) << c.file << " " << c.cell.x << "," << c.cell.y;
  }
}

TEST_F(TMXLayerTest, TileOperationsKeepQuadsSpritesAndCellsInStep) {
  CCTMXTiledMap* tiled = map("ortho_base64.tmx");
  ASSERT_NE(tiled, nullptr);
  CCTMXLayer* layer = tiled->layerNamed("ground");
  // Grid 1 2 3 4 / 0 1 0 2 / 4 4 0 0: cells 0-3, 5, 7, 8 and 9 have tiles.
  expectCells(layer, {0, 1, 2, 3, 5, 7, 8, 9});
  // The image size is known only once the layer has its texture: four tiles of 32 pixels.
  EXPECT_EQ(layer->getTileSet()->m_tImageSize.width, 128);

  // The first tileAt for a cell makes the sprite and later calls return the same one. Its tag is
  // the cell number, 1 + 1 * 4 = 5, and its atlas index is 4 because cells 0 to 3 hold the quads
  // before it.
  CCSprite* sprite = layer->tileAt(CCPoint(1, 1));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTag(), 5);
  EXPECT_EQ(sprite->getAtlasIndex(), 4u);
  EXPECT_EQ(layer->tileAt(CCPoint(1, 1)), sprite) << "made once";
  EXPECT_TRUE(near(sprite->getPosition(), CCPoint(32, 32)));

  const struct {
    const char* step;
    unsigned int gid;  // 0 removes
    CCPoint cell;
    std::vector<unsigned int> cells;
    unsigned int spriteIndex;
  } steps[] = {
      {"insert before the sprite", 2, CCPoint(0, 1), {0, 1, 2, 3, 4, 5, 7, 8, 9}, 5},
      {"remove a quad-only tile before it", 0, CCPoint(0, 0), {1, 2, 3, 4, 5, 7, 8, 9}, 4},
      {"insert after it", 1, CCPoint(2, 2), {1, 2, 3, 4, 5, 7, 8, 9, 10}, 4},
      {"update a quad-only tile", 4, CCPoint(1, 0), {1, 2, 3, 4, 5, 7, 8, 9, 10}, 4},
      {"same gid: nothing", 4, CCPoint(1, 0), {1, 2, 3, 4, 5, 7, 8, 9, 10}, 4},
      {"gid 0 on an empty cell: nothing", 0, CCPoint(3, 2), {1, 2, 3, 4, 5, 7, 8, 9, 10}, 4},
  };
  // The steps build on each other, so their order matters: each row's cell list is the state left
  // by the one before. The sprite at cell 5 follows its quad: filling cell 4 shifts it from 4 to
  // 5, emptying cell 0 brings it back to 4, and changes behind it leave it alone.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    layer->setTileGID(s.gid, s.cell);
    expectCells(layer, s.cells);
    EXPECT_EQ(layer->tileGIDAt(s.cell), s.gid);
    EXPECT_EQ(sprite->getAtlasIndex(), s.spriteIndex);
  }

  // A sprite's cell takes the new gid through the sprite's rectangle.
  layer->setTileGID(3, CCPoint(1, 1));
  // Gid 3 is the third tile of the image's first row, so its rectangle starts at (3 - 1) * 32 =
  // 64.
  EXPECT_EQ(sprite->getTextureRect().origin.x, 64);
  EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 1)), 3u);
  // Removing the sprite's tile removes the sprite and its quad.
  layer->removeTileAt(CCPoint(1, 1));
  expectCells(layer, {1, 2, 3, 4, 7, 8, 9, 10});
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(layer->tileAt(CCPoint(1, 1)), nullptr);

  // A sprite removed as a child empties its cell.
  CCSprite* other = layer->tileAt(CCPoint(3, 1));
  // This sprite stands for cell 3 + 1 * 4 = 7. Removing it by the general child route has to do
  // the same bookkeeping as removeTileAt, or its quad and gid would outlive it.
  ASSERT_NE(other, nullptr);
  layer->removeChild(other, true);
  expectCells(layer, {1, 2, 3, 4, 8, 9, 10});
  EXPECT_EQ(layer->tileGIDAt(CCPoint(3, 1)), 0u);
  layer->addChild(CCSprite::spriteWithTexture(layer->getTexture()));
  EXPECT_EQ(layer->getChildrenCount(), 0u) << "a layer takes no children";
}

TEST_F(TMXLayerTest, CellsOutsideTheLayerAndAfterReleaseAreRefused) {
  CCTMXLayer* layer = map("ortho_base64.tmx")->layerNamed("ground");
  // The map is 4 by 3, so 4 and 3 are the first column and row outside. Without a column check,
  // (4, 0) would land on cell 4, which is really (0, 1). The value -0.5 would be cut to 0, and
  // 1e30 does not fit an integer, so the range has to be checked before the conversion.
  for (const CCPoint& cell : {CCPoint(4, 0), CCPoint(0, 3), CCPoint(-1, 0), CCPoint(0, -0.5f), CCPoint(1e30f, 0)}) {
    EXPECT_EQ(layer->tileAt(cell), nullptr);
    EXPECT_EQ(layer->tileGIDAt(cell), 0u);
    layer->setTileGID(1, cell);
    layer->removeTileAt(cell);
  }
  expectCells(layer, {0, 1, 2, 3, 5, 7, 8, 9});
  // Releasing the map gives up the grid but not the quads. From then on reads give null or 0,
  // edits do nothing, and setupTiles neither adds tiles nor clears the eight that are drawn.
  layer->releaseMap();
  EXPECT_EQ(layer->tileAt(CCPoint(0, 0)), nullptr);
  EXPECT_EQ(layer->tileGIDAt(CCPoint(0, 0)), 0u);
  layer->setTileGID(2, CCPoint(0, 0));
  layer->removeTileAt(CCPoint(0, 0));
  layer->setupTiles();
  EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 8u) << "the drawn tiles stay";
}

TEST_F(TMXLayerTest, ALayerDrawsItsTilesIntoTheFramebuffer) {
  CCTMXTiledMap* tiled = map("ortho_zlib.tmx");
  ASSERT_NE(tiled, nullptr);
  using Rgb = std::array<std::uint8_t, 3>;
  using testsupport::drawNodeFrame;
  // Pixels are read at tile centres with y counted from the bottom: (48, 80) is column 1 of the
  // top row, as 32 to 64 is column 1 and 64 to 96 is row 0.
  auto pixel = testsupport::framebufferRgb;
  drawNodeFrame(tiled);
  // Row 0 of the map is at the top (y 64 to 96): red, green, blue, white.
  EXPECT_EQ(pixel(16, 80), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel(48, 80), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixel(80, 80), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixel(112, 80), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixel(16, 48), (Rgb{0, 0, 0})) << "an empty cell";
  EXPECT_EQ(pixel(48, 48), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel(16, 16), (Rgb{255, 255, 255}));

  // A changed tile and a moved tile sprite show at the next draw.
  CCTMXLayer* layer = tiled->layerNamed("ground");
  layer->setTileGID(3, CCPoint(0, 1));
  // tileAt turns the quad into a sprite here, and hiding that sprite must blank its cell, not just
  // leave the old red quad.
  layer->tileAt(CCPoint(0, 0))->setIsVisible(false);
  drawNodeFrame(tiled);
  EXPECT_EQ(pixel(16, 48), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixel(16, 80), (Rgb{0, 0, 0}));
}

TEST_F(TMXLayerTest, AnEditorMapDrawsItsFlippedCellsUnflippedFromItsExternalTileset) {
  CCTMXTiledMap* tiled = map("editor.tmx");
  ASSERT_NE(tiled, nullptr);
  using Rgb = std::array<std::uint8_t, 3>;
  auto pixel = testsupport::framebufferRgb;
  testsupport::drawNodeFrame(tiled);
  // The same picture as the plain grid gives: the tileset starts at gid 5, so each gid is four
  // higher and shows the same tile. For example (112, 48) is column 3 of row 1, gid 6, the green
  // tile.
  const struct {
    int x, y;
    Rgb colour;
  } cells[] = {{16, 80, {255, 0, 0}},      {48, 80, {0, 255, 0}},     {80, 80, {0, 0, 255}},
               {112, 80, {255, 255, 255}}, {48, 48, {255, 0, 0}},     {112, 48, {0, 255, 0}},
               {16, 48, {0, 0, 0}},        {16, 16, {255, 255, 255}}, {48, 16, {255, 255, 255}}};
  for (const auto& c : cells) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.x << ", " << c.y;
  CCTMXLayer* layer = tiled->layerNamed("ground");
  // The gids come back without their flip bits: 2 + 4 = 6 and 1 + 4 = 5.
  EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 0)), 6u);
  EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 1)), 5u);
}

}  // namespace
