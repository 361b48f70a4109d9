#ifndef HOSTKIT_UI_INPUTDRIVER_H
#define HOSTKIT_UI_INPUTDRIVER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/input/Responder.h"

namespace hostkit {

// A finger of the test's own numbering and where it is (view points).
struct Finger {
  int id;
  double x;
  double y;
};

// Test driver: plays fingers onto a responder as the platform would. Each
// finger put down gets a new Touch that stays the same object until the
// finger is lifted or cancelled. One call is one event carrying all the
// fingers given, in the order given.
class TouchDriver {
 public:
  explicit TouchDriver(Responder& target) : target_(target) {}

  void began(const std::vector<Finger>& fingers);
  void moved(const std::vector<Finger>& fingers);
  void ended(const std::vector<Finger>& fingers);
  void cancelled(const std::vector<Finger>& fingers);

  // The touch of a finger that is down, or null.
  Touch* touch(int finger) const;

 private:
  Responder::Touches update(const std::vector<Finger>& fingers, TouchPhase phase);
  void lift(const std::vector<Finger>& fingers);

  Responder& target_;
  std::map<int, std::unique_ptr<Touch>> down_;
};

// A desktop keyboard's editing keys: the caret keys, Delete, Tab and
// Shift+Tab (the next and previous field of the screen), Escape (editing
// ends), and copy and paste through the kit's pasteboard.
enum class EditingKey { Left, Right, Home, End, Delete, Tab, BackTab, Escape, Copy, Paste };

// Test driver: the keyboard as the user types on it. Each call goes to the
// first responder when it takes text; false when none does.
class KeyboardDriver {
 public:
  static bool type(const std::string& utf8);
  static bool backspace();
  static bool compose(const std::string& utf8);  // input-method composition
  static bool commitComposition();
  // An editing key, for the kit's text fields and text views only (other
  // text inputs type and delete backward alone); false when none has the
  // focus or the key does nothing there.
  static bool press(EditingKey key);
};

}  // namespace hostkit

#endif
