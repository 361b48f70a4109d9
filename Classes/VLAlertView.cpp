/*
 * Shows native alerts and routes the pressed button back to a Lua handler. The shorter calls all
 * end in alertWithTwoButton, which stores the handler ids in a delegate and gives it to the
 * alert's dismiss callback. On dismissal the delegate looks up the id by button index and runs it
 * through the current script engine.
 */
#include "Classes/VLAlertView.h"

#include <memory>
#include <optional>
#include <string>

#include "crane2d/script_support/CCScriptSupport.h"
#include "hostkit/ui/alerts/Alert.h"

namespace {

// Keeps a null text apart from an empty one, so that null can mean the part is left out.
std::optional<std::string> optionalText(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

void VLDialogHandlers::setButtonHandler(int index, int handler) {
  if (index >= 0 && index < 4) m_handlers[index] = handler;
}

void VLAlertViewDelegate::alertViewDidDismiss(int buttonIndex) const {
  // An index outside 0 to 3, or a slot never filled, gives 0 and ends here without a script call.
  int id = handler(buttonIndex);
  if (id == 0) return;
  if (auto* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
    engine->executeFunctionByHandler(id, 0);
}

void VLAlertView::alert(const char* message, const char* title) {
  alertWithTwoButton(message, title, "OK", 0, nullptr, 0);
}

void VLAlertView::alertWithOneButton(const char* message, const char* title, const char* button, int handler) {
  alertWithTwoButton(message, title, button, handler, nullptr, 0);
}

void VLAlertView::alertWithTwoButton(const char* message, const char* title, const char* button0, int handler0,
                                     const char* button1, int handler1) {
  auto delegate = std::make_shared<VLAlertViewDelegate>();
  // Ids of 0 or below are not stored, so their slot keeps 0, the value for no handler.
  if (handler0 > 0) delegate->setButtonHandler(0, handler0);
  if (handler1 > 0) delegate->setButtonHandler(1, handler1);
  std::vector<std::string> others;
  if (button1) others.push_back(button1);
  auto shown = std::make_shared<hostkit::AlertView>(optionalText(title), optionalText(message),
                                                    optionalText(button0), others);
  // The callback holds the delegate and is dropped after its one call.
  shown->setDidDismiss([delegate](hostkit::AlertView&, int index) { delegate->alertViewDidDismiss(index); });
  shown->show();
}
