/*
 * Reads TMX fixtures into CCTMXMapInfo and checks the parsed data alone: no layer, texture or GL
 * view is involved. Most maps carry the same small grid, so different encodings, tileset sources
 * and faults can be measured against one list of gids. Three helpers load a map, copy a layer's
 * tiles into a vector and look up a property as text. Faults inside tile data leave empty cells in
 * a map that still loads, while an unusable map as a whole gives null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/tileMap_parallax_nodes/CCTMXXMLParser.h"
#include "tests/crane2d/tilemaps/TestEnvironment.h"

using namespace crane2d;

namespace {

// Four columns by three rows, listed row by row from the top; 0 is an empty cell.
const std::vector<unsigned int> kGrid = {1, 2, 3, 4, 0, 1, 0, 2, 4, 4, 0, 0};

CCTMXMapInfo* readMap(const std::string& name) { return CCTMXMapInfo::formatWithTMXFile(fixturePath("tmx/" + name).c_str()); }

// The raw tile array carries no length, so cellCount has to match what was allocated. A layer
// without an array gives an empty vector, which keeps it apart from a layer whose cells are all 0.
std::vector<unsigned int> tilesOf(CCTMXLayerInfo* layer) {
  if (layer->m_pTiles == nullptr) return {};
  return std::vector<unsigned int>(layer->m_pTiles, layer->m_pTiles + layer->cellCount());
}

std::string text(CCStringToStringDictionary* dictionary, const char* key) {
  CCString* value = dictionary ? dictionary->objectForKey(key) : nullptr;
  return value ? value->getString() : "<none>";
}

}  // namespace

TEST(TMXReader, EveryEncodingAndAnExternalTilesetReadTheSameGrid) {
  for (const char* name : {"ortho_base64.tmx", "ortho_gzip.tmx", "ortho_zlib.tmx", "external.tmx"}) {
    SCOPED_TRACE(name);
    CCTMXMapInfo* info = readMap(name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), CCTMXOrientationOrtho);
    EXPECT_EQ(info->getMapSize().width, 4);
    EXPECT_EQ(info->getMapSize().height, 3);
    EXPECT_EQ(info->getTileSize().width, 32);
    ASSERT_EQ(info->getLayers()->count(), 1u);
    EXPECT_EQ(tilesOf(info->getLayers()->getObjectAtIndex(0)), kGrid);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    CCTMXTilesetInfo* tileset = info->getTilesets()->getObjectAtIndex(0);
    EXPECT_EQ(tileset->m_uFirstGid, 1u);
    EXPECT_EQ(tileset->m_tTileSize.width, 32);
    EXPECT_EQ(tileset->m_sSourceImage, fixturePath("tmx/tiles.png")) << "relative to the map file";
    EXPECT_EQ(tileset->m_tImageSize.width, 0) << "set by the layer from its texture";
  }
  CCTMXMapInfo* external = readMap("external.tmx");
  ASSERT_NE(external, nullptr);
  EXPECT_EQ(external->getTilesets()->getObjectAtIndex(0)->m_sName, "ext");
  // Tile properties are keyed by gid, not by the id within the tileset: first gid 1 + id 1 = 2.
  EXPECT_EQ(text(external->getTileProperties()->objectForKey(2), "from"), "tsx");
}

// An external tileset normally gets its first gid from the map that refers to it; a first gid in
// the tileset file itself wins. The property on tile id 1 is looked up as well, since its key is
// built from the first gid: 5 + 1 = 6 for the editor map. A wrong first gid would therefore
// misplace the properties too.
TEST(TMXReader, ExternalTilesetsTakeTheMapsFirstGidUnlessTheyStateOne) {
  const struct {
    const char* file;
    unsigned int firstGid;  // of the last tileset
    unsigned int gidOfTileOne;
  } cases[] = {{"editor.tmx", 5, 6}, {"owngid.tmx", 1, 2}, {"external.tmx", 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CCTMXMapInfo* info = readMap(c.file);
    ASSERT_NE(info, nullptr);
    CCTMXTilesetInfo* tileset = info->getTilesets()->getLastObject();
    EXPECT_EQ(tileset->m_uFirstGid, c.firstGid);
    EXPECT_EQ(tileset->m_sSourceImage, fixturePath("tmx/tiles.png"));
    EXPECT_NE(info->getTileProperties()->objectForKey(static_cast<int>(c.gidOfTileOne)), nullptr);
  }
}

// TMX keeps the flip flags in the highest bits of each stored gid, and left in place they would
// give huge tile numbers. The tileset starts at 5 and not 1, so each filled cell is the plain
// grid's gid plus 4, while empty cells stay 0.
TEST(TMXReader, FlipFlagsAreNotPartOfTheGid) {
  CCTMXMapInfo* info = readMap("editor.tmx");
  ASSERT_NE(info, nullptr);
  std::vector<unsigned int> expected;
  for (unsigned int gid : kGrid) expected.push_back(gid ? gid + 4 : 0);
  EXPECT_EQ(tilesOf(info->getLayers()->getObjectAtIndex(0)), expected);
}

// An unknown orientation name is no reason to refuse the map: it is read and its orientation stays
// 0.
TEST(TMXReader, OrientationNames) {
  const struct {
    const char* file;
    int orientation;
  } cases[] = {{"ortho_base64.tmx", CCTMXOrientationOrtho}, {"iso.tmx", CCTMXOrientationIso},
               {"hex.tmx", CCTMXOrientationHex}, {"odd.tmx", 0}};
  for (const auto& c : cases) {
    CCTMXMapInfo* info = readMap(c.file);
    ASSERT_NE(info, nullptr) << c.file;
    EXPECT_EQ(info->getOrientation(), c.orientation) << c.file;
  }
}

// The reader keeps hidden layers and layers without a tileset; leaving them out is up to the map
// node. Offsets are still in tiles here, not in pixels.
TEST(TMXReader, LayerVisibilityOpacityAndOffset) {
  CCTMXMapInfo* info = readMap("layers.tmx");
  ASSERT_NE(info, nullptr);
  const struct {
    const char* name;
    bool visible;
    int opacity;
    CCPoint offset;
  } expected[] = {{"ground", true, 127, CCPointZero}, {"hidden", false, 255, CCPointZero},
                  {"top", true, 255, CCPoint(1, 2)},  {"ground", true, 255, CCPointZero},
                  {"bare", true, 255, CCPointZero}};
  ASSERT_EQ(info->getLayers()->count(), 5u);
  for (unsigned int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    CCTMXLayerInfo* layer = info->getLayers()->getObjectAtIndex(i);
    EXPECT_EQ(layer->m_sName, expected[i].name);
    EXPECT_EQ(layer->m_bVisible, expected[i].visible);
    EXPECT_EQ(layer->m_cOpacity, expected[i].opacity);
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(layer->m_tOffset, expected[i].offset));
    // The smallest gid starts above the largest, which marks an empty range: reading the tiles
    // does not narrow it.
    EXPECT_EQ(layer->m_uMinGID, 100000u);
    EXPECT_EQ(layer->m_uMaxGID, 0u);
  }
}

// Properties belong to the element that encloses them, be it map, layer, tile, group or object,
// and a repeated name does not overwrite the first value.
TEST(TMXReader, PropertiesAtEveryLevelKeepTheirFirstValue) {
  CCTMXMapInfo* info = readMap("properties.tmx");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(text(info->getProperties(), "author"), "me");
  CCTMXLayerInfo* layer = info->getLayers()->getObjectAtIndex(0);
  EXPECT_EQ(text(layer->getProperties(), "kind"), "first");
  EXPECT_EQ(text(layer->getProperties(), "cc_vertexz"), "-5");
  EXPECT_EQ(text(info->getTileProperties()->objectForKey(14), "solid"), "yes") << "first gid 11 + id 3";
  EXPECT_EQ(info->getTileProperties()->count(), 1u);

  ASSERT_EQ(info->getObjectGroups()->count(), 2u);
  CCTMXObjectGroup* spawns = info->getObjectGroups()->getObjectAtIndex(0);
  EXPECT_STREQ(spawns->getGroupName(), "spawns");
  EXPECT_EQ(text(spawns->getProperties(), "team"), "red");
  ASSERT_EQ(spawns->getObjects()->count(), 2u);
  CCStringToStringDictionary* hero = spawns->getObjects()->getObjectAtIndex(0);
  // Object positions are turned to count from the bottom of the map, which is 320 pixels high, and
  // name the object's lower edge. The hero's y of 284 plus its height of 16 puts its top at 300,
  // 20 below the map's top. The second object has no size, so its width is empty text and its y is
  // the map's full height.
  const struct {
    CCStringToStringDictionary* object;
    const char* key;
    const char* value;
  } cases[] = {
      {hero, "name", "hero"}, {hero, "type", "player"}, {hero, "x", "10"}, {hero, "y", "284"},
      {hero, "width", "8"},   {hero, "height", "16"},   {hero, "hp", "3"},
      {spawns->getObjects()->getObjectAtIndex(1), "y", "320"},
      {spawns->getObjects()->getObjectAtIndex(1), "width", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.object, c.key), c.value) << c.key;

  // A group at tile offset (1, 2) moves its objects by (32, 64) pixels.
  CCTMXObjectGroup* moved = info->getObjectGroups()->getObjectAtIndex(1);
  EXPECT_TRUE(CCPoint::CCPointEqualToPoint(moved->getPositionOffset(), CCPoint(32, 64)));
  CCStringToStringDictionary* box = moved->getObjects()->getObjectAtIndex(0);
  // The group's offset of 32 is already added to x: 5 + 32 = 37.
  EXPECT_EQ(text(box, "x"), "37");
  EXPECT_EQ(text(box, "y"), "246");  // 320 - 6 - 64 - 4
  EXPECT_EQ(spawns->getProperties()->count(), 1u) << "object properties stay on the object";
}

// Tiles repeat every 32 + 2 = 34 pixels after a margin of 1, and two whole columns fit into 100.
// Gid 14 is tile 14 - 11 = 3, so column 1 of row 1, at 1 + 34 = 35 both ways. Gid 15 is tile 4,
// column 0 of row 2, at y 1 + 2 * 34 = 69.
TEST(TMXReader, TileRectanglesWithSpacingAndMargin) {
  CCTMXTilesetInfo tileset;
  tileset.m_uFirstGid = 11;
  tileset.m_tTileSize = CCSize(32, 32);
  tileset.m_uSpacing = 2;
  tileset.m_uMargin = 1;
  tileset.m_tImageSize = CCSize(100, 100);
  const struct {
    unsigned int gid;
    CCPoint origin;
  } cases[] = {{11, CCPoint(1, 1)}, {12, CCPoint(35, 1)}, {14, CCPoint(35, 35)}, {15, CCPoint(1, 69)}};
  for (const auto& c : cases) {
    CCRect rect = tileset.rectForGID(c.gid);
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(rect.origin, c.origin)) << c.gid << ": " << rect.origin.x << "," << rect.origin.y;
    EXPECT_EQ(rect.size.width, 32);
  }
  // No whole column fits: every tile lies in the first row.
  tileset.m_tImageSize = CCSize(10, 10);
  // Tile 13 - 11 = 2 then sits at x 2 * 34 + 1 = 69, although that is outside the image.
  EXPECT_TRUE(CCPoint::CCPointEqualToPoint(tileset.rectForGID(13).origin, CCPoint(69, 1)));
  tileset.m_tTileSize = CCSize(0, 0);
  // With the spacing at 0 too, the step from tile to tile is 0. The call has no expected value; it
  // only has to return.
  tileset.m_uSpacing = 0;
  tileset.rectForGID(13);  // a zero step divides nothing
}

// A tileset that refers back to itself must end in one tileset and not in endless reading, and the
// layer data after it must still be read.
TEST(TMXReader, ExternalTilesetsNeverReadThemselvesAndNestOnlySoDeep) {
  CCTMXMapInfo* info = readMap("selfref.tmx");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->getTilesets()->count(), 1u);
  EXPECT_EQ(info->getTilesets()->getObjectAtIndex(0)->m_sName, "tiles");
  EXPECT_EQ(tilesOf(info->getLayers()->getObjectAtIndex(0)), kGrid);
}

TEST(TMXReader, FaultyTileDataLeavesCellsEmpty) {
  // Cells the data does not reach stay 0, so the short layer keeps its three gids and nine empty
  // cells. A broken layer does not spoil its neighbours: the third layer of the mixed map reads in
  // full after an empty second one. The second layer of the nested map has no tile array at all,
  // hence the empty list.
  const struct {
    const char* file;
    std::vector<std::vector<unsigned int>> layers;
  } cases[] = {
      {"short.tmx", {{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"undecodable.tmx", {std::vector<unsigned int>(12, 0)}},
      {"mixed.tmx", {kGrid, std::vector<unsigned int>(12, 0), {0, 0, 4, 4, 2, 0, 1, 0, 4, 3, 2, 1}}},
      {"nested.tmx", {std::vector<unsigned int>(12, 0), {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CCTMXMapInfo* info = readMap(c.file);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), c.layers.size());
    for (size_t i = 0; i < c.layers.size(); ++i) EXPECT_EQ(tilesOf(info->getLayers()->getObjectAtIndex(i)), c.layers[i]);
  }
}

// Here the caller gets no map at all, unlike damaged tile data, which still gives a map with empty
// cells.
TEST(TMXReader, UnreadableMapsGiveNull) {
  for (const char* name : {"bad.tmx", "huge.tmx", "no_such_map.tmx"}) {
    EXPECT_EQ(readMap(name), nullptr) << name;
  }
}
