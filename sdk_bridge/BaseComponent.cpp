/*
 * Runs a component's actions by name and sends its answers to the bridge under its own style.
 */
#include "sdk_bridge/BaseComponent.h"

#include "sdk_bridge/BaseTessary.h"

std::string BaseComponent::runAction(const std::string& name, const BridgeMap& request) const {
  auto it = m_actions.find(name);
  // An unknown name gives empty text, not the default result.
  return it == m_actions.end() ? "" : it->second(request);
}

void BaseComponent::callBackAction(const std::string& action, const std::string& status, const BridgeMap& msg) {
  BaseTessary::callBackCompoennt(style(), action, status, msg);
}

AccountComponent::AccountComponent() { actionList = {"init", "login", "userCenter", "logout", "share"}; }
