#ifndef CRANE2D_TILEMAP_PARALLAX_NODES_CCTILEMAPATLAS_H
#define CRANE2D_TILEMAP_PARALLAX_NODES_CCTILEMAPATLAS_H

#include <map>
#include <string>

#include "crane2d/base_nodes/CCAtlasNode.h"
#include "crane2d/ccTypes.h"

namespace crane2d {

struct sImageTGA;

// A grid map whose cells are the pixels of a 24-bit TGA image: a cell's red
// byte picks the tile (0: empty) among the items of the tile image. One quad
// per non-empty cell, written column by column.
class CCTileMapAtlas : public CCAtlasNode {
 public:
  CCTileMapAtlas() = default;
  ~CCTileMapAtlas() override;

  // Null when the map image cannot be loaded or is not 24-bit, or the tile
  // image cannot be.
  static CCTileMapAtlas* tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);
  bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

  // The cell's colour; black (logged) outside the image or after releaseMap.
  ccColor3B tileAt(const ccGridSize& position);
  // Replaces the tile of a non-empty cell; empty cells, cells outside the
  // image and calls after releaseMap change nothing.
  void setTile(const ccColor3B& tile, const ccGridSize& position);
  // Frees the map image and the cell keys.
  void releaseMap();
  void updateAtlasValues() override;

  virtual sImageTGA* getTGAInfo() { return m_pTGAInfo; }
  virtual void setTGAInfo(sImageTGA* info) { m_pTGAInfo = info; }

 protected:
  bool loadTGAfile(const char* file);
  void calculateItemsToRender();
  // The cell's pixel, or null (logged) outside the image or without one.
  unsigned char* cellAt(const ccGridSize& position, const char* operation);
  void updateAtlasValueAt(const ccGridSize& position, const ccColor3B& value, unsigned int index);

  sImageTGA* m_pTGAInfo = nullptr;
  std::map<std::string, unsigned int>* m_pPosToAtlasIndex = nullptr;
  int m_nItemsToRender = 0;
};

}  // namespace crane2d

#endif
