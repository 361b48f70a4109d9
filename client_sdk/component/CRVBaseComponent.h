#ifndef CLIENT_SDK_COMPONENT_CRVBASECOMPONENT_H
#define CLIENT_SDK_COMPONENT_CRVBASECOMPONENT_H

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client_sdk/utils/CRVJson.h"
#include "hostkit/app/Notifications.h"

// The host's result callback: a code (0 ready, 1 start-up refused, 2 login
// verified, 12 verified after a switch, 3 login failed, 5 logged out,
// 6 logout failed) and an optional dictionary.
using CRVResultCallback = std::function<void(int code, const std::optional<CRVDict>& data)>;

// The life-cycle hooks an embedding application forwards.
class CRVCycleProtocol {
 public:
  virtual ~CRVCycleProtocol() = default;
  virtual void didFinishLaunchingWithOptions(const CRVDict& /*options*/) {}
  virtual void didBecomeActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void willTerminate() {}
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& /*token*/) {}
  virtual void didFailToRegisterForRemoteNotificationsWithError(const std::string& /*error*/) {}
  virtual void didReceiveRemoteNotification(const CRVDict& /*payload*/) {}
  virtual bool handleOpenURL(const std::string& /*url*/) { return false; }
  virtual void didReceiveLocalNotification(const hostkit::LocalNotification& /*notification*/) {}
};

// Something the facade loads by class name and addresses by operation
// name: its one-argument operations ("login:", "share:", ...) live in an
// action table, so that whether it responds to one is a lookup.
class CRVObject {
 public:
  using Action = std::function<void(const CRVDict& argument)>;
  virtual ~CRVObject() = default;

  // "basic", "account", "adstat", "share", "crash" or "push".
  virtual std::string componentType() const = 0;
  // The life-cycle hooks, or null for an object that answers none.
  virtual CRVCycleProtocol* cycle() { return nullptr; }

  bool respondsToSelector(const std::string& selector) const { return actions_.count(selector) != 0; }
  // Calls the operation; false (nothing done) when there is none of that name.
  bool perform(const std::string& selector, const CRVDict& argument);

 protected:
  void addAction(const std::string& selector, Action action) { actions_[selector] = std::move(action); }

 private:
  std::map<std::string, Action> actions_;
};

// The base of every component: its name, version and settings, and every
// life-cycle hook doing nothing.
class CRVBaseComponent : public CRVObject, public CRVCycleProtocol {
 public:
  std::string componentType() const override { return "basic"; }
  CRVCycleProtocol* cycle() override { return this; }

  // The URL hook as the facade asks it; NO here.
  virtual bool handleOpenURL(const std::string& url, const std::string& sourceApplication, const CRVDict& annotation);
  using CRVCycleProtocol::handleOpenURL;

  void setConfig(const std::string& key, const CRVDict& value) { config[key] = value; }
  // The value under the key, or null.
  CRVDict getConfig(const std::string& key) const;

  std::string name;
  std::string version;
  CRVDict config;  // null until a value is set
  std::string result = "ASYNC";
};

#endif
