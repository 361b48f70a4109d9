#ifndef HOSTKIT_UI_ALERT_H
#define HOSTKIT_UI_ALERT_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/AlertLayout.h"
#include "hostkit/ui/text/TextInputs.h"

namespace hostkit {

enum class AlertStyle { Default, SecureTextInput, PlainTextInput };

// A modal alert: title, message, buttons (the cancel button, when given,
// has index 0), an input style with its text field and extra subviews.
// Shown alerts are kept by the kit until a button dismisses them (a finger
// lifted on a drawn button presses it); the dismissal callback then runs once.
class AlertView : public View {
 public:
  using DidDismiss = std::function<void(AlertView&, int buttonIndex)>;

  AlertView(std::optional<std::string> title, std::optional<std::string> message,
            std::optional<std::string> cancelButton = std::nullopt,
            const std::vector<std::string>& otherButtons = {});
  std::string className() const override { return "Alert"; }
  std::string displayedText() const override { return message_.value_or(""); }

  const std::optional<std::string>& title() const { return title_; }
  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message);
  int addButton(const std::string& title);
  const std::vector<std::string>& buttons() const { return buttons_; }
  int cancelButtonIndex() const { return cancelIndex_; }
  std::string buttonTitle(int index) const;

  AlertStyle style() const { return style_; }
  // Makes or drops the input field to suit the style.
  void setStyle(AlertStyle style);
  // The alert's own input fields (index 0 first), null past the end.
  TextField* textField(size_t index) const;
  // The label shown beside a field ("" for none).
  virtual std::string fieldLabel(size_t /*index*/) const { return ""; }

  void setDidDismiss(DidDismiss callback) { didDismiss_ = std::move(callback); }
  // Whether showing opens the keyboard on the first field (default true).
  void setKeyboardShownOnShow(bool shown) { keyboardOnShow_ = shown; }

  void show();
  bool isVisible() const;
  // Closes the alert as the button at `index` would.
  void dismiss(int buttonIndex);

  // Every alert now shown, oldest first.
  static std::vector<std::shared_ptr<AlertView>> shownAlerts();

  // Where the parts stand while shown: its frame is the panel's.
  const AlertLayout& layout() const { return layout_; }
  void drawContent(Canvas& canvas) const override;
  // Draws the shown alerts, front one last, over the dimmed screen.
  static void drawShown(Canvas& canvas);
  // The index of the button drawn at `point` (the alert's points), or -1.
  int buttonAt(const Point& point) const;
  void touchesEnded(const Touches& touches) override;

 protected:
  void appendField(std::shared_ptr<TextField> field);
  // Places the panel and its fields for the screen; again on every change while shown.
  void layOut();

 private:
  std::optional<std::string> title_;
  std::optional<std::string> message_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  AlertStyle style_ = AlertStyle::Default;
  std::vector<std::shared_ptr<TextField>> fields_;
  DidDismiss didDismiss_;
  bool keyboardOnShow_ = true;
  AlertLayout layout_;
};

// An alert with labelled text fields under its message.
class TextFieldAlertView : public AlertView {
 public:
  using AlertView::AlertView;
  std::string className() const override { return "TextFieldAlert"; }
  // Adds a field showing `label` beside it, with `text` in it.
  TextField& addTextField(const std::string& label, const std::string& text);
  std::string label(size_t index) const { return index < labels_.size() ? labels_[index] : ""; }
  std::string fieldLabel(size_t index) const override { return label(index); }

 private:
  std::vector<std::string> labels_;
};

// A sheet of choices rising from the bottom; buttons as for an alert.
class ActionSheet : public AlertView {
 public:
  using AlertView::AlertView;
  std::string className() const override { return "ActionSheet"; }
};

}  // namespace hostkit

#endif
