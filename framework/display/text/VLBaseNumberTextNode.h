/*
 * Declares a number label whose text comes from a stored format or a script function. Subclasses
 * reach the shown number, the format and the scale factors directly, and must keep the count of
 * decimals and the format string matched.
 */
#ifndef FRAMEWORK_DISPLAY_TEXT_VLBASENUMBERTEXTNODE_H
#define FRAMEWORK_DISPLAY_TEXT_VLBASENUMBERTEXTNODE_H

#include <string>

#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/script_support/CCScriptSupport.h"

namespace vortlane {

// A bitmap-font label showing a number with a chosen count of decimals or
// through a script formatter. A font made at another size is scaled by the
// font scale, on top of the scale the user sets.
class VLBaseNumberTextNode : public crane2d::CCLabelBMFont {
 public:
  static constexpr const char* kFixedFontFile = "asset/fnt/testBFG.fnt";

  static VLBaseNumberTextNode* node(float number, const crane2d::CCSize& box, int code, const char* fntFile,
                                    float fontSize, float fntOwnSize);
  static VLBaseNumberTextNode* node(float number, const crane2d::CCSize& box, int code, const char* fntFile,
                                    float fontSize);
  static VLBaseNumberTextNode* node(float number, const char* fntFile, float fontSize);
  ~VLBaseNumberTextNode() override;

  virtual bool initWithStringVL(float number, const crane2d::CCSize& box, int code, const char* fntFile, float fontSize,
                                float fntOwnSize);
  virtual bool initWithStringVL(float number, const crane2d::CCSize& box, int code, const char* fntFile,
                                float fontSize);
  virtual bool initWithStringVL(float number, const char* fntFile, float fontSize);
  // The number last set, not parsed back from the text, so digits lost in rounding are still
  // there.
  virtual float getTheNum() { return m_fNumber; }
  // A negative count keeps the current decimals.
  virtual void setTheNum(float number, int decimals);
  using crane2d::CCLabelBMFont::setString;

  // The label takes over the registration: it is released when replaced, on unregisterNumToStrFunc
  // and in the destructor.
  void registerNumToStrFunc(crane2d::VLScriptTargetID target, int function);
  void unregisterNumToStrFunc();

  void setScale(float scale) override;
  float getScale() override { return m_fUserScale; }
  void setScaleX(float scaleX) override;
  void setScaleY(float scaleY) override;
  float getScaleX() override;
  float getScaleY() override;

  std::string convertNumberToStr(const std::string& format, float number);
  // Changes the stored format as a side effect, so later conversions keep this count of decimals.
  std::string convertNumberToStr(float number, int decimals);
  void setFormatByRemainnDigit(int decimals);
  const std::string& getFormat() const { return m_sFormat; }
  const std::string& getFntFile() const { return m_sFntFile; }

 protected:
  bool initCommon(float number, const crane2d::CCSize& box, int code, float fontSize, const std::string& drawnWith);

  crane2d::CCSize m_tBoxSize;
  int m_nAlignmentCode = 13;
  std::string m_sFntFile;
  float m_fFntOwnSize = 0;
  // Wanted size divided by the font's own size; stays 1 when no own size is given.
  float m_fFontScale = 1;
  float m_fUserScale = 1;
  float m_fFontSize = 0;
  // Written by the init forms and setTheNum; a rolling subclass also writes its in-between values
  // here.
  float m_fNumber = 0;
  // Must match the format below, as 2 matches "%.2f".
  int m_nDecimals = 2;
  std::string m_sFormat = "%.2f";
  crane2d::VLScriptTargetID m_nFormatterTarget = -1000;
  // Values of 1 and up mean a function is registered; -1000 means none.
  int m_nFormatterFunction = -1000;
};

}  // namespace vortlane

#endif
