/*
 * Draws quads from a tiled image in a single constant colour set outside the vertex data.
 * Initialisation fixes the item size in pixels, loads the atlas, then reads blending,
 * premultiplied alpha and the grid counts from its texture, so those helpers need a loaded atlas.
 * Colour is kept twice, as given and as used, and opacity feeds into the used one when the texture
 * is premultiplied.
 */
#include "crane2d/base_nodes/CCAtlasNode.h"

#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCAutoreleased.h"

namespace crane2d {

CCAtlasNode::~CCAtlasNode() { CC_SAFE_RELEASE(m_pTextureAtlas); }

CCAtlasNode* CCAtlasNode::atlasWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                            unsigned int itemsToRender) {
  return autoreleasedIfInit(new CCAtlasNode(), [&](CCAtlasNode* node) {
    return node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender);
  });
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth,
                                   unsigned int tileHeight, unsigned int itemsToRender) {
  const float factor = CC_CONTENT_SCALE_FACTOR();
  const float width = tileWidth * factor;
  const float height = tileHeight * factor;
  // Items are counted by dividing by their size: an empty item (or one too
  // big for the type) would divide by zero or overflow.
  if (!(width >= 1.0f && width < 4294967296.0f && height >= 1.0f && height < 4294967296.0f)) {
    return false;
  }
  // The fraction is cut off: a 15-point tile at scale factor 1.5 is 22.5 pixels wide and is stored
  // as 22.
  m_uItemWidth = static_cast<unsigned int>(width);
  m_uItemHeight = static_cast<unsigned int>(height);

  m_cOpacity = 255;
  m_tColor = m_tColorUnmodified = ccWHITE;
  m_bIsOpacityModifyRGB = true;
  m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};

  // Releasing first lets the node be initialised again without leaking its earlier atlas. If
  // loading then fails, the new atlas stays in the member and goes with the destructor.
  CC_SAFE_RELEASE_NULL(m_pTextureAtlas);
  m_pTextureAtlas = new CCTextureAtlas();
  if (!m_pTextureAtlas->initWithFile(tile, itemsToRender)) return false;

  updateBlendFunc();
  updateOpacityModifyRGB();
  calculateMaxItems();
  m_uQuadsToDraw = itemsToRender;
  return true;
}

void CCAtlasNode::calculateMaxItems() {
  const CCSize size = m_pTextureAtlas->getTexture()->getContentSizeInPixels();
  // Only whole items count: a 256-pixel side with 30-pixel items gives 8, and the last 16 pixels
  // are left unused. The item size must be set before this runs, as it is the divisor.
  m_uItemsPerColumn = static_cast<unsigned int>(size.height / m_uItemHeight);
  m_uItemsPerRow = static_cast<unsigned int>(size.width / m_uItemWidth);
}

void CCAtlasNode::updateAtlasValues() {}

// ---- drawing ----

void CCAtlasNode::draw() {
  CCNode::draw();
  // With the colour array off, OpenGL takes the one glColor4f value for all the quads. It is
  // switched on again at the end because other drawing expects it.
  glDisableClientState(GL_COLOR_ARRAY);
  const ccColor4F& m = m_tCombinedColorMultiplier;
  glColor4f(m.r * m_tColor.r / 255.0f, m.g * m_tColor.g / 255.0f, m.b * m_tColor.b / 255.0f,
            m.a * m_cOpacity / 255.0f);

  const bool newBlend = m_tBlendFunc.src != CC_BLEND_SRC || m_tBlendFunc.dst != CC_BLEND_DST;
  if (newBlend) glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
  if (m_pTextureAtlas) m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
  if (newBlend) glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);

  glEnableClientState(GL_COLOR_ARRAY);
}

// ---- colour ----

const ccColor3B& CCAtlasNode::getColor() {
  return m_bIsOpacityModifyRGB ? m_tColorUnmodified : m_tColor;
}

void CCAtlasNode::setColor(const ccColor3B& color) {
  // The unmodified copy keeps full precision, so repeated opacity changes don't add up rounding
  // losses. With red 200 and opacity 128, the colour in use gets 200 * 128 / 255 = 100 while the
  // copy stays 200.
  m_tColor = m_tColorUnmodified = color;
  if (m_bIsOpacityModifyRGB) {
    m_tColor.r = static_cast<GLubyte>(color.r * m_cOpacity / 255);
    m_tColor.g = static_cast<GLubyte>(color.g * m_cOpacity / 255);
    m_tColor.b = static_cast<GLubyte>(color.b * m_cOpacity / 255);
  }
}

GLubyte CCAtlasNode::getOpacity() { return m_cOpacity; }

void CCAtlasNode::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  // Derives the colour in use afresh from the unmodified one. Without premultiplied alpha, opacity
  // reaches the screen only through the alpha that draw computes.
  if (m_bIsOpacityModifyRGB) setColor(m_tColorUnmodified);
}

bool CCAtlasNode::getIsOpacityModifyRGB() { return m_bIsOpacityModifyRGB; }

void CCAtlasNode::setIsOpacityModifyRGB(bool value) { m_bIsOpacityModifyRGB = value; }

void CCAtlasNode::updateOpacityModifyRGB() {
  m_bIsOpacityModifyRGB = m_pTextureAtlas->getTexture()->getHasPremultipliedAlpha();
}

// ---- texture and blending ----

ccBlendFunc CCAtlasNode::getBlendFunc() { return m_tBlendFunc; }

void CCAtlasNode::setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }

void CCAtlasNode::updateBlendFunc() {
  if (!m_pTextureAtlas->getTexture()->getHasPremultipliedAlpha()) {
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  }
}

CCTexture2D* CCAtlasNode::getTexture() {
  return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr;
}

void CCAtlasNode::setTexture(CCTexture2D* texture) {
  if (!m_pTextureAtlas || !texture) return;
  m_pTextureAtlas->setTexture(texture);
  updateBlendFunc();
  updateOpacityModifyRGB();
}

CCTextureAtlas* CCAtlasNode::getTextureAtlas() { return m_pTextureAtlas; }

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* atlas) {
  // Retaining before releasing keeps the atlas alive when the same one is set again.
  CC_SAFE_RETAIN(atlas);
  CC_SAFE_RELEASE(m_pTextureAtlas);
  m_pTextureAtlas = atlas;
}

unsigned int CCAtlasNode::getQuadsToDraw() { return m_uQuadsToDraw; }

void CCAtlasNode::setQuadsToDraw(unsigned int quadsToDraw) { m_uQuadsToDraw = quadsToDraw; }

}  // namespace crane2d
