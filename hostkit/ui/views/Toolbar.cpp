/*
 * Lays out a toolbar's items and runs an item's action when it is tapped. itemFrames() works out
 * positions afresh from the titles and the bar's width, and touchesEnded() tests fingers against
 * them, while tapItem() finds an item by its title.
 */
#include "hostkit/ui/views/Toolbar.h"

#include <algorithm>

#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace hostkit {
namespace {

constexpr double kEdge = 12;
constexpr double kItemPadding = 8;
constexpr double kItemSpacing = 8;
constexpr double kTitleSize = 17;

bool isSpace(const BarButtonItem& item) { return item.style == BarButtonItem::Style::FlexibleSpace; }

// Runs the item's action, holding the item: the action may replace the bar's items.
void run(const std::shared_ptr<BarButtonItem>& item) {
  const std::shared_ptr<BarButtonItem> held = item;
  if (held->action) held->action();
}

}  // namespace

Font BarButtonItem::font() const {
  return style == Style::Done ? Font::boldSystem(kTitleSize) : Font::system(kTitleSize);
}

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
    if (isSpace(*item) || item->title != title) continue;
    run(item);
    return true;
  }
  return false;
}

std::vector<Rect> Toolbar::itemFrames() const {
  std::vector<double> widths;
  double used = 2 * kEdge;
  size_t spaces = 0;
  for (const auto& item : items_) {
    // The huge constraint keeps the title from wrapping, so this is its natural width.
    const double title = isSpace(*item) ? 0 : TextMeasure::measure(item->title, item->font(), Size{1e9, 1e9}).width;
    widths.push_back(isSpace(*item) ? 0 : title + 2 * kItemPadding);
    used += widths.back();
    spaces += isSpace(*item);
  }
  // n items have n - 1 gaps; the check also keeps the unsigned size() - 1 from wrapping round on
  // an empty bar.
  if (!items_.empty()) used += kItemSpacing * static_cast<double>(items_.size() - 1);
  // On a 320 point bar, titles 40 and 30 wide with one space between them take 56 and 46; with 24
  // for the edges and 16 for two gaps, used is 142 and the space gets 178. The frames then start
  // at 12, 76 and 262, and the last ends at 308. Titles too wide for the bar leave the spaces 0,
  // never a negative width.
  const double share = spaces ? std::max(0.0, frame().width - used) / static_cast<double>(spaces) : 0;
  std::vector<Rect> frames;
  double x = kEdge;
  for (size_t i = 0; i < items_.size(); ++i) {
    const double width = isSpace(*items_[i]) ? share : widths[i];
    frames.push_back(Rect{x, 0, width, frame().height});
    x += width + kItemSpacing;
  }
  return frames;
}

void Toolbar::touchesEnded(const Touches& touches) {
  const std::vector<Rect> frames = itemFrames();
  for (const Touch* touch : touches) {
    const Point at = touch->location();
    for (size_t i = 0; i < frames.size() && i < items_.size(); ++i) {
      const Rect& f = frames[i];
      if (isSpace(*items_[i]) || at.x < f.x || at.x >= f.x + f.width || at.y < 0 || at.y >= f.height) continue;
      run(items_[i]);
      // Stops at the first item hit: its action may have replaced items_, which frames would no
      // longer match. View::touchesEnded is left for lifts that hit no titled item.
      return;
    }
  }
  View::touchesEnded(touches);
}

}  // namespace hostkit
