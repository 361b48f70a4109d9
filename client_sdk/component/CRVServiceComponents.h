#ifndef CLIENT_SDK_COMPONENT_CRVSERVICECOMPONENTS_H
#define CLIENT_SDK_COMPONENT_CRVSERVICECOMPONENTS_H

#include <optional>
#include <string>
#include <vector>

#include "client_sdk/component/CRVBaseComponent.h"

// The bases of the share, crash, push and statistics components. A
// deployment's components derive from them; the bases do nothing but what
// their comments say.
class CRVShareComponent : public CRVBaseComponent {
 public:
  CRVShareComponent();
  std::string componentType() const override { return "share"; }
  virtual void init(const CRVDict& /*parameters*/) {}
  virtual void share(const CRVDict& /*data*/) {}
  void setShareCallback(CRVResultCallback callback) { shareCallback = std::move(callback); }

  CRVResultCallback shareCallback;
  std::vector<std::string> supportedMethods;
};

class CRVCrashComponent : public CRVBaseComponent {
 public:
  CRVCrashComponent();
  std::string componentType() const override { return "crash"; }
  virtual void CRVCrashLog(const CRVDict& /*data*/) {}
  virtual void sendUserInfo(const CRVDict& /*data*/) {}
};

// Keeps the push token it is given and schedules local notifications.
class CRVPushComponent : public CRVBaseComponent {
 public:
  CRVPushComponent();
  std::string componentType() const override { return "push"; }
  virtual void init(const CRVDict& /*data*/) {}
  virtual void sendUserInfo(const CRVDict& /*data*/) {}
  // "message" as the alert text, fired "timestamp" seconds after 1970 (read
  // as 64 bits), repeated every "day" or "week" by "repeat_time", else once.
  void localPushWithData(const CRVDict& data);
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) override { this->token = token; }
  std::optional<std::string> getDeviceToken() const { return token; }

  bool isFirst = false;  // cancels every scheduled notification before the next
  std::optional<std::string> token;
};

class CRVAdstatComponent : public CRVBaseComponent {
 public:
  CRVAdstatComponent();
  std::string componentType() const override { return "adstat"; }
  virtual void sendUserInfo(const CRVDict& /*data*/) {}
  virtual void trackEventWithValue(const std::string& /*event*/, const CRVDict& /*value*/) {}
  virtual void trackEventWithDetail(const std::string& /*event*/, const CRVDict& /*detail*/) {}
  virtual void showAD() {}
};

#endif
