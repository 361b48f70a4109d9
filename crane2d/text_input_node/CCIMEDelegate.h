#ifndef CRANE2D_TEXT_INPUT_NODE_CCIMEDELEGATE_H
#define CRANE2D_TEXT_INPUT_NODE_CCIMEDELEGATE_H

#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

// What a keyboard notification carries (points, as the GL view reports them).
struct CCIMEKeyboardNotificationInfo {
  CCRect begin;
  CCRect end;
  double duration = 0;
};

// A receiver of keyboard text. Exists in the dispatcher's list from
// construction to destruction; at most one is attached at a time.
class CCIMEDelegate {
 public:
  virtual ~CCIMEDelegate();

  virtual bool attachWithIME();
  virtual bool detachWithIME();

 protected:
  friend class CCIMEDispatcher;

  CCIMEDelegate();

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}
  virtual void insertText(const char* /*text*/, int /*len*/) {}
  virtual void deleteBackward() {}
  virtual const char* getContentText() { return nullptr; }

  virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
  virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
  virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
  virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
};

}  // namespace crane2d

#endif
