#ifndef HOSTKIT_UI_WINDOW_H
#define HOSTKIT_UI_WINDOW_H

#include <memory>
#include <vector>

#include "hostkit/ui/View.h"

namespace hostkit {

class ViewController;

// A top-level view. Windows are listed from the back (lowest level) to the
// front; the key window takes keyboard and alert focus.
class Window : public View {
 public:
  explicit Window(const Rect& frame) : View(frame) {}
  ~Window() override;
  std::string className() const override { return "Window"; }

  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }

  // Shows the window and makes it the key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const { return keyWindow() == this; }
  static Window* keyWindow();
  // The visible windows, back to front.
  static std::vector<Window*> windows();

  ViewController* rootViewController() const { return root_.get(); }
  // Holds the controller and adds its view as the window's content.
  void setRootViewController(std::shared_ptr<ViewController> controller);

 private:
  double level_ = 0;
  std::shared_ptr<ViewController> root_;
};

}  // namespace hostkit

#endif
