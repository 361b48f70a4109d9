#ifndef HOSTKIT_UI_CONTAINERS_NAVIGATIONBAR_H
#define HOSTKIT_UI_CONTAINERS_NAVIGATIONBAR_H

#include <optional>
#include <string>

#include "hostkit/ui/views/View.h"

namespace hostkit {

// The bar above a navigation stack; a tint of none is the default look.
class NavigationBar : public View {
 public:
  std::string className() const override { return "NavigationBar"; }
  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> tint) {
    tint_ = tint;
    setNeedsDisplay();
  }
  void drawContent(Canvas& canvas) const override;

 private:
  std::optional<Color> tint_;
};

}  // namespace hostkit

#endif
