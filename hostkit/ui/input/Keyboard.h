#ifndef HOSTKIT_UI_KEYBOARD_H
#define HOSTKIT_UI_KEYBOARD_H

#include <functional>
#include <map>

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

enum class KeyboardEvent { WillShow, DidShow, WillHide, DidHide };

// What a keyboard notification carries: the keyboard's frame before and
// after its animation, in screen coordinates, and the animation's length.
struct KeyboardNotification {
  KeyboardEvent event;
  Rect beginFrame;
  Rect endFrame;
  double duration;
};

// The on-screen keyboard. Showing posts will-show then did-show to every
// observer, hiding will-hide then did-hide. A desktop window types on the
// desktop's own keyboard: there is none on screen, so nothing shows, nothing
// is posted and screens keep their place. Main thread only.
class Keyboard {
 public:
  using Observer = std::function<void(const KeyboardNotification&)>;
  static constexpr double kAnimationDuration = 0.25;

  static Keyboard& shared();

  int addObserver(Observer observer);
  void removeObserver(int id);

  bool isVisible() const { return visible_; }
  // Whether the device types on a keyboard on its screen (the phone's, by default).
  bool isOnScreen() const { return onScreen_; }
  // Hides a shown keyboard first when it goes away.
  void setOnScreen(bool onScreen);
  // The frame the keyboard takes on screen when shown.
  Rect shownFrame() const;
  void show();
  void hide();

 private:
  Keyboard() = default;
  void post(KeyboardEvent event, const Rect& begin, const Rect& end);

  std::map<int, Observer> observers_;
  int nextId_ = 1;
  bool visible_ = false;
  bool onScreen_ = true;
};

}  // namespace hostkit

#endif
