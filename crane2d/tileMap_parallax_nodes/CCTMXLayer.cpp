/*
 * Draws one layer of a tile map as a sprite batch, with one quad for each non-empty cell. m_pTiles
 * holds a gid per cell, row by row, at z = x + y * width, and 0 means empty. m_atlasIndexArray
 * lists the z of each filled cell in ascending order, and a cell's place in that list is the index
 * of its quad, so list and quads have to change together. Sprites are made only when tileAt asks
 * for one, and carry z as their tag. setupTiles must run once after a successful init, before
 * cells are edited.
 */
#include "crane2d/tileMap_parallax_nodes/CCTMXLayer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {

CCTMXLayer::CCTMXLayer()
    : m_tLayerSize(CCSizeZero),
      m_tMapTileSize(CCSizeZero),
      m_pTiles(nullptr),
      m_pTileSet(nullptr),
      m_uLayerOrientation(0),
      m_pProperties(nullptr),
      m_cOpacity(255),
      m_uMinGID(0),
      m_uMaxGID(0),
      m_nVertexZvalue(0),
      m_bUseAutomaticVertexZ(false),
      m_fAlphaFuncValue(0),
      m_pReusedTile(nullptr),
      m_bMapReleased(false),
      m_fContentScaleFactor(1) {}

CCTMXLayer::~CCTMXLayer() {
  CC_SAFE_RELEASE(m_pTileSet);
  CC_SAFE_RELEASE(m_pReusedTile);
  CC_SAFE_RELEASE(m_pProperties);
  delete[] m_pTiles;
}

CCTMXLayer* CCTMXLayer::layerWithTilesetInfo(CCTMXTilesetInfo* tileset, CCTMXLayerInfo* layerInfo,
                                             CCTMXMapInfo* mapInfo) {
  CCTMXLayer* layer = new CCTMXLayer();
  if (layer->initWithTilesetInfo(tileset, layerInfo, mapInfo)) {
    layer->autorelease();
    return layer;
  }
  // Each failing path of the init returns before the tile array is taken over, so this delete does
  // not free the array of layerInfo.
  delete layer;
  return nullptr;
}

bool CCTMXLayer::initWithTilesetInfo(CCTMXTilesetInfo* tileset, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo) {
  if (layerInfo == nullptr || mapInfo == nullptr) return false;
  const unsigned int cells = layerInfo->cellCount();
  // Room for about a third of the cells, as layers are often sparse: 100 cells give 36. The added
  // 1 keeps the capacity above zero for an empty layer.
  const unsigned int capacity = static_cast<unsigned int>(cells * 0.35f + 1);
  CCTexture2D* texture =
      tileset ? CCTextureCache::sharedTextureCache()->addImage(tileset->m_sSourceImage.c_str()) : nullptr;
  if (!CCSpriteBatchNode::initWithTexture(texture, capacity)) return false;

  m_sLayerName = layerInfo->m_sName;
  m_tLayerSize = layerInfo->m_tLayerSize;
  // The layer takes the record's tile array (the map marks the record).
  m_pTiles = layerInfo->m_pTiles;
  m_uMinGID = layerInfo->m_uMinGID;
  m_uMaxGID = layerInfo->m_uMaxGID;
  m_cOpacity = layerInfo->m_cOpacity;
  setProperties(CCStringToStringDictionary::dictionaryWithDictionary(layerInfo->getProperties()));
  m_pProperties->release();  // dictionaryWithDictionary hands out its own reference
  m_fContentScaleFactor = CC_CONTENT_SCALE_FACTOR();
  setTileSet(tileset);
  m_tMapTileSize = mapInfo->getTileSize();
  m_uLayerOrientation = static_cast<unsigned int>(mapInfo->getOrientation());

  // The offset is in cells. Its y is negated because map rows run downwards while node positions
  // grow upwards: (2, 3) with 32 x 32 tiles gives (64, -96). In an isometric layer with 64 x 32
  // tiles, (2, 0) gives (64, -32).
  const CCPoint& offset = layerInfo->m_tOffset;
  CCPoint offsetInPixels = CCPointZero;
  if (m_uLayerOrientation == CCTMXOrientationOrtho) {
    offsetInPixels = CCPoint(offset.x * m_tMapTileSize.width, -offset.y * m_tMapTileSize.height);
  } else if (m_uLayerOrientation == CCTMXOrientationIso) {
    offsetInPixels = CCPoint(m_tMapTileSize.width / 2 * (offset.x - offset.y),
                             m_tMapTileSize.height / 2 * (-offset.x - offset.y));
  }
  setPositionInPixels(offsetInPixels);

  m_atlasIndexArray.clear();
  m_atlasIndexArray.reserve(std::max(cells, 1u));
  setContentSizeInPixels(CCSize(m_tLayerSize.width * m_tMapTileSize.width, m_tLayerSize.height * m_tMapTileSize.height));
  // From here on the tile size is in points. The position and content size above need it in
  // pixels, so this division has to come after them.
  m_tMapTileSize = CCSize(m_tMapTileSize.width / m_fContentScaleFactor, m_tMapTileSize.height / m_fContentScaleFactor);

  m_bUseAutomaticVertexZ = false;
  m_nVertexZvalue = 0;
  m_fAlphaFuncValue = 0;
  return true;
}

// The layer owns the array and frees it with delete[], so it must come from new[]. Handing in the
// current array again is harmless. Neither the quads nor the cell list change here.
void CCTMXLayer::setTiles(unsigned int* tiles) {
  if (tiles != m_pTiles) delete[] m_pTiles;
  m_pTiles = tiles;
}

void CCTMXLayer::setTileSet(CCTMXTilesetInfo* tileset) { ccReplaceRetained(m_pTileSet, tileset); }

void CCTMXLayer::setProperties(CCStringToStringDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

void CCTMXLayer::releaseMap() {
  delete[] m_pTiles;
  m_pTiles = nullptr;
  // Swapping with an empty vector gives the memory back, which clear() would not do. The quads
  // stay in the atlas, so the layer can still be drawn, but its cells can no longer be read or
  // edited.
  std::vector<unsigned int>().swap(m_atlasIndexArray);
  m_bMapReleased = true;
}

CCString* CCTMXLayer::propertyNamed(const char* propertyName) {
  return m_pProperties && propertyName ? m_pProperties->objectForKey(propertyName) : nullptr;
}

void CCTMXLayer::parseInternalProperties() {
  if (CCString* vertexZ = propertyNamed("cc_vertexz")) {
    if (vertexZ->getString() == "automatic") {
      m_bUseAutomaticVertexZ = true;
    } else {
      // Text that is not a number gives 0. The clamp is for platforms where long is wider than
      // int, so that the cast cannot change a huge value into an unrelated one.
      m_nVertexZvalue = static_cast<int>(std::clamp<long>(std::strtol(vertexZ->c_str(), nullptr, 10), INT_MIN, INT_MAX));
    }
  }
  if (CCString* alpha = propertyNamed("cc_alpha_func")) m_fAlphaFuncValue = static_cast<float>(std::atof(alpha->c_str()));
}

void CCTMXLayer::setupTiles() {
  if (m_bMapReleased || m_pTiles == nullptr || m_pTileSet == nullptr) {
    CCLog("CCTMXLayer::setupTiles: the layer has no tiles; nothing set up");
    return;
  }
  m_pTileSet->m_tImageSize = m_pobTextureAtlas->getTexture()->getContentSizeInPixels();
  // Nearest-pixel sampling keeps the colours of neighbouring tiles in the tileset image from
  // bleeding in at tile edges.
  m_pobTextureAtlas->getTexture()->setAliasTexParameters();
  // Has to come before the loop, since vertexZForPos reads these settings for each tile appended.
  parseInternalProperties();
  const unsigned int width = static_cast<unsigned int>(m_tLayerSize.width);
  const unsigned int height = static_cast<unsigned int>(m_tLayerSize.height);
  // Going row by row visits the cells in ascending z, which lets appendTileForGID add at the end
  // and still keep the list sorted. A second run would append each filled cell again and break
  // that order.
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      const unsigned int gid = m_pTiles[x + y * width];
      if (gid == 0) continue;
      appendTileForGID(gid, CCPoint(static_cast<float>(x), static_cast<float>(y)));
      m_uMinGID = std::min(gid, m_uMinGID);
      m_uMaxGID = std::max(gid, m_uMaxGID);
    }
  }
}

// ---- cells and the cell list ----

bool CCTMXLayer::cellIndex(const CCPoint& position, const char* operation, unsigned int& z) {
  if (m_bMapReleased || m_pTiles == nullptr) {
    CCLog("CCTMXLayer::%s: the layer's map was released", operation);
    return false;
  }
  // Fractions of a cell are dropped on both sides, so (3.7, 2) in a layer 10 wide is cell 3 + 2 *
  // 10 = 23.
  const float width = std::trunc(m_tLayerSize.width);
  const float height = std::trunc(m_tLayerSize.height);
  // Written as a negated "inside" test so that NaN, for which each comparison is false, is refused
  // as well.
  if (!(position.x >= 0 && position.x < width && position.y >= 0 && position.y < height)) {
    CCLog("CCTMXLayer::%s: (%g, %g) lies outside the layer", operation, position.x, position.y);
    return false;
  }
  z = static_cast<unsigned int>(position.x) + static_cast<unsigned int>(position.y) * static_cast<unsigned int>(width);
  return true;
}

// A binary search, so the list must be sorted. In the list 2, 5, 9 cell 5 has index 1; for cell 6
// the search stops at 9, and the result is false with index left alone.
bool CCTMXLayer::atlasIndexForExistantZ(unsigned int z, unsigned int& index) {
  auto found = std::lower_bound(m_atlasIndexArray.begin(), m_atlasIndexArray.end(), z);
  if (found == m_atlasIndexArray.end() || *found != z) return false;
  index = static_cast<unsigned int>(found - m_atlasIndexArray.begin());
  return true;
}

// The place a cell not yet listed has to take to keep the order: for cell 6 in the list 2, 5, 9 it
// is 2, just before 9.
unsigned int CCTMXLayer::atlasIndexForNewZ(unsigned int z) {
  return static_cast<unsigned int>(std::upper_bound(m_atlasIndexArray.begin(), m_atlasIndexArray.end(), z) -
                                   m_atlasIndexArray.begin());
}

void CCTMXLayer::insertCell(unsigned int z, unsigned int index) {
  // The room doubles when the list would fill it.
  if (m_atlasIndexArray.size() + 1 >= m_atlasIndexArray.capacity()) m_atlasIndexArray.reserve(m_atlasIndexArray.capacity() * 2 + 1);
  // The index is limited to the list's size, since inserting beyond the end is undefined. Keeping
  // the order is up to the caller.
  m_atlasIndexArray.insert(m_atlasIndexArray.begin() + std::min<size_t>(index, m_atlasIndexArray.size()), z);
}

// Adding or removing a cell shifts the index of each later one. The sprites from tileAt store
// their index, so it is looked up again here by the z in their tag.
void CCTMXLayer::reindexTileSprites() {
  CCArray* children = getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    auto* sprite = static_cast<CCSprite*>(children->objectAtIndex(i));
    unsigned int index = 0;
    if (atlasIndexForExistantZ(static_cast<unsigned int>(sprite->getTag()), index)) sprite->setAtlasIndex(index);
  }
}

// ---- tile geometry ----

CCRect CCTMXLayer::rectForGID(unsigned int gid) {
  CCRect rect = m_pTileSet->rectForGID(gid);
  // The tileset answers in pixels and sprites are placed in points: at scale 2, a 32-pixel tile at
  // x 64 becomes 16 wide at x 32.
  return CCRect(rect.origin.x / m_fContentScaleFactor, rect.origin.y / m_fContentScaleFactor,
                rect.size.width / m_fContentScaleFactor, rect.size.height / m_fContentScaleFactor);
}

CCPoint CCTMXLayer::positionAt(const CCPoint& position) {
  switch (m_uLayerOrientation) {
    case CCTMXOrientationOrtho:
      return positionForOrthoAt(position);
    case CCTMXOrientationIso:
      return positionForIsoAt(position);
    case CCTMXOrientationHex:
      return positionForHexAt(position);
    default:
      return CCPointZero;
  }
}

CCPoint CCTMXLayer::positionForOrthoAt(const CCPoint& position) {
  // Row 0 is the top of the map but y grows upwards, so rows are counted from the other end. With
  // 10 rows of 32 x 32 tiles, cell (3, 2) lies at (96, 224).
  return CCPoint(position.x * m_tMapTileSize.width, (m_tLayerSize.height - position.y - 1) * m_tMapTileSize.height);
}

CCPoint CCTMXLayer::positionForIsoAt(const CCPoint& position) {
  // A step along x goes half a tile right and half a tile down, and a step along y half left and
  // half down. In a 10 x 10 layer with 64 x 32 tiles, cell (0, 0) is at (288, 288) and cell (1, 0)
  // at (320, 272).
  return CCPoint(m_tMapTileSize.width / 2 * (m_tLayerSize.width + position.x - position.y - 1),
                 m_tMapTileSize.height / 2 * ((m_tLayerSize.height * 2 - position.x - position.y) - 2));
}

CCPoint CCTMXLayer::positionForHexAt(const CCPoint& position) {
  // Odd columns sit half a tile lower.
  const float shift = std::fmod(std::trunc(position.x), 2.0f) != 0 ? -m_tMapTileSize.height / 2 : 0;
  // Neighbouring columns overlap by a quarter of a tile: with tiles 64 wide, column 1 starts at
  // 48.
  return CCPoint(position.x * m_tMapTileSize.width * 3 / 4,
                 (m_tLayerSize.height - position.y - 1) * m_tMapTileSize.height + shift);
}

int CCTMXLayer::vertexZForPos(const CCPoint& position) {
  if (!m_bUseAutomaticVertexZ) return m_nVertexZvalue;
  switch (m_uLayerOrientation) {
    case CCTMXOrientationOrtho:
      // Rows nearer the bottom get the larger z and so lie in front: with 10 rows, row 0 gets -10
      // and row 9 gets -1.
      return static_cast<int>(-(m_tLayerSize.height - position.y));
    case CCTMXOrientationIso: {
      const unsigned int maxValue = static_cast<unsigned int>(m_tLayerSize.width + m_tLayerSize.height);
      // The same idea along the diagonals: in a 10 x 10 layer, cell (0, 0) gets -20 and cell (9,
      // 9) gets -2.
      return static_cast<int>(-(static_cast<float>(maxValue) - (position.x + position.y)));
    }
    default:
      return 0;
  }
}

// ---- making tiles ----

CCSprite* CCTMXLayer::prepareReusedTile(unsigned int gid, const CCPoint& position) {
  // Made on first use and then initialised afresh for each tile, so nothing of the previous cell
  // is left in it.
  if (m_pReusedTile == nullptr) m_pReusedTile = new CCSprite();
  m_pReusedTile->initWithBatchNode(this, rectForGID(gid));
  m_pReusedTile->setPosition(positionAt(position));
  m_pReusedTile->setVertexZ(static_cast<float>(vertexZForPos(position)));
  m_pReusedTile->setAnchorPoint(CCPointZero);
  m_pReusedTile->setOpacity(m_cOpacity);
  return m_pReusedTile;
}

void CCTMXLayer::appendTileForGID(unsigned int gid, const CCPoint& position) {
  const unsigned int z = static_cast<unsigned int>(position.x + position.y * static_cast<unsigned int>(m_tLayerSize.width));
  // The new quad goes after all others, which is right only if this cell's z is larger than each
  // one listed. m_pTiles is not written, as the gid was read from there.
  const unsigned int index = static_cast<unsigned int>(m_atlasIndexArray.size());
  addQuadFromSprite(prepareReusedTile(gid, position), index);
  insertCell(z, index);
}

void CCTMXLayer::insertTileForGID(unsigned int gid, const CCPoint& position) {
  const unsigned int z = static_cast<unsigned int>(position.x + position.y * static_cast<unsigned int>(m_tLayerSize.width));
  // Worked out before the list changes, so that the quad and the list entry go in at the same
  // index.
  const unsigned int index = atlasIndexForNewZ(z);
  addQuadFromSprite(prepareReusedTile(gid, position), index);
  insertCell(z, index);
  // Sprites behind the new cell now have quads one place further on, so their stored indices have
  // to be renewed.
  reindexTileSprites();
  m_pTiles[z] = gid;
}

void CCTMXLayer::updateTileForGID(unsigned int gid, const CCPoint& position) {
  const unsigned int z = static_cast<unsigned int>(position.x + position.y * static_cast<unsigned int>(m_tLayerSize.width));
  unsigned int index = 0;
  if (!atlasIndexForExistantZ(z, index)) {
    CCLog("CCTMXLayer::setTileGID: cell %u has no quad; not changed", z);
    return;
  }
  CCSprite* tile = prepareReusedTile(gid, position);
  // Points the shared sprite at the quad the cell already has, so the quad is rewritten where it
  // is and the cell list needs no change.
  tile->setAtlasIndex(index);
  tile->setDirty(true);
  tile->updateTransform();
  m_pTiles[z] = gid;
}

// ---- tile operations ----

CCSprite* CCTMXLayer::tileAt(const CCPoint& position) {
  unsigned int z = 0;
  if (!cellIndex(position, "tileAt", z)) return nullptr;
  const unsigned int gid = m_pTiles[z];
  if (gid == 0) return nullptr;
  // A cell has at most one sprite, and repeated calls return the same one.
  if (auto* existing = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) return existing;
  unsigned int index = 0;
  if (!atlasIndexForExistantZ(z, index)) {
    CCLog("CCTMXLayer::tileAt: cell %u has no quad", z);
    return nullptr;
  }
  CCSprite* tile = new CCSprite();
  tile->initWithBatchNode(this, rectForGID(gid));
  // Drops the fraction, so that (3.7, 2.2) places the sprite exactly on cell (3, 2).
  const CCPoint cell(std::trunc(position.x), std::trunc(position.y));
  tile->setPosition(positionAt(cell));
  tile->setVertexZ(static_cast<float>(vertexZForPos(cell)));
  tile->setAnchorPoint(CCPointZero);
  tile->setOpacity(m_cOpacity);
  // The cell's quad already exists, so the sprite takes over its index instead of adding a second
  // quad.
  addSpriteWithoutQuad(tile, index, static_cast<int>(z));
  // The layer holds the sprite from here on, so the reference from new is dropped. The caller must
  // retain the sprite to keep it after the tile is removed.
  tile->release();
  return tile;
}

unsigned int CCTMXLayer::tileGIDAt(const CCPoint& position) {
  unsigned int z = 0;
  // A result of 0 can mean an empty cell, a position outside the layer or a released map; only the
  // last two are logged.
  return cellIndex(position, "tileGIDAt", z) ? m_pTiles[z] : 0;
}

void CCTMXLayer::setTileGID(unsigned int gid, const CCPoint& position, bool /*flags*/) {
  unsigned int z = 0;
  if (!cellIndex(position, "setTileGID", z)) return;
  const unsigned int current = m_pTiles[z];
  if (current == gid) return;
  const CCPoint cell(std::trunc(position.x), std::trunc(position.y));
  if (gid == 0) {
    removeTileAt(cell);
  } else if (current == 0) {
    insertTileForGID(gid, cell);
  } else if (auto* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) {
    // The sprite from tileAt stands for this cell's quad, so the change goes through it. Writing
    // the quad directly would leave the sprite with the old rectangle.
    sprite->setTextureRect(rectForGID(gid));
    m_pTiles[z] = gid;
  } else {
    updateTileForGID(gid, cell);
  }
}

void CCTMXLayer::removeTileAt(const CCPoint& position) {
  unsigned int z = 0;
  if (!cellIndex(position, "removeTileAt", z) || m_pTiles[z] == 0) return;
  unsigned int index = 0;
  // A filled cell without a quad occurs when setupTiles has not run. The gid is then left as it
  // is.
  if (!atlasIndexForExistantZ(z, index)) {
    CCLog("CCTMXLayer::removeTileAt: cell %u has no quad", z);
    return;
  }
  m_pTiles[z] = 0;
  m_atlasIndexArray.erase(m_atlasIndexArray.begin() + index);
  if (auto* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) {
    // Calls the base class directly. This class's removeChild would look up the sprite's index in
    // the list, from which the cell is already gone, and so clear the cell after it.
    CCSpriteBatchNode::removeChild(sprite, true);
  } else {
    m_pobTextureAtlas->removeQuadAtIndex(index);
  }
  reindexTileSprites();
}

// ---- children and drawing ----

void CCTMXLayer::addChild(CCNode* /*child*/) { CCLog("CCTMXLayer::addChild: layers take no children"); }
// The overloads end in the one that only logs. Tile sprites join through addSpriteWithoutQuad in
// tileAt instead.
void CCTMXLayer::addChild(CCNode* child, int /*zOrder*/) { addChild(child); }
void CCTMXLayer::addChild(CCNode* child, int /*zOrder*/, int /*tag*/) { addChild(child); }

void CCTMXLayer::removeChild(CCNode* child, bool cleanup) {
  auto* sprite = static_cast<CCSprite*>(child);
  if (sprite == nullptr || m_pChildren == nullptr || !m_pChildren->containsObject(sprite)) return;
  // Read before the base class detaches the sprite. The index leads back to the cell: in the list
  // 2, 5, 9 index 1 empties cell 5. After releaseMap there is no cell to clear, and only the
  // sprite is removed.
  const unsigned int index = sprite->getAtlasIndex();
  if (!m_bMapReleased && m_pTiles != nullptr && index < m_atlasIndexArray.size()) {
    m_pTiles[m_atlasIndexArray[index]] = 0;
    m_atlasIndexArray.erase(m_atlasIndexArray.begin() + index);
  }
  CCSpriteBatchNode::removeChild(sprite, cleanup);
  reindexTileSprites();
}

void CCTMXLayer::draw() {
  if (!m_bUseAutomaticVertexZ) {
    CCSpriteBatchNode::draw();
    return;
  }
  // With a z per tile, the transparent parts of a tile could still write depth and hide tiles
  // behind them. The alpha test drops those pixels; at the default value of 0 that means only the
  // fully transparent ones. It is switched off again so that later nodes draw without it.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, m_fAlphaFuncValue);
  CCSpriteBatchNode::draw();
  glDisable(GL_ALPHA_TEST);
}

}  // namespace crane2d
