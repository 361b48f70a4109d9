/*
 * Lays out a byte string as a row of textured quads, one for each byte, cut from a grid image.
 * Initialisation loads the tile image first, then stores the first cell's byte code, then sets the
 * text. Setting the text grows the atlas when needed, rewrites the quads and updates the content
 * size and the quad count.
 */
#include "crane2d/label_nodes/CCLabelAtlas.h"

#include <cstring>

#include "crane2d/textures/CCTextureAtlas.h"

namespace crane2d {

CCLabelAtlas* CCLabelAtlas::labelWithString(const char* label, const char* charMapFile, unsigned int itemWidth,
                                            unsigned int itemHeight, unsigned char startCharMap) {
  auto* atlas = new CCLabelAtlas();
  if (atlas->initWithString(label, charMapFile, itemWidth, itemHeight, startCharMap)) {
    atlas->autorelease();
    return atlas;
  }
  delete atlas;
  return nullptr;
}

bool CCLabelAtlas::initWithString(const char* label, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned char startCharMap) {
  const char* text = label ? label : "";
  if (!initWithTileFile(charMapFile, itemWidth, itemHeight, static_cast<unsigned int>(std::strlen(text))))
    return false;
  // Must precede setString, which builds the quads at once and subtracts this code from each byte.
  m_cMapStartChar = startCharMap;
  setString(text);
  return true;
}

void CCLabelAtlas::setString(const char* label) {
  m_sString = label ? label : "";
  const auto n = static_cast<unsigned int>(m_sString.size());
  // Capacity grows but is not reduced here, so a shorter text reuses the room already there. It
  // must happen before updateAtlasValues writes quads up to index n - 1.
  if (n > m_pTextureAtlas->getTotalQuads()) m_pTextureAtlas->resizeCapacity(n);
  updateAtlasValues();
  setContentSizeInPixels(CCSize(static_cast<float>(n) * m_uItemWidth, static_cast<float>(m_uItemHeight)));
  m_uQuadsToDraw = n;
}

void CCLabelAtlas::updateAtlasValues() {
  CCTexture2D* texture = m_pTextureAtlas->getTexture();
  const float textureWide = static_cast<float>(texture->getPixelsWide());
  const float textureHigh = static_cast<float>(texture->getPixelsHigh());
  const float itemWidth = static_cast<float>(m_uItemWidth);
  const float itemHeight = static_cast<float>(m_uItemHeight);
  // Cells the image holds; a byte past them draws an empty quad.
  const unsigned long long cells = static_cast<unsigned long long>(m_uItemsPerRow) * m_uItemsPerColumn;

  for (unsigned int i = 0; i < m_sString.size(); ++i) {
    // The subtraction wraps to 0..255: with '0' (48) as the start, '7' (55) gives cell 7 and a
    // space (32) gives 240.
    const unsigned int cell = static_cast<unsigned char>(m_sString[i] - m_cMapStartChar);
    // Here row is the cell's index across the image and column its index down: with 10 cells in a
    // row, cell 13 gives row 3, column 1. The zero checks avoid dividing by zero.
    const unsigned int row = m_uItemsPerRow ? cell % m_uItemsPerRow : cell;
    const unsigned int column = m_uItemsPerRow ? cell / m_uItemsPerRow : 0;

    ccV3F_C4B_T2F_Quad quad = {};
    if (cell < cells) {
      // Texture coordinates are fractions of the image: row 3 of 16-pixel cells in a 160-pixel
      // image spans 0.3 to 0.4.
      const float left = row * itemWidth / textureWide;
      const float right = left + itemWidth / textureWide;
      const float top = column * itemHeight / textureHigh;
      const float bottom = top + itemHeight / textureHigh;
      const float x = static_cast<float>(i) * itemWidth;

      quad.tl.texCoords = {left, top};
      quad.tr.texCoords = {right, top};
      quad.bl.texCoords = {left, bottom};
      quad.br.texCoords = {right, bottom};
      quad.bl.vertices = {x, 0, 0};
      quad.br.vertices = {x + itemWidth, 0, 0};
      quad.tl.vertices = {x, itemHeight, 0};
      quad.tr.vertices = {x + itemWidth, itemHeight, 0};
    }
    m_pTextureAtlas->updateQuad(&quad, i);
  }
}

}  // namespace crane2d
