/*
 * Edits the text of fields and text views. Typing, deleting and clearing all go through replace(),
 * where the change hook can refuse an edit and an accepted one is announced. Marked text is kept
 * apart until it is committed or dropped.
 */
#include "hostkit/ui/TextInputs.h"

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
    // Bytes of the form 10xxxxxx continue a character. For "é" (C3 A9), A9 is counted and passed,
    // then C3 ends the loop at 2.
    if ((static_cast<unsigned char>(*it) & 0xC0) != 0x80) break;
  }
  return length;
}

}  // namespace

// Offsets are in bytes, and `location` must not lie past the end, or std::string throws. The
// notice goes out after the text has changed, so observers read the new text.
void EditableText::replace(size_t location, size_t length, const std::string& text) {
  if (shouldChange_ && !shouldChange_(location, length, text)) return;
  text_.replace(location, length, text);
  NotificationCenter::defaultCenter().post(textDidChangeNotification(), notificationObject());
}

void EditableText::didBecomeFirstResponder() {
  if (auto hook = didBegin_) hook();
}

void EditableText::didResignFirstResponder() {
  if (auto hook = didEnd_) hook();
}

std::string EditableText::notificationObject() const {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<const void*>(this));
  return text;
}

Size TextView::contentSize() const {
  const double inner = std::max(0.0, frame().width - inset_.left - inset_.right);
  // The added space gives empty text, or the empty line after a final newline, a line's height to
  // measure.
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
  // Swapped out first because insertText() clears `marked_`; passing the member itself would empty
  // the text being inserted.
  committed.swap(marked_);
  if (!committed.empty()) insertText(committed);
}

bool TextField::pressReturn() { return shouldReturn_ ? shouldReturn_(*this) : true; }

bool TextField::pressClearButton() {
  if (!clears_ || !isFirstResponder() || text().empty()) return false;
  replace(0, text().size(), "");
  return true;
}

void TextField::insertText(const std::string& utf8) {
  // Only a lone newline counts as the return key; longer text holding newlines is inserted as it
  // is.
  if (utf8 == "\n") {
    pressReturn();
    return;
  }
  EditableText::insertText(utf8);
}

}  // namespace hostkit
