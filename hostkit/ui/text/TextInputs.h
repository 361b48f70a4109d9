#ifndef HOSTKIT_UI_TEXTINPUTS_H
#define HOSTKIT_UI_TEXTINPUTS_H

#include <functional>
#include <string>

#include "hostkit/ui/containers/Scrollable.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

enum class KeyboardType { Default, EmailAddress, URL, NumberPad, ASCIICapable, NumbersAndPunctuation };
enum class TextBorderStyle { None, RoundedRect };
enum class ReturnKey { Default, Done };
// Where a desktop's editing keys move the caret: a character back or on, or
// to the start or end of the line.
enum class CaretMove { Left, Right, Home, End };

// What text views share: text, keyboard traits, focus and typing.
// `shouldChange` (byte offset, length replaced, new text) may refuse an edit.
// Each edit the user makes posts the kind's text-did-change notification to
// the default centre, with `notificationObject()` as its object; text set in
// code posts nothing. Typing, deleting and pasting act at the caret, which
// text set in code puts at the end and a finger lifted on the text puts
// under it.
class EditableText : public View, public TextInput {
 public:
  using ShouldChange = std::function<bool(size_t location, size_t length, const std::string& text)>;
  using View::View;

  std::string displayedText() const override { return text_; }
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  bool isSecure() const { return secure_; }
  void setSecure(bool secure);
  KeyboardType keyboardType() const { return keyboard_; }
  void setKeyboardType(KeyboardType type) { keyboard_ = type; }
  ReturnKey returnKey() const { return returnKey_; }
  void setReturnKey(ReturnKey key) { returnKey_ = key; }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  bool autocapitalizes() const { return autocapitalize_; }
  void setAutocapitalizes(bool on) { autocapitalize_ = on; }
  bool autocorrects() const { return autocorrect_; }
  void setAutocorrects(bool on) { autocorrect_ = on; }
  double fontSize() const { return fontSize_; }
  // A size above 0 becomes the font's size, so text measures as it draws.
  void setFontSize(double points);
  void setShouldChange(ShouldChange check) { shouldChange_ = std::move(check); }
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  // The typed text's colour; black unless set. Placeholders keep their grey.
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  // Called when editing begins (the view takes the focus) and ends.
  void setDidBeginEditing(std::function<void()> hook) { didBegin_ = std::move(hook); }
  void setDidEndEditing(std::function<void()> hook) { didEnd_ = std::move(hook); }
  // The text that names this view as a notification's object.
  std::string notificationObject() const;
  virtual const char* textDidChangeNotification() const = 0;

  bool canBecomeFirstResponder() override { return true; }
  void tapped() override { becomeFirstResponder(); }
  void insertText(const std::string& utf8) override;
  void deleteBackward() override;
  void setMarkedText(const std::string& utf8) override;
  // Text being composed, shown after the text until it is committed.
  const std::string& markedText() const { return marked_; }
  void unmarkText() override;

  // The caret: a byte offset at a character's start.
  size_t caret() const { return caret_; }
  // Moved to the nearest character start at or before `offset`, within the text.
  void setCaret(size_t offset);
  void moveCaret(CaretMove move);
  // Deletes the character after the caret.
  void deleteForward();
  // The whole text to the kit's pasteboard; a secure text is never copied.
  bool copyToPasteboard() const;
  // The pasteboard's text typed at the caret (one line in a text field).
  bool pasteFromPasteboard();
  void touchesEnded(const Touches& touches) override;

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void replace(size_t location, size_t length, const std::string& text);
  // The caret offset nearest to a point of the view (its own points).
  virtual size_t offsetAt(const Point& at) const = 0;
  // After the caret moved or the text changed.
  virtual void caretDidMove() {}
  // How a pasted text is typed here.
  virtual std::string pastable(const std::string& text) const { return text; }

 private:
  std::string text_;
  std::string marked_;
  size_t caret_ = 0;
  bool secure_ = false;
  KeyboardType keyboard_ = KeyboardType::Default;
  ReturnKey returnKey_ = ReturnKey::Default;
  TextAlignment alignment_ = TextAlignment::Left;
  bool autocapitalize_ = true;
  bool autocorrect_ = true;
  double fontSize_ = 0;
  Font font_;
  Color textColor_{0, 0, 0, 1};
  ShouldChange shouldChange_;
  std::function<void()> didBegin_;
  std::function<void()> didEnd_;
};

// One line of text. The return key asks `shouldReturn`, when set.
class TextField : public EditableText {
 public:
  using ShouldReturn = std::function<bool(TextField&)>;
  using EditableText::EditableText;
  std::string className() const override { return "TextField"; }
  const char* textDidChangeNotification() const override { return "UITextFieldTextDidChangeNotification"; }

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& text);
  void setShouldReturn(ShouldReturn check) { shouldReturn_ = std::move(check); }
  // The user pressed the return key; what shouldReturn answered (true without one).
  bool pressReturn();
  void insertText(const std::string& utf8) override;
  // A clear button shows while the field is edited and holds text; a tap
  // empties the field as an edit.
  bool clearsWhileEditing() const { return clears_; }
  void setClearsWhileEditing(bool clears);
  // Whether the clear button shows now.
  bool showsClearButton() const { return clears_ && isFirstResponder() && !text().empty(); }
  // Test driver: taps the clear button; false when it does not show.
  bool pressClearButton();
  // Where the clear button is drawn; a finger lifted on it presses it.
  Rect clearButtonRect() const;
  void touchesEnded(const Touches& touches) override;
  // Text too wide for the field shrinks, down to `minimumFontSize` points.
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool on);
  double minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(double points);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  void drawContent(Canvas& canvas) const override;

 protected:
  size_t offsetAt(const Point& at) const override;
  void caretDidMove() override;
  void didResignFirstResponder() override;
  std::string pastable(const std::string& text) const override;

 private:
  // The line as drawn: the face (shrunk to fit), the text shown, where the
  // caret falls in it, and where the text starts, in view points.
  struct ShownLine {
    Font face;
    std::string shown;
    size_t caretInShown = 0;
    Rect area;
    double x = 0;
    double y = 0;
    double width = 0;
    double lineHeight = 0;
  };
  ShownLine shownLine() const;
  // Where the caret stands from the start of the shown text.
  static double caretX(const ShownLine& line);
  // How far a line wider than the field scrolls left while edited, at most.
  static double furthestScroll(const ShownLine& line);

  std::string placeholder_;
  ShouldReturn shouldReturn_;
  bool clears_ = false;
  bool adjustsFontSize_ = false;
  double minimumFontSize_ = 0;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  // Points a line wider than the field is scrolled left while edited; moved
  // only as far as keeps the caret in sight.
  double scrollX_ = 0;
};

// Several lines of text; the return key types a line break. Its content is
// the text wrapped to the width inside the insets; text taller than the view
// scrolls, by a finger or the wheel, and editing keeps the caret in sight.
class TextView : public EditableText, public Scrollable {
 public:
  using EditableText::EditableText;
  std::string className() const override { return "TextView"; }
  const char* textDidChangeNotification() const override { return "UITextViewTextDidChangeNotification"; }
  const EdgeInsets& contentInset() const { return inset_; }
  void setContentInset(const EdgeInsets& inset);
  // The text's wrapped size plus the insets; at least one line high.
  Size contentSize() const;
  // A text view that is not editable only shows its text: it takes no focus.
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  bool canBecomeFirstResponder() override { return editable_; }
  void tapped() override {
    if (editable_) EditableText::tapped();
  }
  void drawContent(Canvas& canvas) const override;
  // How far the content is scrolled down (within the content).
  double contentOffsetY() const;
  bool canScrollContent() const override;
  void scrollContentBy(double dx, double dy) override;

 protected:
  size_t offsetAt(const Point& at) const override;
  void caretDidMove() override;

 private:
  // The text with the composition at the caret, laid out as drawn.
  std::string shownText() const;
  double innerWidth() const;
  // Where the caret stands in the laid-out text (inside the insets, before
  // scrolling): x, the line's top and its height; the width is 0.
  Rect caretInText() const;

  EdgeInsets inset_{8, 0, 8, 0};
  bool editable_ = true;
  double offsetY_ = 0;
};

}  // namespace hostkit

#endif
