#ifndef HOSTKIT_UI_CONTAINERS_NAVIGATIONBAR_H
#define HOSTKIT_UI_CONTAINERS_NAVIGATIONBAR_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/views/View.h"

namespace hostkit {

class Button;
class Label;

// The bar above a navigation stack: its tint (none is the default look), the
// top page's title in the middle and, while a page lies under the top, a
// back control at its left. Title and back control take the ink that reads
// on the tint: light on a dark tint, else the kit's dark title and tinted
// control. Views a screen adds to the bar itself stay in front of them.
class NavigationBar : public View {
 public:
  // The back control's text when the page under the top has no title.
  static constexpr char kBackTitle[] = "返回";

  NavigationBar();
  ~NavigationBar() override;
  std::string className() const override { return "NavigationBar"; }

  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> tint);
  // Whether the tint is dark enough that light ink reads on it.
  bool hasDarkTint() const;

  // The top page's title ("" for none) and, when a page lies under it, that
  // page's title: the back control reads it (kBackTitle when it is empty).
  void showItems(const std::string& title, const std::optional<std::string>& previousTitle);
  const std::string& title() const;
  // What a tap on the back control does.
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
  // The back control, or null while none shows.
  Button* backButton() const;

  void drawContent(Canvas& canvas) const override;

 protected:
  void layoutSubviews() override { placeItems(); }

 private:
  void placeItems();
  void applyInk();

  std::optional<Color> tint_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Button> back_;
  std::function<void()> backAction_;
};

}  // namespace hostkit

#endif
