/*
 * Keeps at most one responder focused and the keyboard in step with it. Taking focus first makes
 * the old holder resign, which hides the keyboard, and then shows it again if the new holder takes
 * text.
 */
#include "hostkit/ui/Responder.h"

#include "hostkit/ui/Keyboard.h"

namespace hostkit {
namespace {

Responder* g_firstResponder = nullptr;

}  // namespace

Responder::~Responder() {
  // The pointer does not own its target, so a dying holder must clear it. No resign hook runs, as
  // the derived part is already gone.
  if (g_firstResponder != this) return;
  g_firstResponder = nullptr;
  Keyboard::shared().hide();
}

Responder* Responder::firstResponder() { return g_firstResponder; }

bool Responder::becomeFirstResponder() {
  if (g_firstResponder == this) return true;
  if (!canBecomeFirstResponder()) return false;
  // A holder that refuses to resign keeps the focus, and nothing changes.
  if (g_firstResponder && !g_firstResponder->resignFirstResponder()) return false;
  g_firstResponder = this;
  if (dynamic_cast<TextInput*>(this)) Keyboard::shared().show();
  didBecomeFirstResponder();
  return true;
}

bool Responder::resignFirstResponder() {
  if (g_firstResponder != this) return false;
  g_firstResponder = nullptr;
  Keyboard::shared().hide();
  didResignFirstResponder();
  return true;
}

}  // namespace hostkit
