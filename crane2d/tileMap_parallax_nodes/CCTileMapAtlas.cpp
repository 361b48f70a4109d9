/*
 * Turns a small TGA image into a grid of textured quads. Initialisation loads the image, counts
 * the pixels with a non-zero red byte, sizes the atlas for that count, then walks the pixels again
 * to write one quad each. During that walk a map from "x,y" keys to quad indices is filled, and
 * later tile changes use it to rewrite a single quad in place. The pixel buffer stays the source
 * for lookups and edits until the map is released, while the quads live in the texture atlas.
 */
#include "crane2d/tileMap_parallax_nodes/CCTileMapAtlas.h"

#include <algorithm>
#include <cstdio>

#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/support/image_support/TGAlib.h"
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTextureAtlas.h"

namespace crane2d {
namespace {

// Both the fill and the lookup must build keys here, since they match as text: cell (3, 2) gives
// "3,2". Two 32-bit ints of up to 11 characters, the comma and the terminator need 24 bytes, so 32
// suffice.
std::string keyFor(int x, int y) {
  char key[32];
  std::snprintf(key, sizeof(key), "%d,%d", x, y);
  return key;
}

}  // namespace

CCTileMapAtlas::~CCTileMapAtlas() { releaseMap(); }

CCTileMapAtlas* CCTileMapAtlas::tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth,
                                                         int tileHeight) {
  CCTileMapAtlas* atlas = new CCTileMapAtlas();
  if (atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight)) {
    atlas->autorelease();
    return atlas;
  }
  // The destructor also frees a map image that was loaded before a later step failed.
  delete atlas;
  return nullptr;
}

bool CCTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight) {
  if (!loadTGAfile(mapFile)) return false;
  // Must come before the base initialiser, which takes the count as its last argument.
  calculateItemsToRender();
  if (tileWidth <= 0 || tileHeight <= 0 ||
      !CCAtlasNode::initWithTileFile(tile, static_cast<unsigned int>(tileWidth), static_cast<unsigned int>(tileHeight),
                                     static_cast<unsigned int>(m_nItemsToRender))) {
    return false;
  }
  // The index map has to exist before updateAtlasValues, which returns without writing a quad when
  // it is null.
  m_pPosToAtlasIndex = new std::map<std::string, unsigned int>();
  updateAtlasValues();
  // The size covers the whole grid, empty cells included: a 10 x 5 map of 16-pixel tiles gives 160
  // x 80.
  setContentSizeInPixels(CCSize(static_cast<float>(m_pTGAInfo->width) * m_uItemWidth,
                                static_cast<float>(m_pTGAInfo->height) * m_uItemHeight));
  return true;
}

bool CCTileMapAtlas::loadTGAfile(const char* file) {
  sImageTGA* image = tgaLoad(CCFileUtils::fullPathFromRelativePath(file ? file : ""));
  if (image == nullptr || image->status != TGA_OK) {
    tgaDestroy(image);
    return false;
  }
  // Cells are read three bytes apiece: other depths would be misread.
  if (image->pixelDepth != 24) {
    CCLog("CCTileMapAtlas: %s has %d bits per pixel; only 24-bit maps are read", file, image->pixelDepth);
    tgaDestroy(image);
    return false;
  }
  m_pTGAInfo = image;
  return true;
}

void CCTileMapAtlas::calculateItemsToRender() {
  m_nItemsToRender = 0;
  // A negative dimension counts as zero, so the loop then has no cells to visit.
  const int cells = std::max(0, static_cast<int>(m_pTGAInfo->width)) * std::max(0, static_cast<int>(m_pTGAInfo->height));
  for (int i = 0; i < cells; ++i) {
    if (m_pTGAInfo->imageData[i * 3] != 0) ++m_nItemsToRender;
  }
}

unsigned char* CCTileMapAtlas::cellAt(const ccGridSize& position, const char* operation) {
  if (m_pTGAInfo == nullptr) {
    CCLog("CCTileMapAtlas::%s: the map was released", operation);
    return nullptr;
  }
  if (position.x < 0 || position.y < 0 || position.x >= m_pTGAInfo->width || position.y >= m_pTGAInfo->height) {
    CCLog("CCTileMapAtlas::%s: (%d, %d) lies outside the map", operation, position.x, position.y);
    return nullptr;
  }
  // Pixels lie row by row, three bytes each: in a map 10 wide, cell (3, 2) starts at byte (3 + 2 *
  // 10) * 3 = 69.
  return m_pTGAInfo->imageData + (position.x + position.y * m_pTGAInfo->width) * 3;
}

ccColor3B CCTileMapAtlas::tileAt(const ccGridSize& position) {
  const unsigned char* cell = cellAt(position, "tileAt");
  if (cell == nullptr) return ccColor3B{0, 0, 0};
  return ccColor3B{cell[0], cell[1], cell[2]};
}

void CCTileMapAtlas::setTile(const ccColor3B& tile, const ccGridSize& position) {
  unsigned char* cell = cellAt(position, "setTile");
  // Only an existing tile can be replaced.
  if (cell == nullptr || cell[0] == 0) return;
  cell[0] = tile.r;
  cell[1] = tile.g;
  cell[2] = tile.b;
  // The cell keeps the quad index it got when the atlas was filled, so the quad count and order
  // stay the same.
  auto found = m_pPosToAtlasIndex->find(keyFor(position.x, position.y));
  if (found != m_pPosToAtlasIndex->end()) updateAtlasValueAt(position, tile, found->second);
}

void CCTileMapAtlas::releaseMap() {
  tgaDestroy(m_pTGAInfo);
  m_pTGAInfo = nullptr;
  delete m_pPosToAtlasIndex;
  m_pPosToAtlasIndex = nullptr;
}

void CCTileMapAtlas::updateAtlasValueAt(const ccGridSize& position, const ccColor3B& value, unsigned int index) {
  const float textureWide = static_cast<float>(m_pTextureAtlas->getTexture()->getPixelsWide());
  const float textureHigh = static_cast<float>(m_pTextureAtlas->getTexture()->getPixelsHigh());
  const unsigned int perRow = std::max(1u, m_uItemsPerRow);
  // The red byte numbers the items left to right, then down: with 8 per row, 10 is column 2, row
  // 1. For 16-pixel items in a 128 x 128 texture that spans 0.25 to 0.375 across and 0.125 to 0.25
  // down.
  const unsigned int column = value.r % perRow;
  const unsigned int row = value.r / perRow;
  const float w = static_cast<float>(m_uItemWidth);
  const float h = static_cast<float>(m_uItemHeight);
  const float left = column * w / textureWide;
  const float right = left + w / textureWide;
  const float top = row * h / textureHigh;
  const float bottom = top + h / textureHigh;
  const float x = position.x * w;
  const float y = position.y * h;

  // Vertex colours stay as they are: the atlas node draws with one colour.
  ccV3F_C4B_T2F_Quad quad = m_pTextureAtlas->getQuads()[index];
  // Texture rows count downwards while vertex y grows upwards, so the smaller v goes to the
  // vertices at y + h.
  quad.tl.texCoords = {left, top};
  quad.tr.texCoords = {right, top};
  quad.bl.texCoords = {left, bottom};
  quad.br.texCoords = {right, bottom};
  quad.bl.vertices = {x, y, 0};
  quad.br.vertices = {x + w, y, 0};
  quad.tl.vertices = {x, y + h, 0};
  quad.tr.vertices = {x + w, y + h, 0};
  m_pTextureAtlas->updateQuad(&quad, index);
}

void CCTileMapAtlas::updateAtlasValues() {
  if (m_pTGAInfo == nullptr || m_pPosToAtlasIndex == nullptr) return;
  unsigned int total = 0;
  const unsigned int limit = static_cast<unsigned int>(m_nItemsToRender);
  for (int x = 0; x < m_pTGAInfo->width; ++x) {
    // The limit is the count taken at load time, which is also what the atlas was sized for; no
    // quad index may reach it.
    for (int y = 0; y < m_pTGAInfo->height && total < limit; ++y) {
      const unsigned char* cell = m_pTGAInfo->imageData + (x + y * m_pTGAInfo->width) * 3;
      if (cell[0] == 0) continue;
      updateAtlasValueAt(ccg(x, y), ccColor3B{cell[0], cell[1], cell[2]}, total);
      m_pPosToAtlasIndex->emplace(keyFor(x, y), total);  // an existing key is kept
      ++total;
    }
  }
}

}  // namespace crane2d
