#ifndef FRAMEWORK_DISPLAY_TEXT_VLTEXTNODE_H
#define FRAMEWORK_DISPLAY_TEXT_VLTEXTNODE_H

#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/platform/CCImage.h"

namespace vortlane {

// Two-digit alignment code: tens vertical (1 top, 2 bottom, 3 middle), units
// horizontal (1 left, 2 right, 3 centre).
crane2d::CCImage::ETextAlign vlTextAlignForCode(int code);
// Each digit to the bitmap-font alignment: 1 left/top, 2 right/bottom, 3 centre.
crane2d::CCTextAlignment vlBMFontAlignForDigit(int digit);

// A TrueType label aligned in its box by the two-digit code.
class VLTextNode : public crane2d::CCLabelTTF {
 public:
  static VLTextNode* node(const char* text, const crane2d::CCSize& box, int code, const char* fontName, float fontSize);
  static VLTextNode* node(const char* text, const char* fontName, float fontSize);

  // The label's own forms stay callable beside the aligned one.
  using crane2d::CCLabelTTF::initWithString;
  bool initWithString(const char* text, const crane2d::CCSize& box, int code, const char* fontName, float fontSize);
  bool initWithString(const char* text, const char* fontName, float fontSize) override;
  // Null and the current text are ignored; the empty text shows nothing.
  void setString(const char* text) override;
  const char* getString() override { return m_sString.c_str(); }
  int getTextAlignment() const { return m_nAlignmentCode; }
  static const char* convertFontName(const char* name) { return name; }

  // Draws the text into a new texture of the label, with the label's box,
  // font and size; the empty text leaves it without a texture.
  static void drawText(crane2d::CCLabelTTF* label, const crane2d::CCSize& boxInPixels, const std::string& text,
                       crane2d::CCImage::ETextAlign align, const std::string& fontName, float fontSizeInPixels);

 private:
  crane2d::CCImage::ETextAlign m_eAlignValue = crane2d::CCImage::kAlignCenter;
  int m_nAlignmentCode = 33;
};

}  // namespace vortlane

#endif
