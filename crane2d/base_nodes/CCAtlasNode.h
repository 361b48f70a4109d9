#ifndef CRANE2D_BASE_NODES_CCATLASNODE_H
#define CRANE2D_BASE_NODES_CCATLASNODE_H

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/textures/CCTextureAtlas.h"

namespace crane2d {

// A node drawing a run of quads cut from one image laid out as a grid of
// equal items. Subclasses fill the quads in updateAtlasValues; the node draws
// the first quads-to-draw of them with one constant colour: its colour and
// opacity times the combined colour multiplier.
class CCAtlasNode : public CCNode, public CCRGBAProtocol, public CCTextureProtocol {
 public:
  CCAtlasNode() = default;
  ~CCAtlasNode() override;

  // Null when the image cannot be loaded or an item would be 0 pixels wide
  // or high.
  static CCAtlasNode* atlasWithTileFile(const char* tile, unsigned int tileWidth,
                                        unsigned int tileHeight, unsigned int itemsToRender);
  bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                        unsigned int itemsToRender);

  virtual CCTextureAtlas* getTextureAtlas();
  // Retains the new atlas, releases the old one.
  virtual void setTextureAtlas(CCTextureAtlas* atlas);
  bool getIsOpacityModifyRGB() override;
  // Stores the flag only: the colour in use follows at the next colour change.
  void setIsOpacityModifyRGB(bool value) override;
  ccBlendFunc getBlendFunc() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  GLubyte getOpacity() override;
  void setOpacity(GLubyte opacity) override;
  // The colour as given while opacity modifies RGB, else the colour in use.
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  virtual unsigned int getQuadsToDraw();
  virtual void setQuadsToDraw(unsigned int quadsToDraw);
  // Rebuilds the quads; nothing here.
  virtual void updateAtlasValues();
  CCTexture2D* getTexture() override;
  // Gives the texture to the atlas and takes blending and opacity-modifies-RGB
  // from its premultiplied flag.
  void setTexture(CCTexture2D* texture) override;

  void draw() override;

  unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
  unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }
  unsigned int getItemWidth() const { return m_uItemWidth; }
  unsigned int getItemHeight() const { return m_uItemHeight; }

 protected:
  void updateBlendFunc();
  void updateOpacityModifyRGB();
  void calculateMaxItems();

  unsigned int m_uItemsPerRow = 0;
  unsigned int m_uItemsPerColumn = 0;
  unsigned int m_uItemWidth = 0;
  unsigned int m_uItemHeight = 0;
  ccColor3B m_tColorUnmodified = {0, 0, 0};
  CCTextureAtlas* m_pTextureAtlas = nullptr;
  bool m_bIsOpacityModifyRGB = false;
  ccBlendFunc m_tBlendFunc = {0, 0};
  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {0, 0, 0};
  unsigned int m_uQuadsToDraw = 0;
};

}  // namespace crane2d

#endif
