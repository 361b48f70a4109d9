#ifndef CLIENT_SDK_COMPONENT_CRVACCOUNTCOMPONENT_H
#define CLIENT_SDK_COMPONENT_CRVACCOUNTCOMPONENT_H

#include <memory>
#include <string>
#include <vector>

#include "client_sdk/component/CRVBaseComponent.h"
#include "client_sdk/model/CRVBaseModel.h"
#include "client_sdk/view/CRVAlterView.h"

// The base of every login channel: reports readiness, has the server verify
// a channel's login result, and runs the phone-binding prompt.
class CRVAccountComponent : public CRVBaseComponent, public CRVAlterViewDelegate {
 public:
  static constexpr int kBindOkTag = 1;
  static constexpr int kRebindTag = 2;

  CRVAccountComponent();
  std::string componentType() const override { return "account"; }

  // Channel actions (the request's "data" value); nothing in the base.
  virtual void init(const CRVDict& /*data*/) {}
  virtual void login(const CRVDict& /*data*/) {}
  virtual void sendUserInfo(const CRVDict& /*data*/) {}
  virtual void openUserCenter(const CRVDict& /*data*/) {}
  virtual void logout(const CRVDict& /*data*/) {}
  virtual void openForum(const CRVDict& /*data*/) {}
  virtual void switchUser(const CRVDict& /*data*/) {}

  void setAccountCallback(CRVResultCallback callback) { accountCallback = std::move(callback); }
  // Code 0 with "app_id", "version", "version_code", "version_text", "channel_alias".
  void initSuccess();
  // Sends the channel's login result for verification (code 2 or 12, or 3).
  void verify(const CRVDict& channelResult);
  void postVerifyData(const CRVDict& body);

  std::string getChannelID() const { return "0"; }
  // The configured class name without "Component" (its last nine
  // characters); "" for a shorter name.
  std::string getChannelName() const;
  // {"channel_mark": ..., "channel_alias": ...} as JSON text.
  std::string getChannelInfo() const;

  // Shows the phone-binding prompt with `alterTitle` and `alterMessage`.
  void showBindPhonePrompt();
  void bindResult(const std::shared_ptr<CRVBaseModel>& model);
  void CRVAlterView_clickButtonAtIndex(CRVAlterView& alert, std::int64_t index, bool checkboxIsSelected,
                                       const std::string& inputString) override;
  // The answer of the binding result's system alert.
  void systemAlertAnswered(int tag, int buttonIndex);

  CRVResultCallback accountCallback;
  std::vector<std::string> supportedMethods;
  CRVDict channelData = CRVDict::object();
  std::string channelMark;
  std::string alterTitle;
  std::string alterMessage;

 protected:
  void report(int code, const std::optional<CRVDict>& data = std::nullopt);

 private:
  void bindPhone(const std::string& phone);
  void verified(const CRVBaseModel& model);
};

#endif
