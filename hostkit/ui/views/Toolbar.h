#ifndef HOSTKIT_UI_TOOLBAR_H
#define HOSTKIT_UI_TOOLBAR_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/text/Font.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

// One item of a toolbar: a titled button or a flexible space.
struct BarButtonItem {
  enum class Style { Plain, Bordered, Done, FlexibleSpace };
  Style style = Style::Plain;
  std::string title;
  std::function<void()> action;

  static std::shared_ptr<BarButtonItem> flexibleSpace();
  static std::shared_ptr<BarButtonItem> withTitle(const std::string& title, Style style, std::function<void()> action);
  // The title's face: bold for the done item.
  Font font() const;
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
  // Where each item stands, left to right from the bar's edge; the flexible
  // spaces share the room the titled items leave.
  std::vector<Rect> itemFrames() const;
  // A finger lifted on a titled item runs its action.
  void touchesEnded(const Touches& touches) override;
  void drawContent(Canvas& canvas) const override;

 private:
  BarStyle style_ = BarStyle::Default;
  std::vector<std::shared_ptr<BarButtonItem>> items_;
};

}  // namespace hostkit

#endif
