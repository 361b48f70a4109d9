#ifndef FRAMEWORK_DISPLAY_TEXT_VLINPUTTEXTNODE_H
#define FRAMEWORK_DISPLAY_TEXT_VLINPUTTEXTNODE_H

#include "crane2d/platform/CCImage.h"
#include "crane2d/text_input_node/CCTextFieldTTF.h"

class VLEvent;

namespace vortlane {

// A text-entry field aligned by the two-digit code; a touch down on it opens
// the keyboard while input is enabled.
class VLInputTextNode : public crane2d::CCTextFieldTTF {
 public:
  static VLInputTextNode* node(const char* placeHolder, const crane2d::CCSize& box, int code, const char* fontName,
                               float fontSize);
  static VLInputTextNode* node(const char* placeHolder, const char* fontName, float fontSize);
  ~VLInputTextNode() override;

  // The field's own forms stay callable beside the aligned ones.
  using crane2d::CCTextFieldTTF::initWithPlaceHolder;
  using crane2d::CCTextFieldTTF::initWithString;
  bool initWithString(const char* text, const crane2d::CCSize& box, int code, const char* fontName, float fontSize);
  bool initWithString(const char* text, const char* fontName, float fontSize) override;
  virtual bool initWithPlaceHolder(const char* placeHolder, const crane2d::CCSize& box, int code, const char* fontName,
                                   float fontSize);

  void setIsInputEnable(bool enable);
  bool getIsInputEnable() const { return m_bInputEnable; }
  void onTouchDownText(VLEvent* event);

  // The entered text (null: empty); the label shows it or the place holder.
  void setString(const char* text) override;
  const char* getString() override { return m_sInputText.c_str(); }
  void setPlaceHolder(const char* text) override;
  virtual void setStringToLabel(const char* text);
  virtual const char* getStringFromLabel() { return m_sString.c_str(); }
  int getTextAlignment() const { return m_nAlignmentCode; }

 private:
  crane2d::CCImage::ETextAlign m_eAlignValue = crane2d::CCImage::kAlignCenter;
  int m_nAlignmentCode = 33;
  bool m_bInputEnable = false;
};

}  // namespace vortlane

#endif
