#ifndef CRANE2D_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H
#define CRANE2D_TEXT_INPUT_NODE_CCTEXTFIELDTTF_H

#include <string>

#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/text_input_node/CCIMEDelegate.h"

namespace crane2d {

class CCTextFieldTTF;

// An optional observer of one text field; true stops the field's own
// behaviour for that step.
class CCTextFieldDelegate {
 public:
  virtual bool refuseAttach(CCTextFieldTTF* /*sender*/) { return false; }
  virtual bool refuseDetach(CCTextFieldTTF* /*sender*/) { return false; }
  virtual bool refuseInsert(CCTextFieldTTF* /*sender*/, const char* /*text*/, int /*len*/) { return false; }
  virtual bool refuseDelete(CCTextFieldTTF* /*sender*/, const char* /*delText*/, int /*len*/) { return false; }
  virtual bool takeOverDraw(CCTextFieldTTF* /*sender*/) { return false; }

 protected:
  ~CCTextFieldDelegate() = default;
};

// A system-font label that takes keyboard text: shows the input, or the
// placeholder in its own colour while the input is empty; opens the keyboard
// on attach and closes it on detach. A newline ends the input.
class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
 public:
  CCTextFieldTTF() = default;
  ~CCTextFieldTTF() override;

  static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                  CCTextAlignment alignment, const char* fontName, float fontSize);
  static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
  virtual bool initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                                   const char* fontName, float fontSize);
  virtual bool initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

  bool attachWithIME() override;
  bool detachWithIME() override;

  virtual CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
  virtual void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
  // UTF-8 characters in the input.
  virtual int getCharCount() { return m_nCharCount; }
  virtual const ccColor3B& getColorSpaceHolder() { return m_ColorSpaceHolder; }
  virtual void setColorSpaceHolder(const ccColor3B& color) { m_ColorSpaceHolder = color; }
  // A null text is empty.
  virtual void setPlaceHolder(const char* text);
  virtual const char* getPlaceHolder() { return m_sPlaceHolder.c_str(); }

  bool canAttachWithIME() override;
  bool canDetachWithIME() override;
  void insertText(const char* text, int len) override;
  void deleteBackward() override;
  const char* getContentText() override { return m_sInputText.c_str(); }

  void draw() override;
  // The input (null: empty); the label shows it, or the placeholder.
  void setString(const char* text) override;
  const char* getString() override { return m_sInputText.c_str(); }

 protected:
  void didAttachWithIME() override { m_bAttached = true; }
  void didDetachWithIME() override { m_bAttached = false; }

 private:
  static void setKeyboardOpen(bool open);

 protected:
  CCTextFieldDelegate* m_pDelegate = nullptr;
  int m_nCharCount = 0;
  std::string m_sInputText;
  std::string m_sPlaceHolder;
  ccColor3B m_ColorSpaceHolder = {127, 127, 127};
  bool m_bAttached = false;
};

}  // namespace crane2d

#endif
