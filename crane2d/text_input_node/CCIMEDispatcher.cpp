/*
 * Tracks the living keyboard delegates and which of them receives text. Delegates enlist
 * themselves in their constructor and leave in their destructor, so the list holds no dead
 * pointers. Attaching and detaching first ask the delegates through the can... calls, then change
 * m_pAttached, then report through the did... calls. Text goes to the attached delegate, keyboard
 * notifications to the whole list.
 */
#include "crane2d/text_input_node/CCIMEDispatcher.h"

#include <algorithm>

namespace crane2d {

CCIMEDelegate::CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->addDelegate(this); }

CCIMEDelegate::~CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() { return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool CCIMEDelegate::detachWithIME() { return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
  // Never destroyed: delegates may outlive static destruction order.
  static CCIMEDispatcher* instance = new CCIMEDispatcher;
  return instance;
}

bool CCIMEDispatcher::isListed(CCIMEDelegate* delegate) const {
  return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
  if (!delegate || isListed(delegate)) return;
  m_delegates.push_front(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
  if (!delegate || !isListed(delegate)) return;
  // No didDetachWithIME here: the call comes from the base destructor, when the derived part is
  // already gone.
  if (m_pAttached == delegate) m_pAttached = nullptr;
  m_delegates.remove(delegate);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
  if (!delegate || !isListed(delegate)) return false;
  if (CCIMEDelegate* current = m_pAttached) {
    // The current delegate is asked first, and either refusal leaves it attached. Attaching the
    // delegate that is already attached takes this path too, so it is detached and attached again.
    if (!current->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
    // Cleared before the callback, so that didDetachWithIME already finds nobody attached.
    m_pAttached = nullptr;
    current->didDetachWithIME();
  } else if (!delegate->canAttachWithIME()) {
    return false;
  }
  m_pAttached = delegate;
  delegate->didAttachWithIME();
  return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
  // A delegate can detach itself but not another one that holds the keyboard.
  if (!delegate || delegate != m_pAttached || !delegate->canDetachWithIME()) return false;
  m_pAttached = nullptr;
  delegate->didDetachWithIME();
  return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len) {
  // Text that arrives while nobody is attached is dropped, not kept for later.
  if (!text || len <= 0 || !m_pAttached) return;
  m_pAttached->insertText(text, len);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
  if (m_pAttached) m_pAttached->deleteBackward();
}

template <typename Call>
void CCIMEDispatcher::forEachDelegate(Call call) {
  // A delegate may go away while notified: walk a snapshot, skip the gone.
  const std::list<CCIMEDelegate*> snapshot = m_delegates;
  // A delegate that joins during the walk is not in the snapshot and misses this notification.
  for (CCIMEDelegate* delegate : snapshot) {
    if (isListed(delegate)) call(delegate);
  }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
  forEachDelegate([&](CCIMEDelegate* d) { d->keyboardWillShow(info); });
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
  forEachDelegate([&](CCIMEDelegate* d) { d->keyboardDidShow(info); });
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
  forEachDelegate([&](CCIMEDelegate* d) { d->keyboardWillHide(info); });
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
  forEachDelegate([&](CCIMEDelegate* d) { d->keyboardDidHide(info); });
}

}  // namespace crane2d
