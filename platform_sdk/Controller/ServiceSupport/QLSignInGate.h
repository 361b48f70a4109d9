#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSIGNINGATE_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSIGNINGATE_H

#include <functional>
#include <string>

#include "platform_sdk/Controller/QLBaseViewController.h"

// Puts a signed-out player through the login screen before a screen's
// action. The screen waits for "QLLogin_success" or "QLChange_account"
// once: the first of them pops back to it and runs the action, and later
// ones move nothing.
class QLSignInGate {
 public:
  explicit QLSignInGate(QLBaseViewController& screen) : screen_(screen) {}
  QLSignInGate(const QLSignInGate&) = delete;
  QLSignInGate& operator=(const QLSignInGate&) = delete;

  // Signed in: runs `action(false)` now. Otherwise pushes the login screen
  // (pushed-from-SDK, with the back title) and runs `action(true)` after
  // the sign-in; tapping again while waiting keeps one registration.
  void pass(const std::string& backTitle, std::function<void(bool afterSignIn)> action);
  bool waiting() const { return waiting_; }

 private:
  void loginSuccess();

  QLBaseViewController& screen_;
  std::function<void(bool)> action_;
  bool waiting_ = false;
};

#endif
