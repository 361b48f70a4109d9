/*
 * Declares the go-between for keyboard events and their receivers. The public dispatch calls bring
 * events in, while the protected calls manage membership and attachment on behalf of
 * CCIMEDelegate. Both sides meet in the delegate list and the attached pointer.
 */
#ifndef CRANE2D_TEXT_INPUT_NODE_CCIMEDISPATCHER_H
#define CRANE2D_TEXT_INPUT_NODE_CCIMEDISPATCHER_H

#include <list>

#include "crane2d/text_input_node/CCIMEDelegate.h"

namespace crane2d {

// Hands keyboard text from the GL view to the one attached delegate, and
// keyboard notifications to every delegate (newest first).
class CCIMEDispatcher {
 public:
  static CCIMEDispatcher* sharedDispatcher();

  void dispatchInsertText(const char* text, int len);
  void dispatchDeleteBackward();
  void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
  void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
  void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
  void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

 protected:
  // Lets the delegate's constructor, destructor, attachWithIME and detachWithIME reach the
  // protected calls.
  friend class CCIMEDelegate;

  void addDelegate(CCIMEDelegate* delegate);
  bool attachDelegateWithIME(CCIMEDelegate* delegate);
  bool detachDelegateWithIME(CCIMEDelegate* delegate);
  void removeDelegate(CCIMEDelegate* delegate);

 private:
  CCIMEDispatcher() = default;
  bool isListed(CCIMEDelegate* delegate) const;
  // Defined in the source file, so it can be used only there.
  template <typename Call>
  void forEachDelegate(Call call);

  // Not owned; delegates remove themselves when destroyed.
  std::list<CCIMEDelegate*> m_delegates;
  // Null, or a member of m_delegates.
  CCIMEDelegate* m_pAttached = nullptr;
};

}  // namespace crane2d

#endif
