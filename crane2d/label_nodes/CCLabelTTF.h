#ifndef CRANE2D_LABEL_NODES_CCLABELTTF_H
#define CRANE2D_LABEL_NODES_CCLABELTTF_H

#include <string>

#include "crane2d/CCProtocols.h"
#include "crane2d/sprite_nodes/CCSprite.h"

namespace crane2d {

// A sprite showing text rendered with a system font; every setString renders
// the whole text into a new texture. A single line sized by the text, or a
// box of fixed size with a horizontal alignment.
class CCLabelTTF : public CCSprite, public CCLabelProtocol {
 public:
  CCLabelTTF() = default;
  ~CCLabelTTF() override = default;

  // Dimensions and font size in points.
  static CCLabelTTF* labelWithString(const char* label, const CCSize& dimensions, CCTextAlignment alignment,
                                     const char* fontName, float fontSize);
  static CCLabelTTF* labelWithString(const char* label, const char* fontName, float fontSize);
  virtual bool initWithString(const char* label, const CCSize& dimensions, CCTextAlignment alignment,
                              const char* fontName, float fontSize);
  virtual bool initWithString(const char* label, const char* fontName, float fontSize);

  // A null text is empty.
  void setString(const char* label) override;
  const char* getString() override { return m_sString.c_str(); }
  virtual CCLabelProtocol* convertToLabelProtocol() { return this; }

 protected:
  CCSize m_tDimensions;  // pixels; zero: one line sized by the text
  CCTextAlignment m_eAlignment = CCTextAlignmentCenter;
  std::string m_sFontName;
  float m_fFontSize = 0;  // pixels
  std::string m_sString;
};

}  // namespace crane2d

#endif
