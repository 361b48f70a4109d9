#ifndef HOSTKIT_UI_RESPONDER_H
#define HOSTKIT_UI_RESPONDER_H

#include <string>
#include <vector>

#include "hostkit/ui/input/Touch.h"

namespace hostkit {

// What a receiver of touches and keyboard focus implements. Only one
// responder is first responder (holds the keyboard) at a time. Main thread.
class Responder {
 public:
  using Touches = std::vector<Touch*>;

  virtual ~Responder();

  virtual void touchesBegan(const Touches&) {}
  virtual void touchesMoved(const Touches&) {}
  virtual void touchesEnded(const Touches&) {}
  virtual void touchesCancelled(const Touches&) {}

  virtual bool canBecomeFirstResponder() { return false; }
  // A responder that takes text (a TextInput) opens the keyboard.
  bool becomeFirstResponder();
  // Gives the focus up and closes the keyboard; false when not first responder.
  bool resignFirstResponder();
  bool isFirstResponder() const { return firstResponder() == this; }
  static Responder* firstResponder();

 protected:
  // After the focus came or went.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
};

// A responder that takes keyboard text.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // Text being composed by an input method; not yet typed.
  virtual void setMarkedText(const std::string& utf8) = 0;
  // Ends the composition, committing the marked text.
  virtual void unmarkText() = 0;
};

}  // namespace hostkit

#endif
