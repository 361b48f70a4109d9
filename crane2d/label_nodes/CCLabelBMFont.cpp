/*
 * Manages a bitmap-font label's text, settings and colour, while the layout methods build and
 * place the glyph sprites. Initialisation takes the font configuration from the shared cache,
 * opens its page image as the batch texture and then sets the text. A new text hides the old
 * glyphs, rebuilds them by tag and, unless told to skip it, runs updateLabel, which starts again
 * from the stored original. Layout setters go through updateLabel too, whereas colour setters
 * store the value and pass it to the existing children.
 */
#include "crane2d/label_nodes/CCLabelBMFont.h"

#include <cstring>

#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

namespace {

// The children in order, up to the first null entry.
template <typename Call>
void forEachChild(CCArray* children, Call call) {
  if (!children) return;
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCObject* child = children->objectAtIndex(i);
    if (!child) return;
    call(child);
  }
}

// Children that do not implement CCRGBAProtocol are skipped by the cast.
template <typename Call>
void forEachRGBAChild(CCArray* children, Call call) {
  forEachChild(children, [&](CCObject* child) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) call(rgba);
  });
}

}  // namespace

CCLabelBMFont::CCLabelBMFont() = default;

CCLabelBMFont::~CCLabelBMFont() { CC_SAFE_RELEASE(m_pConfiguration); }

CCLabelBMFont* CCLabelBMFont::labelWithString(const char* str, const char* fntFile) {
  // A width of -1 turns wrapping off, since updateLabel wraps only for a width above 0.
  return labelWithString(str, fntFile, -1, CCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::labelWithString(const char* str, const char* fntFile, float width,
                                              CCTextAlignment alignment) {
  return labelWithString(str, fntFile, width, alignment, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::labelWithString(const char* str, const char* fntFile, float width,
                                              CCTextAlignment alignment, const CCPoint& imageOffset) {
  auto* label = new CCLabelBMFont();
  // With height 0 and the bottom setting (CCTextAlignmentRight), alignLines makes no vertical
  // shift.
  if (label->initWithString(str, fntFile, width, 0, alignment, CCTextAlignmentRight, imageOffset)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile) {
  return initWithString(str, fntFile, -1, 0, CCTextAlignmentLeft, CCTextAlignmentRight, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width, float height,
                                   CCTextAlignment alignment, CCTextAlignment verticalAlignment,
                                   const CCPoint& imageOffset) {
  const char* text = str ? str : "";
  // Lets a label be initialised again without keeping its former configuration.
  CC_SAFE_RELEASE_NULL(m_pConfiguration);
  m_pConfiguration = FNTConfigLoadFile(fntFile);
  // The cache does not retain the result for its caller, so this reference keeps the configuration
  // usable after purgeCachedData.
  m_pConfiguration->retain();
  // The byte count is enough as initial capacity, because each UTF-16 unit made by the conversion
  // uses up at least one byte.
  if (!CCSpriteBatchNode::initWithFile(m_pConfiguration->m_sAtlasName.c_str(),
                                       static_cast<unsigned int>(std::strlen(text))))
    return false;

  m_eAlignment = alignment;
  m_eVerticalAlignment = verticalAlignment;
  m_tImageOffset = imageOffset;
  m_fWidth = width;
  m_fHeight = height;
  m_sString = cc_utf8_from_cstr(text);
  // Colour, opacity and the premultiplied flag are set before setString because createFontChars
  // copies them to the sprites. The flag needs the texture, so it has to follow initWithFile.
  m_cOpacity = 255;
  m_tColor = ccWHITE;
  setContentSize(CCSizeZero);
  m_bIsOpacityModifyRGB = getTexture()->getHasPremultipliedAlpha();
  setString(text);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  return true;
}

void CCLabelBMFont::purgeCachedData() { FNTConfigRemoveCache(); }

// ---- text ----

void CCLabelBMFont::setString(const char* label) { setString(label, false); }

void CCLabelBMFont::setString(const char* label, bool skipLayout) {
  const char* text = label ? label : "";
  m_sString = cc_utf8_from_cstr(text);
  // updateLabel derives m_sString from this copy again, so line breaks inserted by wrapping never
  // build up. Both strings must be set before updateString runs.
  m_sInitialString = text;
  updateString(skipLayout);
}

void CCLabelBMFont::updateString(bool skipLayout) {
  // Sprites are hidden, not removed, and createFontChars shows again those whose tags it reuses.
  // Going from "abcd" to "ab" leaves tags 2 and 3 hidden.
  forEachChild(m_pChildren, [](CCObject* child) { static_cast<CCNode*>(child)->setIsVisible(false); });
  createFontChars();
  // updateLabel and wrapLines call back with skipLayout true, which is what stops the recursion.
  if (!skipLayout) updateLabel();
}

// ---- layout settings ----

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
  m_eAlignment = alignment;
  updateLabel();
}

void CCLabelBMFont::setAlignmentEx(CCTextAlignment alignment, CCTextAlignment verticalAlignment) {
  m_eAlignment = alignment;
  m_eVerticalAlignment = verticalAlignment;
  updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
  m_fWidth = width;
  updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  m_bLineBreakWithoutSpaces = breakWithoutSpace;
  updateLabel();
}

void CCLabelBMFont::setScale(float scale) {
  CCSpriteBatchNode::setScale(scale);
  // wrapLines compares scaled glyph edges with the width, so a new scale can move the line breaks.
  updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point) {
  // Skips a full rebuild of the glyphs when nothing changes.
  if (CCPoint::CCPointEqualToPoint(point, m_tAnchorPoint)) return;
  CCSpriteBatchNode::setAnchorPoint(point);
  updateLabel();
}

// ---- colour ----

void CCLabelBMFont::setColor(const ccColor3B& color) {
  // Kept as well as passed on, so that glyphs created later take the same colour.
  m_tColor = color;
  forEachRGBAChild(m_pChildren, [&](CCRGBAProtocol* child) { child->setColor(color); });
}

void CCLabelBMFont::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  forEachRGBAChild(m_pChildren, [&](CCRGBAProtocol* child) { child->setOpacity(opacity); });
}

void CCLabelBMFont::setIsOpacityModifyRGB(bool modify) {
  m_bIsOpacityModifyRGB = modify;
  forEachRGBAChild(m_pChildren, [&](CCRGBAProtocol* child) { child->setIsOpacityModifyRGB(modify); });
}

void CCLabelBMFont::draw() {
  // Truncated; anything not above 0 (NaN too) is transparent.
  const float alpha = getCombinedAlpha() * 255.0f;
  // A combined alpha of 0.5 gives 127.5 and is stored as 127. This overwrites m_cOpacity on each
  // draw and reaches the glyphs before the batch is drawn.
  setOpacity(alpha > 0 ? (alpha < 255 ? static_cast<GLubyte>(alpha) : 255) : 0);
  CCSpriteBatchNode::draw();
}

int CCLabelBMFont::kerningAmountForFirst(char16_t first, char16_t second) const {
  if (!m_pConfiguration || !m_pConfiguration->hasKerning()) return 0;
  // The pair 'A' (65), 'V' (86) has key 65 x 65536 + 86 = 4259926. The unsigned cast comes before
  // the multiplication because high code units would overflow a signed 32-bit int; the largest
  // pair just fits 32 bits.
  return m_pConfiguration->kerningAmount(static_cast<uint32_t>(first) * 65536u + second);
}

}  // namespace crane2d
