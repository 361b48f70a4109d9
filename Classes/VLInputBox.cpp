/*
 * Builds a text-input dialog from the options collected in the box and reports the entered text to
 * Lua. The major iOS version picks between the old form and the alert form, and both end in
 * present(), which adds the buttons and ties a delegate to the dismiss callback. The delegate
 * reads the text out of the dialog itself, so it does not need the box any more. That is what
 * allows show() to release the box while the dialog is still up.
 */
#include "Classes/VLInputBox.h"

#include <cstdlib>
#include <memory>

#include "Classes/VLAlertView.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/head/AppInformation.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/alerts/Alert.h"

namespace {

std::string iosVersion() { return AppInformation::getInstance()->getValue("ios_version"); }

// atoi stops at the first dot, so "4.3" gives 4 and is old while "10.2" gives 10. An empty version
// gives 0 and also selects the old form.
bool isOldSystem() { return std::atoi(iosVersion().c_str()) < 5; }

// Unknown alignment values fall back to left, as unknown keyboard types below fall back to the
// default keyboard.
hostkit::TextAlignment alignmentOf(int alignment) {
  if (alignment == VLInputBox::ALIGNMENT_CENTER) return hostkit::TextAlignment::Center;
  if (alignment == VLInputBox::ALIGNMENT_RIGHT) return hostkit::TextAlignment::Right;
  return hostkit::TextAlignment::Left;
}

hostkit::KeyboardType keyboardOf(int type) {
  if (type == VLInputBox::KEYBOARD_EMAIL) return hostkit::KeyboardType::EmailAddress;
  if (type == VLInputBox::KEYBOARD_URL) return hostkit::KeyboardType::URL;
  if (type == VLInputBox::KEYBOARD_NUMBER) return hostkit::KeyboardType::NumberPad;
  return hostkit::KeyboardType::Default;
}

void configure(hostkit::EditableText& input, int alignment, int keyboard, const std::string& text) {
  input.setAlignment(alignmentOf(alignment));
  input.setKeyboardType(keyboardOf(keyboard));
  input.setAutocapitalizes(false);
  input.setAutocorrects(false);
  input.setText(text);
}

// The entered text as the dialog's form holds it; nullopt when it has none.
std::optional<std::string> enteredText(const hostkit::AlertView& alert) {
  // The alert's own text field comes first; a multi-line dialog without one holds its text in a
  // TextView among the subviews.
  if (const hostkit::TextField* field = alert.textField(0)) return field->text();
  for (const auto& child : alert.subviews())
    if (auto* view = dynamic_cast<const hostkit::TextView*>(child.get())) return view->text();
  return std::nullopt;
}

class VLInputBoxDelegate : public VLDialogHandlers {
 public:
  void alertViewDidDismiss(hostkit::AlertView& alert, int buttonIndex) const {
    // Dismissals outside the four handler slots end here, before the text is read or logged.
    if (buttonIndex < 0 || buttonIndex > 3) return;
    std::optional<std::string> text = enteredText(alert);
    // Secret input stays out of the log, whatever form shows it.
    bool secret = alert.textField(0) && alert.textField(0)->isSecure();
    if (!secret) hostkit::systemLog("text: %s", text ? text->c_str() : "(null)");
    int id = handler(buttonIndex);
    auto* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (id == 0 || !engine) return;
    // One value is pushed in both cases, nil standing for no text, because the call below
    // announces exactly one argument.
    if (text)
      engine->pushStringToLuaStack(text->c_str());
    else
      lua_pushnil(engine->getLuaState());
    engine->executeFunctionByHandler(id, 1);
  }
};

}  // namespace

// Titles and handlers are parallel lists: entry i of one belongs to entry i of the other, so they
// must grow together.
void VLInputBox::addButton(const std::string& title, int handler) {
  m_buttonTitles.push_back(title);
  m_buttonHandlers.push_back(handler);
}

// True from major version 7 on: "7.0" gives 7 > 6, while "6.1" gives 6 and is false. A version
// text shorter than two characters is false too.
bool VLInputBox::needPlainTextInput() {
  std::string version = iosVersion();
  if (version.size() < 2) return false;
  return std::atoi(version.substr(0, version.find('.')).c_str()) > 6;
}

void VLInputBox::show() {
  if (isOldSystem())
    showOldForm();
  else
    showAlertForm();
  // Must stay last, since this may destroy the box; callers must not touch it after show() unless
  // they hold a reference of their own.
  release();
}

namespace {

std::shared_ptr<VLInputBoxDelegate> makeDelegate(const std::vector<int>& handlers) {
  auto delegate = std::make_shared<VLInputBoxDelegate>();
  // Only the first four handlers fit the delegate's slots; further buttons are shown but call
  // nothing.
  for (size_t i = 0; i < handlers.size() && i < 4; ++i) delegate->setButtonHandler(static_cast<int>(i), handlers[i]);
  return delegate;
}

template <typename Alert>
void present(const std::shared_ptr<Alert>& alert, const std::vector<std::string>& titles,
             const std::vector<int>& handlers) {
  for (const auto& title : titles) alert->addButton(title);
  auto delegate = makeDelegate(handlers);
  // Capturing the shared pointer by value keeps the delegate alive until the callback is dropped.
  alert->setDidDismiss([delegate](hostkit::AlertView& a, int index) { delegate->alertViewDidDismiss(a, index); });
  alert->show();
}

}  // namespace

void VLInputBox::showAlertForm() {
  auto alert = std::make_shared<hostkit::AlertView>(m_title, m_message);
  bool multiLine = m_style == STYLE_MULTI_LINE_TEXT;
  // A multi-line box on major version 6 or below sets no style here, so that it can get its own
  // text view further down.
  if (m_style == STYLE_PASSWORD)
    alert->setStyle(hostkit::AlertStyle::SecureTextInput);
  else if (!multiLine || needPlainTextInput())
    alert->setStyle(hostkit::AlertStyle::PlainTextInput);
  if (hostkit::TextField* field = alert->textField(0)) {
    configure(*field, m_alignment, m_keyboardType, m_text);
    field->setPlaceholder(m_placeholder);
  } else {
    // In this branch blank lines take the place of m_message, and the placeholder is not used.
    alert->setMessage(std::string("\n\n\n"));
    auto view = std::make_shared<hostkit::TextView>(hostkit::Rect{20, 50, 245, 60});
    configure(*view, m_alignment, m_keyboardType, m_text);
    // A size of 0, the default, leaves the view's own font size; the setting has no effect on the
    // single-field forms.
    if (m_fontSize > 0) view->setFontSize(m_fontSize);
    alert->addSubview(view);
    view->becomeFirstResponder();
  }
  present(alert, m_buttonTitles, m_buttonHandlers);
}

// Multi-line boxes also get a single text field here, as the style is checked only for passwords.
void VLInputBox::showOldForm() {
  auto alert = std::make_shared<hostkit::TextFieldAlertView>(m_title, m_message);
  hostkit::TextField& field = alert->addTextField(m_placeholder, m_text);
  configure(field, m_alignment, m_keyboardType, m_text);
  // A password box stays secret in the old form too.
  if (m_style == STYLE_PASSWORD) field.setSecure(true);
  present(alert, m_buttonTitles, m_buttonHandlers);
}
