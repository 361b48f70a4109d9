/*
 * Holds an action back until the player is signed in. pass runs it at once in a live session, or
 * else stores it, listens for the sign-in events and pushes the login screen; loginSuccess returns
 * to the waiting screen and runs it.
 */
#include "platform_sdk/Controller/ServiceSupport/QLSignInGate.h"

#include <memory>
#include <utility>

#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"

namespace {
const char* const kSignInEvents[] = {"QLLogin_success", "QLChange_account"};
}

void QLSignInGate::pass(const std::string& backTitle, std::function<void(bool)> action) {
  if (QLPlatformSession::shared().isLogin) {
    action(false);
    return;
  }
  // The latest tap wins: its action replaces one still waiting.
  action_ = std::move(action);
  if (!waiting_) {
    for (const char* name : kSignInEvents)
      screen_.observe(name, [this](const hostkit::Notification&) { loginSuccess(); });
    waiting_ = true;
  }
  auto login = std::make_shared<QLLoginViewController>();
  login->isPushFromSDK = true;
  login->backTitle = backTitle;
  screen_.navigationController()->pushViewController(login, true);
}

void QLSignInGate::loginSuccess() {
  for (const char* name : kSignInEvents) screen_.stopObserving(name);
  waiting_ = false;
  // Taken out before it runs, so an action that calls pass again does not have its new one
  // cleared.
  auto action = std::move(action_);
  action_ = nullptr;
  hostkit::NavigationController* navigation = screen_.navigationController();
  if (!navigation) return;
  navigation->popToViewController(&screen_, false);
  if (action) action(true);
}
