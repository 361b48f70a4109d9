/*
 * Runs alerts from showing to dismissal. An alert is visible exactly while it is in the kit's
 * shared list, which also owns it: show adds it there, and a lifted finger or a direct call to
 * dismiss takes it out and reports the button. Changes to the message, buttons or fields go
 * through layOut, which does nothing until the alert is listed.
 */
#include "hostkit/ui/alerts/Alert.h"

#include <algorithm>

#include "hostkit/app/Application.h"
#include "hostkit/ui/KitState.h"

namespace hostkit {
namespace {

std::vector<std::shared_ptr<AlertView>>& shown() { return kitState().alerts; }

}  // namespace

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::optional<std::string> cancelButton, const std::vector<std::string>& otherButtons)
    : title_(std::move(title)), message_(std::move(message)) {
  // Added before the others so that it gets index 0; without one cancelIndex_ stays -1.
  if (cancelButton) cancelIndex_ = addButton(*cancelButton);
  for (const auto& button : otherButtons) addButton(button);
}

void AlertView::setMessage(std::optional<std::string> message) {
  message_ = std::move(message);
  layOut();
}

int AlertView::addButton(const std::string& title) {
  buttons_.push_back(title);
  layOut();
  return static_cast<int>(buttons_.size()) - 1;
}

std::string AlertView::buttonTitle(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= buttons_.size()) return "";
  return buttons_[index];
}

void AlertView::appendField(std::shared_ptr<TextField> field) {
  field->setBorderStyle(TextBorderStyle::RoundedRect);
  field->setBackgroundColor(Color{1, 1, 1, 1});
  addSubview(field);
  // Listed before layOut, which gives frames only to the fields in fields_.
  fields_.push_back(std::move(field));
  layOut();
}

void AlertView::layOut() {
  if (!isVisible()) return;
  layout_ = layOutAlert(*this, Application::shared().screenSize());
  setFrame(layout_.panel);
  setNeedsDisplay();
  for (size_t i = 0; i < fields_.size() && i < layout_.fields.size(); ++i) fields_[i]->setFrame(layout_.fields[i]);
}

int AlertView::buttonAt(const Point& point) const {
  for (size_t i = 0; i < layout_.buttons.size(); ++i) {
    const Rect& r = layout_.buttons[i];
    if (point.x >= r.x && point.y >= r.y && point.x < r.x + r.width && point.y < r.y + r.height)
      return static_cast<int>(i);
  }
  return -1;
}

void AlertView::touchesEnded(const Touches& touches) {
  for (const Touch* touch : touches) {
    if (int index = buttonAt(touch->location()); index >= 0) {
      // This may release the last reference to the alert, so nothing here may touch it afterwards.
      dismiss(index);
      return;
    }
  }
}

void AlertView::setStyle(AlertStyle style) {
  style_ = style;
  for (auto& field : fields_) field->removeFromSuperview();
  fields_.clear();
  if (style == AlertStyle::Default) return layOut();
  auto field = std::make_shared<TextField>();
  field->setSecure(style == AlertStyle::SecureTextInput);
  appendField(field);
}

TextField* AlertView::textField(size_t index) const {
  return index < fields_.size() ? fields_[index].get() : nullptr;
}

void AlertView::show() {
  if (isVisible()) return;
  // The alert must be owned by a shared_ptr, or shared_from_this throws. Listing comes before
  // layOut, which skips hidden alerts.
  shown().push_back(std::static_pointer_cast<AlertView>(shared_from_this()));
  layOut();
  if (keyboardOnShow_ && !fields_.empty()) fields_.front()->becomeFirstResponder();
}

bool AlertView::isVisible() const {
  const auto& list = shown();
  return std::any_of(list.begin(), list.end(), [this](const auto& alert) { return alert.get() == this; });
}

void AlertView::dismiss(int buttonIndex) {
  auto& list = shown();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& alert) { return alert.get() == this; });
  if (it == list.end()) return;
  // The list may hold the last reference, and the members are still needed below.
  std::shared_ptr<AlertView> keep = *it;
  list.erase(it);
  setNeedsDisplay();
  endEditing();
  // Moved out and cleared so that it runs once; the alert is off the list by now, so the callback
  // may show it again.
  DidDismiss callback = std::move(didDismiss_);
  didDismiss_ = nullptr;
  if (callback) callback(*this, buttonIndex);
}

std::vector<std::shared_ptr<AlertView>> AlertView::shownAlerts() { return shown(); }

TextField& TextFieldAlertView::addTextField(const std::string& label, const std::string& text) {
  auto field = std::make_shared<TextField>();
  field->setText(text);
  // The label goes in first: appendField lays the alert out, which asks for the new field's label.
  labels_.push_back(label);
  appendField(field);
  return *field;
}

}  // namespace hostkit
