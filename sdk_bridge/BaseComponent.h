#ifndef SDK_BRIDGE_BASECOMPONENT_H
#define SDK_BRIDGE_BASECOMPONENT_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk_bridge/BridgeJson.h"

// The base of every bridge component: a style, the action names reported
// to the scripts, the default answer "ASYNC" and named actions that take
// the whole request object and return the bridge's answer.
class BaseComponent {
 public:
  using Action = std::function<std::string(const BridgeMap& request)>;

  BaseComponent() = default;
  virtual ~BaseComponent() = default;
  BaseComponent(const BaseComponent&) = delete;
  BaseComponent& operator=(const BaseComponent&) = delete;

  static std::string componentStyle() { return ""; }
  // The style of the component's class.
  virtual std::string style() const { return componentStyle(); }

  std::vector<std::string> actionList;
  std::string result = "ASYNC";

  bool hasAction(const std::string& name) const { return m_actions.count(name) != 0; }
  // Runs a named action; the caller checks hasAction first.
  std::string runAction(const std::string& name, const BridgeMap& request) const;

  // Answers the scripts under this component's style.
  void callBackAction(const std::string& action, const std::string& status, const BridgeMap& msg = BridgeMap());

 protected:
  void addAction(const std::string& name, Action action) { m_actions[name] = std::move(action); }

 private:
  std::map<std::string, Action> m_actions;
};

// The base of account components: the account actions, none handled here.
class AccountComponent : public BaseComponent {
 public:
  AccountComponent();
  static std::string componentStyle() { return "account"; }
  std::string style() const override { return componentStyle(); }
};

#endif
