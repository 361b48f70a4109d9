#ifndef CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H
#define CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H

#include <string>

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXLayer.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXObjectGroup.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXXMLParser.h"

namespace crane2d {

// A TMX map: one CCTMXLayer child per visible layer (z-order and tag count
// the layers made), the object groups, properties and tile properties.
class CCTMXTiledMap : public CCNode {
 public:
  CCTMXTiledMap();
  ~CCTMXTiledMap() override;

  // Null when the file cannot be read or parsed.
  static CCTMXTiledMap* tiledMapWithTMXFile(const char* tmxFile);
  bool initWithTMXFile(const char* tmxFile);

  // The first layer of that name, or null.
  CCTMXLayer* layerNamed(const char* layerName);
  CCString* propertyNamed(const char* propertyName);

  virtual const CCSize& getMapSize() { return m_tMapSize; }
  virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
  virtual const CCSize& getTileSize() { return m_tTileSize; }
  virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
  virtual int getMapOrientation() { return m_nMapOrientation; }
  virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
  virtual CCMutableArray<CCTMXObjectGroup*>* getObjectGroups() { return m_pObjectGroups; }
  virtual void setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups);
  virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
  virtual void setProperties(CCStringToStringDictionary* properties);

 protected:
  CCTMXLayer* parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
  CCTMXTilesetInfo* tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);

  CCSize m_tMapSize;
  CCSize m_tTileSize;
  int m_nMapOrientation;
  CCMutableArray<CCTMXObjectGroup*>* m_pObjectGroups;
  CCStringToStringDictionary* m_pProperties;
  CCMutableDictionary<int, CCStringToStringDictionary*>* m_pTileProperties;
  CCMutableDictionary<std::string, CCTMXLayer*>* m_pTMXLayers;
};

}  // namespace crane2d

#endif
