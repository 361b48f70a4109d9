#include "hostkit/ui/Toolbar.h"

#include <algorithm>
#include <vector>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/TextLayout.h"
#include "hostkit/ui/drawing/Hairline.h"
#include "hostkit/ui/drawing/KitPalette.h"

namespace hostkit {
namespace {

constexpr double kEdge = 12;
constexpr double kItemPadding = 8;
constexpr double kItemSpacing = 8;
constexpr double kTitleSize = 17;

Font fontOf(const BarButtonItem& item) {
  return item.style == BarButtonItem::Style::Done ? Font::boldSystem(kTitleSize) : Font::system(kTitleSize);
}

double titleWidth(const BarButtonItem& item) {
  TextLayout::Options options;
  options.lines = 1;
  return TextLayout(item.title, fontOf(item), options).size().width;
}

// Items left to right from the edge; flexible spaces share what room is left.
std::vector<double> itemWidths(const std::vector<std::shared_ptr<BarButtonItem>>& items, double barWidth) {
  std::vector<double> widths;
  double used = 2 * kEdge;
  size_t flexible = 0;
  for (const auto& item : items) {
    const bool space = item->style == BarButtonItem::Style::FlexibleSpace;
    widths.push_back(space ? 0 : titleWidth(*item) + 2 * kItemPadding);
    used += widths.back();
    flexible += space;
  }
  if (!items.empty()) used += kItemSpacing * static_cast<double>(items.size() - 1);
  const double spare = flexible ? std::max(0.0, barWidth - used) / static_cast<double>(flexible) : 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->style == BarButtonItem::Style::FlexibleSpace) widths[i] = spare;
  return widths;
}

}  // namespace

void Toolbar::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  const bool black = barStyle() == BarStyle::Black;
  canvas.fillRect(Rect{0, 0, width, height}, black ? palette::kBlackBarFill : palette::kBarFill);
  if (!black) canvas.fillRect(Rect{0, 0, width, hairline(canvas)}, palette::kBarHairline);

  const Color& ink = black ? palette::kWhite : palette::kTint;
  const std::vector<double> widths = itemWidths(items(), width);
  double x = kEdge;
  for (size_t i = 0; i < items().size(); ++i) {
    const BarButtonItem& item = *items()[i];
    const Rect slot{x, 0, widths[i], height};
    x += widths[i] + kItemSpacing;
    if (item.style == BarButtonItem::Style::FlexibleSpace) continue;
    TextStyle style;
    style.font = fontOf(item);
    style.color = ink;
    style.alignment = TextAlignment::Center;
    style.lines = 1;
    TextLayout::Options options;
    options.lines = 1;
    const double textHeight = TextLayout("Ag", style.font, options).size().height;
    canvas.drawText(item.title, Rect{slot.x, (height - textHeight) / 2, slot.width, textHeight}, style);
    if (item.style == BarButtonItem::Style::Bordered || item.style == BarButtonItem::Style::Done) {
      const Rect border{slot.x, (height - textHeight) / 2 - 4, slot.width, textHeight + 8};
      canvas.strokeRect(border, ink, 1, 5);
    }
  }
}

}  // namespace hostkit
