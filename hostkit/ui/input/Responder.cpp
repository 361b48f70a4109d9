/*
 * Moves the single keyboard focus, held in the kit's state, between responders and shows or hides
 * the keyboard with it. The hooks run last, when focus and keyboard have already changed.
 */
#include "hostkit/ui/input/Responder.h"

#include "hostkit/ui/KitState.h"
#include "hostkit/ui/input/Keyboard.h"

namespace hostkit {
namespace {

Responder*& focused() { return kitState().firstResponder; }

}  // namespace

Responder::~Responder() {
  if (focused() != this) return;
  // No didResignFirstResponder() here: the derived part is already destroyed.
  focused() = nullptr;
  Keyboard::shared().hide();
}

Responder* Responder::firstResponder() { return focused(); }

bool Responder::becomeFirstResponder() {
  if (focused() == this) return true;
  if (!canBecomeFirstResponder()) return false;
  // Asked only after this responder has agreed, so a refusal leaves the old focus alone.
  if (focused() && !focused()->resignFirstResponder()) return false;
  focused() = this;
  if (dynamic_cast<TextInput*>(this)) Keyboard::shared().show();
  didBecomeFirstResponder();
  return true;
}

bool Responder::resignFirstResponder() {
  if (focused() != this) return false;
  focused() = nullptr;
  Keyboard::shared().hide();
  didResignFirstResponder();
  return true;
}

}  // namespace hostkit
