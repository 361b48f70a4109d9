#ifndef CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H
#define CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H

#include <string>
#include <vector>

#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXXMLParser.h"

namespace crane2d {

class CCSprite;

// One layer of a TMX map: a sprite batch node on its tileset's texture with
// one quad per non-empty cell, in ascending cell order. A sprite exists for a
// cell only once tileAt asks for it (a child tagged with the cell index).
// Tile operations refuse (logged) cells outside the layer, any call after
// releaseMap and cells missing from the cell list.
class CCTMXLayer : public CCSpriteBatchNode {
 public:
  CCTMXLayer();
  ~CCTMXLayer() override;

  // Null without a tileset or when its image cannot be loaded.
  static CCTMXLayer* layerWithTilesetInfo(CCTMXTilesetInfo* tileset, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
  bool initWithTilesetInfo(CCTMXTilesetInfo* tileset, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
  // Makes the quads of every non-empty cell.
  void setupTiles();
  // Frees the tile array and the cell list; tile operations are refused after.
  void releaseMap();

  // The tile's sprite (made on first request) or null for an empty cell.
  CCSprite* tileAt(const CCPoint& tileCoordinate);
  unsigned int tileGIDAt(const CCPoint& tileCoordinate);
  // The flag has no effect. Gid 0 removes the tile.
  void setTileGID(unsigned int gid, const CCPoint& tileCoordinate, bool flags = false);
  void removeTileAt(const CCPoint& tileCoordinate);
  // The tile's position in points, for any cell.
  CCPoint positionAt(const CCPoint& tileCoordinate);
  CCString* propertyNamed(const char* propertyName);

  // Adds nothing: a layer's children are its tile sprites.
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  // Empties the sprite's cell, then removes the sprite and its quad.
  void removeChild(CCNode* child, bool cleanup) override;
  // With automatic vertex z, draws with the alpha test.
  void draw() override;

  virtual const CCSize& getLayerSize() { return m_tLayerSize; }
  virtual void setLayerSize(const CCSize& size) { m_tLayerSize = size; }
  virtual const CCSize& getMapTileSize() { return m_tMapTileSize; }
  virtual void setMapTileSize(const CCSize& size) { m_tMapTileSize = size; }
  virtual unsigned int* getTiles() { return m_pTiles; }
  // Takes a tile array of the layer's size (new[]), freeing the one it held.
  virtual void setTiles(unsigned int* tiles);
  virtual CCTMXTilesetInfo* getTileSet() { return m_pTileSet; }
  virtual void setTileSet(CCTMXTilesetInfo* tileset);
  virtual unsigned int getLayerOrientation() { return m_uLayerOrientation; }
  virtual void setLayerOrientation(unsigned int orientation) { m_uLayerOrientation = orientation; }
  virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
  virtual void setProperties(CCStringToStringDictionary* properties);

  const char* getLayerName() { return m_sLayerName.c_str(); }
  void setLayerName(const char* name) { m_sLayerName = name ? name : ""; }
  // The cell index of each atlas quad, in order (tests and tools).
  const std::vector<unsigned int>& getAtlasCells() const { return m_atlasIndexArray; }

 protected:
  // The cell index of a valid cell, or false (logged) for `operation`.
  bool cellIndex(const CCPoint& position, const char* operation, unsigned int& z);
  // The atlas index of a cell in the list, or false.
  bool atlasIndexForExistantZ(unsigned int z, unsigned int& index);
  unsigned int atlasIndexForNewZ(unsigned int z);
  void insertCell(unsigned int z, unsigned int index);
  // Points every tile sprite child at its cell's quad again.
  void reindexTileSprites();
  CCRect rectForGID(unsigned int gid);
  // The shared sprite, set up for gid at the cell.
  CCSprite* prepareReusedTile(unsigned int gid, const CCPoint& position);
  void appendTileForGID(unsigned int gid, const CCPoint& position);
  void insertTileForGID(unsigned int gid, const CCPoint& position);
  void updateTileForGID(unsigned int gid, const CCPoint& position);
  void parseInternalProperties();
  int vertexZForPos(const CCPoint& position);
  CCPoint positionForOrthoAt(const CCPoint& position);
  CCPoint positionForIsoAt(const CCPoint& position);
  CCPoint positionForHexAt(const CCPoint& position);

  CCSize m_tLayerSize;
  CCSize m_tMapTileSize;
  unsigned int* m_pTiles;
  CCTMXTilesetInfo* m_pTileSet;
  unsigned int m_uLayerOrientation;
  CCStringToStringDictionary* m_pProperties;
  std::string m_sLayerName;
  unsigned char m_cOpacity;
  unsigned int m_uMinGID;
  unsigned int m_uMaxGID;
  int m_nVertexZvalue;
  bool m_bUseAutomaticVertexZ;
  float m_fAlphaFuncValue;
  CCSprite* m_pReusedTile;
  std::vector<unsigned int> m_atlasIndexArray;
  bool m_bMapReleased;
  float m_fContentScaleFactor;
};

}  // namespace crane2d

#endif
