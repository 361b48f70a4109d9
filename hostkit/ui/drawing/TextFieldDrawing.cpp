/*
 * Lays out and draws a one-line editable text. shownLine gathers the shown string, its font, area
 * and position, and drawing, hit testing and scrolling all start from it, so they agree on where
 * the characters lie. A line wider than its area is shifted left by scrollX_ while the field is
 * edited; caretDidMove sets that shift and didResignFirstResponder clears it. Secure text becomes
 * dots before it is measured, so byte offsets in the shown string and in the text differ and have
 * to be translated.
 */
#include "hostkit/ui/text/TextInputs.h"

#include <cairo.h>

#include <algorithm>

#include "hostkit/foundation/Utf8.h"
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/EditingMarks.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/text/FontFitting.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

constexpr double kRoundedInset = 7;
constexpr double kRoundedRadius = 5;
constexpr double kClearGap = 4;
constexpr Color kClearFill{0.6, 0.6, 0.62, 1};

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

// Measured from the line's own start, before its position and scroll are added. The layout is
// always left-aligned, because shownLine has already worked the field's alignment into line.x.
double TextField::caretX(const ShownLine& line) {
  TextLayout::Options options;
  options.lines = 1;
  options.mode = LineBreak::Clip;
  return TextLayout(line.shown, line.face, options).caretAt(line.caretInShown, line.width, TextAlignment::Left).x;
}

TextField::ShownLine TextField::shownLine() const {
  ShownLine line;
  const double width = frame().width;
  const double height = frame().height;
  const double side = borderStyle() == TextBorderStyle::RoundedRect ? kRoundedInset : 0;
  double right = width - side;
  // The text gives way to the clear button: in a rounded field 200 wide with the button at x 176,
  // right drops from 193 to 172 and the area is 165 wide.
  if (showsClearButton()) right = std::min(right, clearButtonRect().x - kClearGap);
  line.area = Rect{side, 0, std::max(0.0, right - side), height};

  // The caret is a byte offset and must not exceed the text's size, or substr throws.
  const std::string before = text().substr(0, caret());
  const std::string after = text().substr(caret());
  // Marked text goes in at the caret, and the caret is shown after it.
  const std::string shownBefore = (isSecure() ? editing::dots(before) : before) + markedText();
  line.shown = shownBefore + (isSecure() ? editing::dots(after) : after);
  // A byte offset into the shown string: a dot takes three bytes, so a secure caret after two
  // characters is at 6.
  line.caretInShown = shownBefore.size();

  const FittedLine fitted = adjustsFontSizeToFitWidth()
                                ? lineFittingWidth(line.shown, font(), line.area.width, minimumFontSize())
                                : FittedLine{font(), oneLineSize(line.shown, font())};
  line.face = fitted.font;
  line.width = fitted.size.width;
  // A fixed sample gives the height, so an empty line has a height for its placeholder and caret
  // too.
  line.lineHeight = oneLineSize("Ag", line.face).height;
  line.y = (height - line.lineHeight) / 2;
  line.x = alignedStart(line.area, line.width, alignment());
  // An overlong line gives up its alignment and starts at the area's left edge. The scroll is
  // clamped again here because scrollX_ may have been set for a longer text.
  if (line.width > line.area.width) {
    line.x = line.area.x;
    if (isFirstResponder()) line.x -= std::clamp(scrollX_, 0.0, furthestScroll(line));
  }
  return line;
}

double TextField::furthestScroll(const ShownLine& line) {
  return std::max(0.0, line.width + editing::kCaretWidth - line.area.width);
}

void TextField::caretDidMove() {
  if (!isFirstResponder()) return;
  // Scrolled just enough that the caret shows, whole, inside the field.
  const ShownLine line = shownLine();
  const double caret = caretX(line);
  double scroll = std::clamp(scrollX_, 0.0, furthestScroll(line));
  // For that line unscrolled, a caret at 250 gives 250 + 2 - 200 = 52; moving it back to 230
  // changes nothing, since 52 to 252 is in view.
  if (caret < scroll) scroll = caret;
  if (caret + editing::kCaretWidth > scroll + line.area.width) scroll = caret + editing::kCaretWidth - line.area.width;
  scrollX_ = std::clamp(scroll, 0.0, furthestScroll(line));
}

void TextField::didResignFirstResponder() {
  scrollX_ = 0;  // shown from its start again
  EditableText::didResignFirstResponder();
}

size_t TextField::offsetAt(const Point& at) const {
  const ShownLine line = shownLine();
  // The placeholder is not part of the shown line, so a point on it means offset 0.
  if (line.shown.empty()) return 0;
  TextLayout::Options options;
  options.lines = 1;
  options.mode = LineBreak::Clip;
  // The point is taken into the line's own coordinates, scroll included, and its height is set to
  // mid-line, so only the horizontal position counts.
  const size_t inShown = TextLayout(line.shown, line.face, options)
                             .offsetAt(Point{at.x - line.x, line.lineHeight / 2}, line.width, TextAlignment::Left);
  // As many characters into the text as into what is shown (dots count one each).
  size_t characters = characterCount(line.shown.substr(0, inShown));
  size_t offset = 0;
  // In a secure text whose first letter takes two bytes, a point after the first dot is 3 bytes
  // into the dots, which is one character and so offset 2 in the text.
  while (offset < text().size() && characters > 0) {
    offset = nextCharacterStart(text(), offset);
    --characters;
  }
  return offset;
}

// One line, centred in height: the text (dots when secure) or, with none,
// the placeholder in grey; while editing the caret where typing goes, kept in
// sight when the line is wider than the field, and the clear button when it
// shows.
void TextField::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  if (borderStyle() == TextBorderStyle::RoundedRect) {
    canvas.fillRect(Rect{0, 0, width, height}, palette::kWhite, kRoundedRadius);
    canvas.strokeRect(Rect{0, 0, width, height}, palette::kFieldBorder, 1, kRoundedRadius);
  }
  if (showsClearButton()) drawClearButton(canvas, clearButtonRect());
  const ShownLine line = shownLine();
  const Rect& area = line.area;

  // The clip keeps a scrolled line off the border and the clear button.
  canvas.save();
  canvas.clip(area);
  if (line.shown.empty()) {
    TextStyle style;
    style.font = line.face;
    style.color = palette::kPlaceholder;
    style.alignment = alignment();
    style.lines = 1;
    style.lineBreak = LineBreak::TruncateTail;
    canvas.drawText(placeholder(), Rect{area.x, line.y, area.width, line.lineHeight}, style);
  } else {
    TextStyle style;
    style.font = line.face;
    style.color = textColor();
    style.lines = 1;
    style.lineBreak = LineBreak::Clip;
    canvas.drawText(line.shown, Rect{line.x, line.y, line.width + 1, line.lineHeight}, style);
  }
  if (isFirstResponder()) {
    // Laid out only while edited: a field at rest shows no caret.
    double caret = line.shown.empty() ? alignedStart(area, 0, alignment()) : line.x + caretX(line);
    // Kept inside the area so that the clip does not cut it: at the right edge it moves 2 points
    // left. The inner max keeps the bounds in order when the area is narrower than the caret, as
    // std::clamp requires.
    caret = std::clamp(caret, area.x, std::max(area.x, area.x + area.width - editing::kCaretWidth));
    editing::drawCaret(canvas, caret, line.y, line.lineHeight);
  }
  canvas.restore();
}

}  // namespace hostkit
