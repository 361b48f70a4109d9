/*
 * Builds bar items and lets a test driver press one by title, as a finger would. Both setters mark
 * the bar for redraw, and a tap searches the list last stored, runs the match's action and reports
 * whether there was one.
 */
#include "hostkit/ui/Toolbar.h"

#include "hostkit/ui/UiDriver.h"

namespace hostkit {

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
  auto item = std::make_shared<BarButtonItem>();
  item->style = Style::FlexibleSpace;
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const std::string& title, Style style,
                                                        std::function<void()> action) {
  auto item = std::make_shared<BarButtonItem>();
  item->style = style;
  item->title = title;
  item->action = std::move(action);
  return item;
}

void Toolbar::setBarStyle(BarStyle style) {
  style_ = style;
  setNeedsDisplay();
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  items_ = std::move(items);
  setNeedsDisplay();
}

bool Toolbar::tapItem(const std::string& title) {
  if (!UiDriver::isTappable(*this)) return false;
  for (const auto& item : items_) {
    if (item->style == BarButtonItem::Style::FlexibleSpace || item->title != title) continue;
    // Hold the item: its action may replace the bar's items.
    const std::shared_ptr<BarButtonItem> held = item;
    // A matched item without an action still counts as tapped; calling an empty std::function
    // would throw.
    if (held->action) held->action();
    return true;
  }
  return false;
}

}  // namespace hostkit
