#include "hostkit/ui/text/TextInputs.h"

#include <cairo.h>

#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/EditingMarks.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

constexpr double kRoundedInset = 7;
constexpr double kRoundedRadius = 5;
constexpr double kClearGap = 4;
// A font shrunk to fit never goes below this, whatever the minimum says.
constexpr double kSmallestLegible = 6;
constexpr Color kClearFill{0.6, 0.6, 0.62, 1};

Size measureLine(const std::string& text, const Font& font) {
  TextLayout::Options options;
  options.lines = 1;
  options.mode = LineBreak::Clip;
  return TextLayout(text, font, options).size();
}

void drawClearButton(Canvas& canvas, const Rect& button) {
  canvas.fillRect(button, kClearFill, button.width / 2);
  cairo_t* cr = canvas.cairo();
  const double arm = button.width * 0.22;
  const double cx = button.x + button.width / 2;
  const double cy = button.y + button.height / 2;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - arm, cy - arm);
  cairo_line_to(cr, cx + arm, cy + arm);
  cairo_move_to(cr, cx + arm, cy - arm);
  cairo_line_to(cr, cx - arm, cy + arm);
  cairo_stroke(cr);
  cairo_restore(cr);
}

double alignedStart(const Rect& area, double width, TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center: return area.x + (area.width - width) / 2;
    case TextAlignment::Right: return area.x + area.width - width;
    default: return area.x;
  }
}

}  // namespace

// One line, centred in height: the text (dots when secure) or, with none,
// the placeholder in grey; while editing a caret after the text, the end
// kept in sight when the line is wider than the field, and the clear button
// when it shows.
void TextField::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  const bool rounded = borderStyle() == TextBorderStyle::RoundedRect;
  if (rounded) {
    canvas.fillRect(Rect{0, 0, width, height}, palette::kWhite, kRoundedRadius);
    canvas.strokeRect(Rect{0, 0, width, height}, palette::kFieldBorder, 1, kRoundedRadius);
  }
  const double side = rounded ? kRoundedInset : 0;
  double right = width - side;
  if (showsClearButton()) {
    const Rect button = clearButtonRect();
    drawClearButton(canvas, button);
    right = std::min(right, button.x - kClearGap);
  }
  const Rect area{side, 0, std::max(0.0, right - side), height};
  const bool editing = isFirstResponder();
  const std::string shown = (isSecure() ? editing::dots(text()) : text()) + markedText();

  Font face = font();
  Size size = measureLine(shown, face);
  if (adjustsFontSizeToFitWidth()) {
    const double floor = std::max(minimumFontSize(), kSmallestLegible);
    while (size.width > area.width && face.size - 1 >= floor) {
      face.size -= 1;
      size = measureLine(shown, face);
    }
  }
  const double lineHeight = measureLine("Ag", face).height;
  const double y = (height - lineHeight) / 2;

  canvas.save();
  canvas.clip(area);
  double end = alignedStart(area, 0, alignment());
  if (shown.empty()) {
    TextStyle style;
    style.font = face;
    style.color = palette::kPlaceholder;
    style.alignment = alignment();
    style.lines = 1;
    style.lineBreak = LineBreak::TruncateTail;
    canvas.drawText(placeholder(), Rect{area.x, y, area.width, lineHeight}, style);
  } else {
    double x = alignedStart(area, size.width, alignment());
    if (size.width > area.width) {
      x = editing ? area.x + area.width - editing::kCaretWidth - size.width : area.x;
    }
    TextStyle style;
    style.font = face;
    style.lines = 1;
    style.lineBreak = LineBreak::Clip;
    canvas.drawText(shown, Rect{x, y, size.width + 1, lineHeight}, style);
    end = x + size.width;
  }
  if (editing) {
    const double caret = std::clamp(end, area.x, std::max(area.x, area.x + area.width - editing::kCaretWidth));
    editing::drawCaret(canvas, caret, y, lineHeight);
  }
  canvas.restore();
}

}  // namespace hostkit
