/*
 * Shows the login and register dialogs and sends the user's answer on as JSON. The show functions
 * build a dialog with makeDialog; its dismissal calls the delegate, which chooses the answer's key
 * from the pressed button's title and passes the map to sendAnswer. The delegates read the fields
 * by index, so these must match the order of the addTextField calls.
 */
#include "Classes/platform/PlatformToolDialogs.h"

#include <memory>

#include "hostkit/foundation/SystemLog.h"
#include "sdk_bridge/BridgeJson.h"
#include "sdk_bridge/ScriptCallback.h"

namespace {

std::string fieldText(const hostkit::AlertView& alert, size_t index) {
  const hostkit::TextField* field = alert.textField(index);
  return field ? field->text() : "";
}

// Fills what both dialogs' answers share. The title goes back through the reference because the
// caller branches on it.
BridgeMap answerStart(const hostkit::AlertView& alert, int buttonIndex, std::string& title) {
  title = alert.buttonTitle(buttonIndex);
  hostkit::systemLog("%s", title.c_str());
  BridgeMap answer = BridgeMap::object();
  answer["action"] = "VLAlertViewController";
  answer["callback_no_delay"] = "1";
  return answer;
}

void sendAnswer(const BridgeMap& answer) {
  std::string text = bridgeJsonText(answer);
  // Only the logged copy goes through blankJsonValues; the callback gets the text unchanged. A new
  // password field must be added to this list as well.
  hostkit::systemLog("JSON Output: %s",
                     blankJsonValues(text, {"login_password", "register_password1", "register_password2"}).c_str());
  callPlatformToolCallback(text);
}

void styleEmailField(hostkit::TextField& field) {
  field.setKeyboardType(hostkit::KeyboardType::EmailAddress);
  field.setAutocapitalizes(false);
  field.setAutocorrects(false);
}

// Makes the last field end the dialog's typing through the delegate.
template <typename Delegate>
void finishWithDelegate(hostkit::TextField& field, const std::shared_ptr<Delegate>& delegate) {
  field.setReturnKey(hostkit::ReturnKey::Done);
  // The field holds the delegate weakly, so it does not prolong its life; once the delegate is
  // gone, Return merely gives up the focus.
  std::weak_ptr<Delegate> weak = delegate;
  field.setShouldReturn([weak](hostkit::TextField& f) {
    auto alive = weak.lock();
    return alive ? alive->textFieldShouldReturn(f) : f.resignFirstResponder();
  });
}

template <typename Delegate>
std::shared_ptr<hostkit::TextFieldAlertView> makeDialog(const std::string& title,
                                                        const std::vector<std::string>& buttons,
                                                        const std::shared_ptr<Delegate>& delegate) {
  auto alert = std::make_shared<hostkit::TextFieldAlertView>(title, std::nullopt, std::string("取消"), buttons);
  alert->setKeyboardShownOnShow(false);
  // The dismissal callback holds the delegate; it is dropped after its one call.
  alert->setDidDismiss([delegate](hostkit::AlertView& a, int index) { delegate->alertViewDidDismiss(a, index); });
  return alert;
}

}  // namespace

void PlatformToolLoginDelegate::alertViewDidDismiss(hostkit::AlertView& alert, int buttonIndex) {
  std::string title;
  BridgeMap answer = answerStart(alert, buttonIndex, title);
  // Compares the button's label, not the dialog's title, so the labels given in
  // showPlatformToolLogin must stay equal to these. Cancel matches neither branch and is still
  // answered, without a key.
  if (title == "登录") {
    answer["key"] = "btn_login_ok";
    answer["login_username"] = fieldText(alert, 0);
    answer["login_password"] = fieldText(alert, 1);
  } else if (title == "注册") {
    // Sends only the key; what was typed into the login fields is not passed on.
    answer["key"] = "btn_open_register_dialog";
  }
  sendAnswer(answer);
}

void PlatformToolRegisterDelegate::alertViewDidDismiss(hostkit::AlertView& alert, int buttonIndex) {
  std::string title;
  BridgeMap answer = answerStart(alert, buttonIndex, title);
  // The login dialog has a button with this same label, but there it gives
  // btn_open_register_dialog; which delegate is called decides the meaning.
  if (title == "注册") {
    answer["key"] = "btn_register_ok";
    answer["register_name"] = fieldText(alert, 0);
    // Both entries go out as typed and are not compared here.
    answer["register_password1"] = fieldText(alert, 1);
    answer["register_password2"] = fieldText(alert, 2);
  }
  sendAnswer(answer);
}

void showPlatformToolLogin(const std::string& username, const std::string& password) {
  // After this function returns, the dismissal callback set in makeDialog is what keeps the
  // delegate alive.
  auto delegate = std::make_shared<PlatformToolLoginDelegate>();
  auto alert = makeDialog("登录", {"登录", "注册"}, delegate);
  // Added first, so it is field 0, and the password below is field 1. The arguments prefill the
  // fields.
  styleEmailField(alert->addTextField("邮箱", username));
  hostkit::TextField& secret = alert->addTextField("密码", password);
  secret.setSecure(true);
  finishWithDelegate(secret, delegate);
  alert->show();
}

void showPlatformToolRegister(const std::string& username, const std::string& password1,
                              const std::string& password2) {
  auto delegate = std::make_shared<PlatformToolRegisterDelegate>();
  auto alert = makeDialog("注册", {"注册"}, delegate);
  styleEmailField(alert->addTextField("邮箱", username));
  alert->addTextField("密码", password1).setSecure(true);
  // The last field, index 2, is the one given the Done key and the delegate's Return handling.
  hostkit::TextField& confirm = alert->addTextField("确认密码", password2);
  confirm.setSecure(true);
  finishWithDelegate(confirm, delegate);
  alert->show();
}
