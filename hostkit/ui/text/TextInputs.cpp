/*
 * Implements the editing that text fields and text views share: a UTF-8 string, a caret as a byte
 * offset, and marked text kept apart until it is committed. Typing, deleting, pasting and the
 * clear button all end in replace, which can be refused by shouldChange_ and posts the change
 * notification; setText does neither. TextView scrolls in caretDidMove to keep the caret in sight.
 * TextField adds the one-line paste, the return key and the clear button.
 */
#include "hostkit/ui/text/TextInputs.h"

#include <algorithm>
#include <cstdio>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/Utf8.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

// A text view's lines, as drawn.
TextLayout::Options wrappedTo(double width) {
  TextLayout::Options wrapped;
  wrapped.width = width;
  wrapped.mode = LineBreak::ByWord;
  return wrapped;
}

}  // namespace

void EditableText::setText(const std::string& text) {
  text_ = text;
  caret_ = text_.size();
  caretDidMove();
  setNeedsDisplay();
}

void EditableText::setCaret(size_t offset) {
  offset = std::min(offset, text_.size());
  // Searching back from offset + 1 leaves a character's start where it is; offset 1 inside a
  // two-byte "é" becomes 0.
  if (offset < text_.size()) offset = previousCharacterStart(text_, offset + 1);  // a character's start
  caret_ = offset;
  caretDidMove();
  setNeedsDisplay();
}

void EditableText::moveCaret(CaretMove move) {
  switch (move) {
    case CaretMove::Left: setCaret(previousCharacterStart(text_, caret_)); break;
    case CaretMove::Right: setCaret(nextCharacterStart(text_, caret_)); break;
    case CaretMove::Home: {
      // Starts before the caret, so a break right at the caret is not taken. At 0 the subtraction
      // would wrap and search from the end. In "ab\ncd" a caret at 4 finds the break at 2 and
      // moves to 3.
      const size_t lineBreak = caret_ == 0 ? std::string::npos : text_.rfind('\n', caret_ - 1);
      setCaret(lineBreak == std::string::npos ? 0 : lineBreak + 1);
      break;
    }
    // When no break follows, find returns npos, the largest size_t, so min picks the end of the
    // text.
    case CaretMove::End: setCaret(std::min(text_.find('\n', caret_), text_.size())); break;
  }
}

void EditableText::deleteForward() {
  const size_t next = nextCharacterStart(text_, caret_);
  if (next > caret_) replace(caret_, next - caret_, "");
}

bool EditableText::copyToPasteboard() const {
  if (secure_ || text_.empty()) return false;
  Pasteboard::generalPasteboard().setString(text_);
  return true;
}

bool EditableText::pasteFromPasteboard() {
  const std::optional<std::string>& pasted = Pasteboard::generalPasteboard().string();
  if (!pasted || pasted->empty()) return false;
  // Marked text is dropped, not committed, before the paste goes in.
  marked_.clear();
  replace(caret_, 0, pastable(*pasted));
  return true;
}

void EditableText::touchesEnded(const Touches& touches) {
  // Read before View::touchesEnded, which may give this view the focus.
  const bool editing = isFirstResponder();
  const Point at = touches.empty() ? Point{-1, -1} : touches.front()->location();
  const bool inside = at.x >= 0 && at.y >= 0 && at.x < frame().width && at.y < frame().height;
  // The finger that tapped the text puts the caret where it was lifted, in
  // the text as it was drawn then: the focus it takes keeps that caret in
  // sight rather than scrolling to the end first.
  if (inside && !editing && canBecomeFirstResponder()) caret_ = offsetAt(at);
  View::touchesEnded(touches);
  if (!inside || !isFirstResponder()) return;
  // Commits the marked text at the old caret first, so the offset below is worked out on the text
  // that includes it.
  unmarkText();
  setCaret(editing ? offsetAt(at) : caret_);
}

void EditableText::setSecure(bool secure) {
  secure_ = secure;
  setNeedsDisplay();
}

void EditableText::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void EditableText::setFontSize(double points) {
  fontSize_ = points;
  // Zero or less is remembered in fontSize_ but leaves the font's size alone.
  if (points > 0) font_.size = points;
  setNeedsDisplay();
}

void EditableText::setFont(const Font& font) {
  font_ = font;
  fontSize_ = font.size;
  setNeedsDisplay();
}

void EditableText::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void EditableText::setMarkedText(const std::string& utf8) {
  marked_ = utf8;
  caretDidMove();
  setNeedsDisplay();
}

void EditableText::replace(size_t location, size_t length, const std::string& text) {
  // A refusal leaves text and caret as they were and posts nothing.
  if (shouldChange_ && !shouldChange_(location, length, text)) return;
  text_.replace(location, length, text);
  // Replacing 2 bytes at 5 with "abc" puts the caret at 8.
  caret_ = location + text.size();
  caretDidMove();
  setNeedsDisplay();
  NotificationCenter::defaultCenter().post(textDidChangeNotification(), notificationObject());
}

void EditableText::didBecomeFirstResponder() {
  caretDidMove();
  setNeedsDisplay();  // the caret shows
  // Calls a copy, so the hook may replace or clear didBegin_ while it runs.
  if (auto hook = didBegin_) hook();
}

void EditableText::didResignFirstResponder() {
  setNeedsDisplay();
  if (auto hook = didEnd_) hook();
}

// The address as text, so notifications from two live fields can be told apart.
std::string EditableText::notificationObject() const {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<const void*>(this));
  return text;
}

// Marked text shows at the caret: "abcd" with the caret at 2 and "X" marked reads "abXcd".
std::string TextView::shownText() const { return text().substr(0, caret()) + markedText() + text().substr(caret()); }

double TextView::innerWidth() const { return std::max(0.0, frame().width - inset_.left - inset_.right); }

// Adjusted on each read, since the text or frame may have changed after offsetY_ was stored.
double TextView::contentOffsetY() const { return offsetWithin(offsetY_, contentSize().height, frame().height); }

bool TextView::canScrollContent() const { return contentSize().height > frame().height; }

void TextView::scrollContentBy(double, double dy) {
  const double height = contentSize().height;
  // The inner call corrects a stale offset first, so dy counts from what is on screen.
  offsetY_ = offsetWithin(offsetWithin(offsetY_, height, frame().height) + dy, height, frame().height);
  setNeedsDisplay();
}

size_t TextView::offsetAt(const Point& at) const {
  // With a top inset of 8 and 100 scrolled away, a touch at y 30 lies at 122 in the text.
  const Point inText{at.x - inset_.left, at.y - inset_.top + contentOffsetY()};
  return TextLayout(text(), font(), wrappedTo(innerWidth())).offsetAt(inText, innerWidth(), alignment());
}

Rect TextView::caretInText() const {
  const TextLayout::Caret mark = TextLayout(shownText(), font(), wrappedTo(innerWidth()))
                                     .caretAt(caret() + markedText().size(), innerWidth(), alignment());
  return Rect{mark.x, mark.top, 0, mark.height};
}

void TextView::caretDidMove() {
  if (!isFirstResponder()) return;
  // Scrolled just enough that the caret's line shows inside the insets.
  const Rect mark = caretInText();
  const double top = inset_.top + mark.y;
  const double bottom = top + mark.height + inset_.bottom;
  double offset = contentOffsetY();
  // In a frame 100 high at offset 0, a bottom of 130 scrolls to 30. The top is checked afterwards,
  // so it wins when both cannot fit.
  if (bottom > offset + frame().height) offset = bottom - frame().height;
  if (top - inset_.top < offset) offset = top - inset_.top;
  offsetY_ = std::max(0.0, offset);
}

Size TextView::contentSize() const {
  // The added space gives the empty line after a final break its height, and an empty text the
  // height of one line.
  Size text = TextMeasure::measure(this->text().empty() ? " " : this->text() + (this->text().back() == '\n' ? " " : ""),
                                   font(), Size{innerWidth(), 1e9}, LineBreak::ByWord);
  return Size{frame().width, text.height + inset_.top + inset_.bottom};
}

void EditableText::insertText(const std::string& utf8) {
  marked_.clear();
  replace(caret_, 0, utf8);
}

void EditableText::deleteBackward() {
  const size_t previous = previousCharacterStart(text_, caret_);
  if (previous < caret_) replace(previous, caret_ - previous, "");
}

void EditableText::unmarkText() {
  std::string committed;
  // Swapped into a local because insertText clears marked_, which would empty its own argument if
  // marked_ were passed.
  committed.swap(marked_);
  if (!committed.empty()) insertText(committed);
}

void TextField::setPlaceholder(const std::string& text) {
  placeholder_ = text;
  setNeedsDisplay();
}

void TextField::setClearsWhileEditing(bool clears) {
  clears_ = clears;
  setNeedsDisplay();
}

void TextField::setAdjustsFontSizeToFitWidth(bool on) {
  adjustsFontSize_ = on;
  setNeedsDisplay();
}

void TextField::setMinimumFontSize(double points) {
  minimumFontSize_ = points;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

void TextView::setContentInset(const EdgeInsets& inset) {
  inset_ = inset;
  setNeedsDisplay();
}

// Without a handler the answer is true.
bool TextField::pressReturn() { return shouldReturn_ ? shouldReturn_(*this) : true; }

bool TextField::pressClearButton() {
  if (!showsClearButton()) return false;
  replace(0, text().size(), "");
  return true;
}

Rect TextField::clearButtonRect() const {
  constexpr double kSide = 19;
  constexpr double kMargin = 6;
  // In a frame of 200 by 31 the button sits at (175, 6).
  return Rect{frame().width - kMargin - kSide, (frame().height - kSide) / 2, kSide, kSide};
}

void TextField::touchesEnded(const Touches& touches) {
  if (showsClearButton()) {
    const Rect button = clearButtonRect();
    for (const Touch* touch : touches) {
      const Point at = touch->location();
      if (at.x < button.x || at.y < button.y || at.x >= button.x + button.width || at.y >= button.y + button.height)
        continue;
      pressClearButton();
      // A touch on the button stops here, so it neither takes the focus nor moves the caret
      // through EditableText.
      return;
    }
  }
  EditableText::touchesEnded(touches);
}

std::string TextField::pastable(const std::string& text) const {
  // One line: line breaks become spaces.
  std::string line = text;
  // Each break byte is replaced on its own, so "\r\n" becomes two spaces.
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

void TextField::insertText(const std::string& utf8) {
  // A lone line break is the return key and inserts nothing.
  if (utf8 == "\n") {
    pressReturn();
    return;
  }
  EditableText::insertText(utf8);
}

}  // namespace hostkit
