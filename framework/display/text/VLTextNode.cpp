/*
 * Draws aligned text into a texture of its own and shows that texture on a label. The init forms
 * store the alignment, and setString redraws with it through drawText. drawText is static and
 * takes the label and all settings as arguments, so the input field shares it. The two alignment
 * functions translate the digit codes for TrueType and bitmap-font labels.
 */
#include "framework/display/text/VLTextNode.h"

#include "crane2d/cocoa/CCAutoreleased.h"
#include "crane2d/textures/CCTexture2D.h"

using crane2d::CCImage;
using crane2d::CCSize;

namespace vortlane {

CCImage::ETextAlign vlTextAlignForCode(int code) {
  // Code 23 gives bottom centre. The single digits 0 and 2 are accepted as top left and right, and
  // 33 or an unlisted code gives the centre.
  switch (code) {
    case 0:
    case 11: return CCImage::kAlignTopLeft;
    case 12: return CCImage::kAlignTopRight;
    case 13: return CCImage::kAlignTop;
    case 21: return CCImage::kAlignBottomLeft;
    case 22: return CCImage::kAlignBottomRight;
    case 23: return CCImage::kAlignBottom;
    case 31: return CCImage::kAlignLeft;
    case 2:
    case 32: return CCImage::kAlignRight;
    default: return CCImage::kAlignCenter;
  }
}

crane2d::CCTextAlignment vlBMFontAlignForDigit(int digit) {
  switch (digit) {
    case 2: return crane2d::CCTextAlignmentRight;
    case 3: return crane2d::CCTextAlignmentCenter;
    // Digit 1 and any unlisted digit, 0 included, end up here.
    default: return crane2d::CCTextAlignmentLeft;
  }
}

namespace {

template <typename Init>
VLTextNode* made(Init init) {
  return crane2d::autoreleasedIfInit(new VLTextNode(), init);
}

}  // namespace

VLTextNode* VLTextNode::node(const char* text, const CCSize& box, int code, const char* fontName, float fontSize) {
  return made([&](VLTextNode* n) { return n->initWithString(text, box, code, fontName, fontSize); });
}

VLTextNode* VLTextNode::node(const char* text, const char* fontName, float fontSize) {
  return made([&](VLTextNode* n) { return n->initWithString(text, fontName, fontSize); });
}

bool VLTextNode::initWithString(const char* text, const CCSize& box, int code, const char* fontName, float fontSize) {
  m_nAlignmentCode = code;
  // The alignment is kept here for later redraws, since the base class is given only centring.
  m_eAlignValue = vlTextAlignForCode(code);
  return CCLabelTTF::initWithString(text, box, crane2d::CCTextAlignmentCenter, fontName, fontSize);
}

bool VLTextNode::initWithString(const char* text, const char* fontName, float fontSize) {
  return CCLabelTTF::initWithString(text, fontName, fontSize);
}

void VLTextNode::setString(const char* text) {
  // Skipping an unchanged text saves building a new texture.
  if (!text || m_sString == text) return;
  m_sString = text;
  drawText(this, m_tDimensions, m_sString, m_eAlignValue, m_sFontName, m_fFontSize);
}

void VLTextNode::drawText(crane2d::CCLabelTTF* label, const CCSize& box, const std::string& text,
                          CCImage::ETextAlign align, const std::string& fontName, float fontSize) {
  // Clearing the rectangle along with the texture leaves no area of the old text behind.
  if (text.empty()) {
    label->setTexture(nullptr);
    label->setTextureRect(crane2d::CCRectZero);
    return;
  }
  auto* texture = new crane2d::CCTexture2D();
  // A zero box means the text has no area to be aligned in, so the alignment is used only in the
  // other branch.
  if (CCSize::CCSizeEqualToSize(box, crane2d::CCSizeZero)) {
    texture->initWithStringVL(text.c_str(), fontName.c_str(), fontSize);
  } else {
    texture->initWithStringVL(text.c_str(), box, align, fontName.c_str(), fontSize);
  }
  label->setTexture(texture);
  // Gives up the reference from new. The label's own hold keeps the texture alive for the size
  // read below, so this must come after setTexture.
  texture->release();
  const CCSize size = texture->getContentSize();
  label->setTextureRect(crane2d::CCRect(0, 0, size.width, size.height));
}

}  // namespace vortlane
