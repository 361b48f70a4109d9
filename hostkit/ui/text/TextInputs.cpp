#include "hostkit/ui/text/TextInputs.h"

#include <algorithm>
#include <cstdio>

#include "hostkit/foundation/NotificationCenter.h"

namespace hostkit {
namespace {

// Byte length of the last UTF-8 character of `text`.
size_t lastCharacterLength(const std::string& text) {
  size_t length = 0;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    ++length;
    if ((static_cast<unsigned char>(*it) & 0xC0) != 0x80) break;
  }
  return length;
}

}  // namespace

void EditableText::setText(const std::string& text) {
  text_ = text;
  setNeedsDisplay();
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
  if (points > 0) font_.size = points;
  setNeedsDisplay();
}

void EditableText::setFont(const Font& font) {
  font_ = font;
  fontSize_ = font.size;
  setNeedsDisplay();
}

void EditableText::setMarkedText(const std::string& utf8) {
  marked_ = utf8;
  setNeedsDisplay();
}

void EditableText::replace(size_t location, size_t length, const std::string& text) {
  if (shouldChange_ && !shouldChange_(location, length, text)) return;
  text_.replace(location, length, text);
  setNeedsDisplay();
  NotificationCenter::defaultCenter().post(textDidChangeNotification(), notificationObject());
}

void EditableText::didBecomeFirstResponder() {
  setNeedsDisplay();  // the caret shows
  if (auto hook = didBegin_) hook();
}

void EditableText::didResignFirstResponder() {
  setNeedsDisplay();
  if (auto hook = didEnd_) hook();
}

std::string EditableText::notificationObject() const {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<const void*>(this));
  return text;
}

Size TextView::contentSize() const {
  const double inner = std::max(0.0, frame().width - inset_.left - inset_.right);
  Size text = TextMeasure::measure(this->text().empty() ? " " : this->text() + (this->text().back() == '\n' ? " " : ""),
                                   font(), Size{inner, 1e9}, LineBreak::ByWord);
  return Size{frame().width, text.height + inset_.top + inset_.bottom};
}

void EditableText::insertText(const std::string& utf8) {
  marked_.clear();
  replace(text_.size(), 0, utf8);
}

void EditableText::deleteBackward() {
  size_t length = lastCharacterLength(text_);
  if (length) replace(text_.size() - length, length, "");
}

void EditableText::unmarkText() {
  std::string committed;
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

bool TextField::pressReturn() { return shouldReturn_ ? shouldReturn_(*this) : true; }

bool TextField::pressClearButton() {
  if (!showsClearButton()) return false;
  replace(0, text().size(), "");
  return true;
}

Rect TextField::clearButtonRect() const {
  constexpr double kSide = 19;
  constexpr double kMargin = 6;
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
      return;
    }
  }
  EditableText::touchesEnded(touches);
}

void TextField::insertText(const std::string& utf8) {
  if (utf8 == "\n") {
    pressReturn();
    return;
  }
  EditableText::insertText(utf8);
}

}  // namespace hostkit
