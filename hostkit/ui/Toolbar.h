#ifndef HOSTKIT_UI_TOOLBAR_H
#define HOSTKIT_UI_TOOLBAR_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/View.h"

namespace hostkit {

// One item of a toolbar: a titled button or a flexible space.
struct BarButtonItem {
  enum class Style { Plain, Bordered, Done, FlexibleSpace };
  Style style = Style::Plain;
  std::string title;
  std::function<void()> action;

  static std::shared_ptr<BarButtonItem> flexibleSpace();
  static std::shared_ptr<BarButtonItem> withTitle(const std::string& title, Style style, std::function<void()> action);
};

enum class BarStyle { Default, Black };

// A bar of items along its width. Main thread only.
class Toolbar : public View {
 public:
  using View::View;
  std::string className() const override { return "Toolbar"; }

  BarStyle barStyle() const { return style_; }
  void setBarStyle(BarStyle style);
  const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);

  // Test driver: taps the first titled item of that title; false when there
  // is none or the bar cannot be reached by a finger.
  bool tapItem(const std::string& title);
  void drawContent(Canvas& canvas) const override;

 private:
  BarStyle style_ = BarStyle::Default;
  std::vector<std::shared_ptr<BarButtonItem>> items_;
};

}  // namespace hostkit

#endif
