/*
 * Draws one wheel column by asking the caller for a title at each offset from the middle row, and
 * draws the two rules that frame that row. Both functions place rows by kRowHeight around the
 * vertical centre of the rectangle they are given, so the rules line up with the text only when
 * `column` and `bounds` share that centre. Nothing is kept between calls.
 */
#include "hostkit/ui/drawing/Wheel.h"

#include <cmath>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Hairline.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace wheel {
namespace {

constexpr double kSelectedSize = 21;
constexpr double kOtherSize = 18;

double lineHeight(const Font& font) {
  TextLayout::Options options;
  options.lines = 1;
  return TextLayout("Ag", font, options).size().height;
}

}  // namespace

void drawColumn(Canvas& canvas, const Rect& column,
                const std::function<std::optional<std::string>(int step)>& titleAt) {
  const double middle = column.y + column.height / 2;
  // Half the column counted in rows, rounded up: a column 216 high gives ceil(108 / 32) = 4, so
  // steps -4 to 4 are asked for. The outermost rows can reach past the column, and no clip is set
  // here.
  const int reach = static_cast<int>(std::ceil(column.height / 2 / kRowHeight));
  const Font selected = Font::system(kSelectedSize);
  const Font other = Font::system(kOtherSize);
  const double selectedHeight = lineHeight(selected);
  const double otherHeight = lineHeight(other);
  for (int step = -reach; step <= reach; ++step) {
    const std::optional<std::string> title = titleAt(step);
    if (!title || title->empty()) continue;
    TextStyle style;
    style.font = step == 0 ? selected : other;
    style.color = step == 0 ? palette::kBlack : palette::kWheelText;
    style.alignment = TextAlignment::Center;
    style.lines = 1;
    style.lineBreak = LineBreak::TruncateTail;
    const double textHeight = step == 0 ? selectedHeight : otherHeight;
    const double rowTop = middle - kRowHeight / 2 + step * kRowHeight;
    canvas.drawText(*title, Rect{column.x + 4, rowTop + (kRowHeight - textHeight) / 2, column.width - 8, textHeight},
                    style);
  }
}

void drawSelectionRules(Canvas& canvas, const Rect& bounds) {
  const double middle = bounds.y + bounds.height / 2;
  const double line = hairline(canvas);
  canvas.fillRect(Rect{bounds.x, middle - kRowHeight / 2 - line, bounds.width, line}, palette::kSeparator);
  canvas.fillRect(Rect{bounds.x, middle + kRowHeight / 2, bounds.width, line}, palette::kSeparator);
}

}  // namespace wheel
}  // namespace hostkit
