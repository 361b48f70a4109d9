/*
 * Stores what a label draws and how, asking for a redraw; nothing is measured or laid out at this
 * point.
 */
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

void Label::setText(const std::string& text) {
  // Setting equal text costs no redraw, so callers may set it as often as they like.
  if (text == text_) return;
  text_ = text;
  setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setFont(const Font& font) {
  font_ = font;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  lines_ = lines;
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreak mode) {
  lineBreak_ = mode;
  setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
  adjustsFontSize_ = on;
  setNeedsDisplay();
}

void Label::setMinimumFontSize(double points) {
  minimumFontSize_ = points;
  setNeedsDisplay();
}

}  // namespace hostkit
