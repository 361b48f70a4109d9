#ifndef HOSTKIT_UI_CONTROLS_H
#define HOSTKIT_UI_CONTROLS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hostkit/ui/text/Font.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/ContentMode.h"
#include "hostkit/ui/views/Control.h"

namespace hostkit {

// Like the image view, a label lets a finger through to the view behind it
// (a row, a cell, a button) unless it is switched on.
class Label : public View {
 public:
  Label() { setUserInteractionEnabled(false); }
  explicit Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }
  std::string className() const override { return "Label"; }
  std::string displayedText() const override { return text_; }
  void drawContent(Canvas& canvas) const override;
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  // 0 for as many lines as the text needs.
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines);
  // Text that does not fit ends in an ellipsis unless another mode is set.
  LineBreak lineBreakMode() const { return lineBreak_; }
  void setLineBreakMode(LineBreak mode);
  // The text of a one-line label too wide for it shrinks, down to
  // `minimumFontSize` points, as a text field's does.
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool on);
  double minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(double points);
  // The face the text is drawn in: the font, or the font shrunk to fit.
  Font shownFont() const;

 private:
  std::string text_;
  Color textColor_{0, 0, 0, 1};
  TextAlignment alignment_ = TextAlignment::Left;
  Font font_;
  int lines_ = 1;
  LineBreak lineBreak_ = LineBreak::TruncateTail;
  bool adjustsFontSize_ = false;
  double minimumFontSize_ = 0;
};

// Shows an image named by its resource path, placed by its content mode.
class ImageView : public View {
 public:
  ImageView() { setUserInteractionEnabled(false); }
  explicit ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }
  std::string className() const override { return "ImageView"; }
  void drawContent(Canvas& canvas) const override;
  const std::string& image() const { return image_; }
  void setImage(const std::string& image);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);

 private:
  std::string image_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
};

enum class ControlState { Normal, Highlighted, Disabled, Selected };

// A button with a title and an image per state (the normal one standing in
// for a missing one) and touch-up-inside actions.
class Button : public Control {
 public:
  using Action = std::function<void(Button&)>;
  using Control::Control;
  using Control::addTarget;
  std::string className() const override { return "Button"; }
  std::string displayedText() const override { return title(); }

  void setTitle(const std::string& title, ControlState state = ControlState::Normal);
  std::string title(ControlState state = ControlState::Normal) const;
  void setImage(const std::string& image, ControlState state = ControlState::Normal);
  std::string image(ControlState state = ControlState::Normal) const;
  void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
  // The state's colour, the normal one standing in; black when none is set.
  Color titleColor(ControlState state = ControlState::Normal) const;
  bool hasTitleColor(ControlState state) const { return titleColors_.count(state) != 0; }
  // A background of one colour for the state, stretched over the button.
  void setBackgroundFill(const Color& color, ControlState state);
  const Color* backgroundFill(ControlState state) const;
  void setBackgroundImage(const std::string& image, ControlState state = ControlState::Normal);
  std::string backgroundImage(ControlState state = ControlState::Normal) const;
  const Font& titleFont() const { return titleFont_; }
  void setTitleFont(const Font& font);
  const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  // The state the button shows now: disabled, else highlighted, else normal.
  ControlState shownState() const;
  void drawContent(Canvas& canvas) const override;

  // A touch-up-inside action.
  void addTarget(Action action);

 private:
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, std::string> images_;
  std::map<ControlState, std::string> backgrounds_;
  std::map<ControlState, Color> titleColors_;
  std::map<ControlState, Color> fills_;
  Font titleFont_ = Font::system(15);
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
};

}  // namespace hostkit

#endif
