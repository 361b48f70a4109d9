/*
 * Renders text into a texture and shows it as a sprite. Initialisation stores the box, alignment
 * and font in pixels, and setString then reads them to render, so they must be set first. Each
 * later setString repeats the rendering with the same settings.
 */
#include "crane2d/label_nodes/CCLabelTTF.h"

#include "crane2d/ccMacros.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

namespace {

// Shared by the factories: success returns an autoreleased label, while a failed initialisation
// deletes it and returns null.
template <typename Init>
CCLabelTTF* madeLabel(Init init) {
  auto* label = new CCLabelTTF();
  if (init(label)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

}  // namespace

CCLabelTTF* CCLabelTTF::labelWithString(const char* label, const CCSize& dimensions, CCTextAlignment alignment,
                                        const char* fontName, float fontSize) {
  return madeLabel([&](CCLabelTTF* made) {
    return made->initWithString(label, dimensions, alignment, fontName, fontSize);
  });
}

CCLabelTTF* CCLabelTTF::labelWithString(const char* label, const char* fontName, float fontSize) {
  return madeLabel([&](CCLabelTTF* made) { return made->initWithString(label, fontName, fontSize); });
}

bool CCLabelTTF::initWithString(const char* label, const CCSize& dimensions, CCTextAlignment alignment,
                                const char* fontName, float fontSize) {
  if (!CCSprite::init()) return false;
  const float scale = CC_CONTENT_SCALE_FACTOR();
  // Points become pixels here: at a scale factor of 2, a 100 x 20 box with font size 16 is stored
  // as 200 x 40 and 32.
  m_tDimensions = CCSize(dimensions.width * scale, dimensions.height * scale);
  m_eAlignment = alignment;
  m_sFontName = fontName ? fontName : "";
  m_fFontSize = scale * fontSize;
  setString(label);
  return true;
}

bool CCLabelTTF::initWithString(const char* label, const char* fontName, float fontSize) {
  // The zero size makes setString take the single-line path, where the alignment is not used.
  return initWithString(label, CCSizeZero, m_eAlignment, fontName, fontSize);
}

void CCLabelTTF::setString(const char* label) {
  m_sString = label ? label : "";
  auto* texture = new CCTexture2D();
  if (CCSize::CCSizeEqualToSize(m_tDimensions, CCSizeZero)) {
    texture->initWithString(m_sString.c_str(), m_sFontName.c_str(), m_fFontSize);
  } else {
    texture->initWithString(m_sString.c_str(), m_tDimensions, m_eAlignment, m_sFontName.c_str(), m_fFontSize);
  }
  setTexture(texture);
  // Drops the creating reference once the sprite has the texture; the size read below depends on
  // the sprite keeping it alive.
  texture->release();
  const CCSize size = texture->getContentSize();
  // Covers the whole new texture, whose size changes with the text when no box is set.
  setTextureRect(CCRect(0, 0, size.width, size.height), 1.0f);
}

}  // namespace crane2d
