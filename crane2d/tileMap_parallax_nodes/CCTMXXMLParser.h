#ifndef CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXXMLPARSER_H
#define CRANE2D_TILEMAP_PARALLAX_NODES_CCTMXXMLPARSER_H

#include <map>
#include <string>
#include <vector>

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/platform/CCSAXParser.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXObjectGroup.h"

namespace crane2d {

enum {
  CCTMXOrientationOrtho = 0,
  CCTMXOrientationHex = 1,
  CCTMXOrientationIso = 2,
};

// Which record a following "property" element belongs to.
enum {
  kParentNone = 0,
  kParentMap = 1,
  kParentLayer = 2,
  kParentObjectGroup = 3,
  kParentObject = 4,
  kParentTile = 5,
};

// How the tile data of the current "data" element is encoded.
enum {
  kLayerDataNone = 1 << 0,
  kLayerDataBase64 = 1 << 1,
  kLayerDataGzip = 1 << 2,
  kLayerDataZlib = 1 << 3,
};

// Layers larger than this many cells are refused with their map.
constexpr unsigned int kTMXMaxLayerCells = 1u << 22;
// The editor keeps a cell's flips and rotation in the three high bits of its
// gid; cells are drawn unflipped.
constexpr unsigned int kTMXTileFlipFlags = 0xE0000000u;

// One tileset: its tiles are cut from one image (sizes in pixels).
class CCTMXTilesetInfo : public CCObject {
 public:
  CCTMXTilesetInfo();

  // The tile's rectangle in the tileset image, in pixels.
  CCRect rectForGID(unsigned int gid);

  std::string m_sName;
  unsigned int m_uFirstGid;
  CCSize m_tTileSize;
  unsigned int m_uSpacing;
  unsigned int m_uMargin;
  std::string m_sSourceImage;
  CCSize m_tImageSize;
};

// One layer: its size in tiles and its gids, row by row from the top row.
class CCTMXLayerInfo : public CCObject {
 public:
  CCTMXLayerInfo();
  ~CCTMXLayerInfo() override;

  virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
  virtual void setProperties(CCStringToStringDictionary* properties);

  // The number of cells (width x height, each truncated).
  unsigned int cellCount() const;

  CCStringToStringDictionary* m_pProperties;
  std::string m_sName;
  CCSize m_tLayerSize;
  // cellCount() gids made with new[], or null before the data are read.
  unsigned int* m_pTiles;
  bool m_bVisible;
  unsigned char m_cOpacity;
  bool m_bOwnTiles;
  unsigned int m_uMinGID;
  unsigned int m_uMaxGID;
  CCPoint m_tOffset;
};

// A TMX map read into plain records. A SAX delegate: external tilesets are
// parsed into the same record.
class CCTMXMapInfo : public CCObject, public CCSAXDelegator {
 public:
  CCTMXMapInfo();
  ~CCTMXMapInfo() override;

  // Null when the file cannot be read, is not well-formed XML or holds a
  // layer past the cell ceiling.
  static CCTMXMapInfo* formatWithTMXFile(const char* tmxFile);
  bool initWithTMXFile(const char* tmxFile);
  bool parseXMLFile(const char* xmlFilename);

  virtual int getOrientation() { return m_nOrientation; }
  virtual void setOrientation(int orientation) { m_nOrientation = orientation; }
  virtual const CCSize& getMapSize() { return m_tMapSize; }
  virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
  virtual const CCSize& getTileSize() { return m_tTileSize; }
  virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
  virtual CCMutableArray<CCTMXLayerInfo*>* getLayers() { return m_pLayers; }
  virtual void setLayers(CCMutableArray<CCTMXLayerInfo*>* layers);
  virtual CCMutableArray<CCTMXTilesetInfo*>* getTilesets() { return m_pTilesets; }
  virtual void setTilesets(CCMutableArray<CCTMXTilesetInfo*>* tilesets);
  virtual CCMutableArray<CCTMXObjectGroup*>* getObjectGroups() { return m_pObjectGroups; }
  virtual void setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups);
  virtual int getParentElement() { return m_nParentElement; }
  virtual void setParentElement(int element) { m_nParentElement = element; }
  virtual unsigned int getParentGID() { return m_uParentGID; }
  virtual void setParentGID(unsigned int gid) { m_uParentGID = gid; }
  virtual int getLayerAttribs() { return m_nLayerAttribs; }
  virtual void setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
  virtual bool getStoringCharacters() { return m_bStoringCharacters; }
  virtual void setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
  virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
  virtual void setProperties(CCStringToStringDictionary* properties);

  void startElement(void* ctx, const char* name, const char** attributes) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* text, int length) override;

  const char* getCurrentString() { return m_sCurrentString.c_str(); }
  void setCurrentString(const char* text) { m_sCurrentString = text ? text : ""; }
  const char* getTMXFileName() { return m_sTMXFileName.c_str(); }
  void setTMXFileName(const char* fileName) { m_sTMXFileName = fileName ? fileName : ""; }
  CCMutableDictionary<int, CCStringToStringDictionary*>* getTileProperties() { return m_pTileProperties; }
  void setTileProperties(CCMutableDictionary<int, CCStringToStringDictionary*>* tileProperties);

 protected:
  using Attributes = std::map<std::string, std::string>;
  void startMap(const Attributes& attributes);
  void startTileset(const Attributes& attributes);
  void startTile(const Attributes& attributes);
  void startLayer(const Attributes& attributes);
  void startObjectGroup(const Attributes& attributes);
  void startImage(const Attributes& attributes);
  void startData(const Attributes& attributes);
  void startObject(const Attributes& attributes);
  void startProperty(const Attributes& attributes);
  void endData();
  void endLayer();

  int m_nOrientation;
  CCSize m_tMapSize;
  CCSize m_tTileSize;
  CCMutableArray<CCTMXLayerInfo*>* m_pLayers;
  CCMutableArray<CCTMXTilesetInfo*>* m_pTilesets;
  CCMutableArray<CCTMXObjectGroup*>* m_pObjectGroups;
  int m_nParentElement;
  unsigned int m_uParentGID;
  // The first gid the map gives the external tileset being read.
  unsigned int m_uExternalFirstGid;
  int m_nLayerAttribs;
  bool m_bStoringCharacters;
  CCStringToStringDictionary* m_pProperties;
  std::string m_sTMXFileName;
  std::string m_sCurrentString;
  CCMutableDictionary<int, CCStringToStringDictionary*>* m_pTileProperties;
  // The files being read, outermost first: a tileset cannot read itself again.
  std::vector<std::string> m_openFiles;
  // A layer past the cell ceiling: the whole map is refused.
  bool m_bRefused;
};

}  // namespace crane2d

#endif
