/*
 * Builds a tile map's node tree from a file. initWithTMXFile has CCTMXMapInfo parse the file,
 * takes over its sizes, object groups and property dictionaries, then walks the layer records. For
 * each visible record, tilesetForLayer picks one tileset and parseLayer turns the pair into a
 * layer node, which becomes a child and is filed under its name. The parsed info is autoreleased,
 * so nothing here deletes it.
 */
#include "crane2d/tileMap_parallax_nodes/CCTMXTiledMap.h"

#include <algorithm>

#include "crane2d/ccMacros.h"
#include "crane2d/platform/CCCommon.h"

namespace crane2d {

CCTMXTiledMap::CCTMXTiledMap()
    : m_tMapSize(CCSizeZero),
      m_tTileSize(CCSizeZero),
      m_nMapOrientation(0),
      m_pObjectGroups(nullptr),
      m_pProperties(nullptr),
      m_pTileProperties(nullptr),
      m_pTMXLayers(nullptr) {}

CCTMXTiledMap::~CCTMXTiledMap() {
  CC_SAFE_RELEASE(m_pProperties);
  CC_SAFE_RELEASE(m_pObjectGroups);
  CC_SAFE_RELEASE(m_pTileProperties);
  CC_SAFE_RELEASE(m_pTMXLayers);
}

CCTMXTiledMap* CCTMXTiledMap::tiledMapWithTMXFile(const char* tmxFile) {
  CCTMXTiledMap* map = new CCTMXTiledMap();
  if (map->initWithTMXFile(tmxFile)) {
    map->autorelease();
    return map;
  }
  delete map;
  return nullptr;
}

bool CCTMXTiledMap::initWithTMXFile(const char* tmxFile) {
  setContentSize(CCSizeZero);
  CCTMXMapInfo* mapInfo = CCTMXMapInfo::formatWithTMXFile(tmxFile);
  if (mapInfo == nullptr) return false;

  m_tMapSize = mapInfo->getMapSize();
  m_tTileSize = mapInfo->getTileSize();
  m_nMapOrientation = mapInfo->getOrientation();
  setObjectGroups(mapInfo->getObjectGroups());
  setProperties(mapInfo->getProperties());
  ccReplaceRetained(m_pTileProperties, mapInfo->getTileProperties());

  int made = 0;
  for (CCTMXLayerInfo* layerInfo : *mapInfo->getLayers()) {
    if (!layerInfo->m_bVisible) continue;
    CCTMXLayer* layer = parseLayer(layerInfo, mapInfo);
    if (layer == nullptr) continue;
    // The counter moves only when a layer is made, so hidden or failed layers leave no gap: with
    // layers A, hidden B and C, C gets z-order and tag 1.
    addChild(layer, made, made);
    if (m_pTMXLayers == nullptr) m_pTMXLayers = new CCMutableDictionary<std::string, CCTMXLayer*>();
    m_pTMXLayers->setObject(layer, layerInfo->m_sName);  // the first layer keeps a shared name
    const CCSize& own = getContentSize();
    const CCSize& size = layer->getContentSize();
    // Width and height grow separately: layers of 320 x 160 and 160 x 320 give the map 320 x 320.
    setContentSize(CCSize(std::max(own.width, size.width), std::max(own.height, size.height)));
    ++made;
  }
  return true;
}

CCTMXTilesetInfo* CCTMXTiledMap::tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo) {
  const unsigned int cells = layerInfo->cellCount();
  CCMutableArray<CCTMXTilesetInfo*>* tilesets = mapInfo->getTilesets();
  // Searches from the last tileset back and takes the first whose first gid is reached by some
  // non-empty cell. With first gids 1 and 101, a layer holding only gids 5 and 7 fails the test
  // for 101 and gets the tileset starting at 1. A layer of empty cells gets none.
  for (auto it = tilesets->rbegin(); it != tilesets->rend(); ++it) {
    CCTMXTilesetInfo* tileset = *it;
    for (unsigned int i = 0; layerInfo->m_pTiles && i < cells; ++i) {
      const unsigned int gid = layerInfo->m_pTiles[i];
      if (gid != 0 && gid >= tileset->m_uFirstGid) return tileset;
    }
  }
  return nullptr;
}

CCTMXLayer* CCTMXTiledMap::parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo) {
  CCTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
  // A null tileset is passed on deliberately: the factory answers null for it too, and the log
  // below tells the two failures apart by the pointer.
  CCTMXLayer* layer = CCTMXLayer::layerWithTilesetInfo(tileset, layerInfo, mapInfo);
  if (layer == nullptr) {
    CCLog("CCTMXTiledMap: layer \"%s\" has %s; not made", layerInfo->m_sName.c_str(),
          tileset ? "a tileset image that cannot be loaded" : "no tileset");
    return nullptr;
  }
  // The layer owns the tile array now.
  layerInfo->m_bOwnTiles = false;
  layer->setupTiles();
  return layer;
}

CCTMXLayer* CCTMXTiledMap::layerNamed(const char* layerName) {
  return m_pTMXLayers && layerName ? m_pTMXLayers->objectForKey(layerName) : nullptr;
}

CCString* CCTMXTiledMap::propertyNamed(const char* propertyName) {
  return m_pProperties && propertyName ? m_pProperties->objectForKey(propertyName) : nullptr;
}

void CCTMXTiledMap::setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups) { ccReplaceRetained(m_pObjectGroups, groups); }

void CCTMXTiledMap::setProperties(CCStringToStringDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

}  // namespace crane2d
