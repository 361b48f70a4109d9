#ifndef HOSTKIT_UI_WINDOW_H
#define HOSTKIT_UI_WINDOW_H

#include <memory>
#include <vector>

#include "hostkit/ui/views/View.h"

namespace hostkit {

class ViewController;

// A top-level view. Windows are listed from the back (lowest level) to the
// front, in showing order within a level; the key window takes keyboard and
// alert focus. A plain window is of the platform's own window class; the
// keyboard's and the system alerts' windows are special ones.
class Window : public View {
 public:
  enum class Kind { Plain, Special };
  explicit Window(const Rect& frame, Kind kind = Kind::Plain) : View(frame), kind_(kind) {}
  ~Window() override;
  std::string className() const override { return kind_ == Kind::Plain ? "Window" : "SpecialWindow"; }
  bool isPlain() const { return kind_ == Kind::Plain; }

  double windowLevel() const { return level_; }
  void setWindowLevel(double level);

  // Shows the window and makes it the key window.
  void makeKeyAndVisible();
  // Unhiding shows the window at its level without giving it the key.
  // Hiding the key window makes the front-most visible plain window that
  // has been key before key, as its destruction does.
  void setHidden(bool hidden) override;
  bool isKeyWindow() const { return keyWindow() == this; }
  static Window* keyWindow();
  // The visible windows, back to front.
  static std::vector<Window*> windows();

  ViewController* rootViewController() const { return root_.get(); }
  // Holds the controller and adds its view as the window's content.
  void setRootViewController(std::shared_ptr<ViewController> controller);

 private:
  static void sortByLevel();
  // Lists the window among those shown, once.
  void list();
  // The key goes to the front-most visible plain window that has asked for
  // it before, or to none: the keyboard's and the system alerts' windows,
  // and a window only ever unhidden (a banner's, say), take it only by
  // asking.
  static void passKeyOn();

  Kind kind_;
  double level_ = 0;
  bool askedForKey_ = false;
  std::shared_ptr<ViewController> root_;
};

}  // namespace hostkit

#endif
