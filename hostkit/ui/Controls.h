/*
 * Declares the kit's plain display views, a text label and an image view, and a button that picks
 * its title and image by state. The setters here only store values for the getters to read back;
 * none of them asks for a redraw. Images are held as strings, not as pixels.
 */
#ifndef HOSTKIT_UI_CONTROLS_H
#define HOSTKIT_UI_CONTROLS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hostkit/ui/Font.h"
#include "hostkit/ui/View.h"

namespace hostkit {

enum class TextAlignment { Left, Center, Right };

class Label : public View {
 public:
  using View::View;
  std::string className() const override { return "Label"; }
  std::string displayedText() const override { return text_; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }

 private:
  std::string text_;
  Color textColor_{0, 0, 0, 1};
  TextAlignment alignment_ = TextAlignment::Left;
  // Starts as Font's own default, the system font at 17 points.
  Font font_;
};

// Shows an image named by its resource path.
class ImageView : public View {
 public:
  using View::View;
  std::string className() const override { return "ImageView"; }
  const std::string& image() const { return image_; }
  void setImage(const std::string& image) { image_ = image; }

 private:
  std::string image_;
};

// Keys of the per-state maps. A lookup takes a single state, so there is no value for a mix such
// as selected and disabled.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

// A button with a title and an image per state (the normal one standing in
// for a missing one) and touch-up-inside actions.
class Button : public View {
 public:
  using Action = std::function<void(Button&)>;
  using View::View;
  std::string className() const override { return "Button"; }
  // Reports the Normal title, even while the button is disabled.
  std::string displayedText() const override { return title(); }

  // Setting a state again replaces its title. An empty title still counts as present: with "Play"
  // for Normal and "" for Highlighted, the highlighted title is "", not "Play".
  void setTitle(const std::string& title, ControlState state = ControlState::Normal) { titles_[state] = title; }
  std::string title(ControlState state = ControlState::Normal) const;
  void setImage(const std::string& image, ControlState state = ControlState::Normal) { images_[state] = image; }
  std::string image(ControlState state = ControlState::Normal) const;
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // Actions add up in the order given; adding the same one twice keeps both.
  void addTarget(Action action) { actions_.push_back(std::move(action)); }
  void tapped() override;

 private:
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, std::string> images_;
  std::vector<Action> actions_;
  bool enabled_ = true;
};

}  // namespace hostkit

#endif
