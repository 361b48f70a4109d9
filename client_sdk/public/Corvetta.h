#ifndef CLIENT_SDK_PUBLIC_CORVETTA_H
#define CLIENT_SDK_PUBLIC_CORVETTA_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_sdk/component/CRVBaseComponent.h"
#include "client_sdk/view/CRVAlterView.h"

class CRVAccountComponent;
class CRVBaseModel;
class CRVAdstatContainer;
class CRVShareComponent;
class CRVCrashComponent;
class CRVPushComponent;

// The facade an embedding application drives: it loads the configured
// components, runs the signed start-up request with its update prompt,
// routes the host's channel actions and fans the life-cycle hooks out.
// Host order: sharedInstance, crvCallBack, the hooks, initSDK once, then
// sendMessagetoCRVSDK and sendUserInfo. Main thread only.
class Corvetta : public CRVAlterViewDelegate, public CRVCycleProtocol {
 public:
  static constexpr const char* kSdkVersion = "1.8.0";
  static constexpr int kOptionalUpdateTag = 10001;
  static constexpr int kRequiredUpdateTag = 10002;

  static Corvetta& sharedInstance();
  // Drops the facade and its components, cancels the requests in flight and
  // takes the alerts down unanswered (their delegate may be the facade); the
  // next sharedInstance reads the configuration again (tests).
  static void resetForTests();

  void crvCallBack(CRVResultCallback callback);
  void initSDK(const CRVDict& parameters);
  void initOtherSDK(const CRVDict& parameters, const CRVDict* adSwitch);
  // {"component", "action", "data"}: calls the component's "action:" with data.
  void sendMessagetoCRVSDK(const CRVDict& message);
  bool isMethodSupported(const std::string& action) const;
  std::string getDeviceID() const;
  std::string getDeviceInfo() const;
  // The account component's channel JSON, "" without one.
  std::string getChannelInfo() const;
  void sendUserInfo(const CRVDict& info);
  void trackEventWithValue(const std::string& event, const CRVDict& value);
  void trackEventWithDetail(const std::string& event, const CRVDict& detail);
  bool application_handleOpenURL(const std::string& url, const std::string& sourceApplication,
                                 const CRVDict& annotation);

  // The life-cycle hooks, fanned out in load order.
  void didFinishLaunchingWithOptions(const CRVDict& options) override;
  void didBecomeActive() override;
  void didEnterBackground() override;
  void willEnterForeground() override;
  void willTerminate() override;
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) override;
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& error) override;
  void didReceiveRemoteNotification(const CRVDict& payload) override;
  bool handleOpenURL(const std::string& url) override;
  void didReceiveLocalNotification(const hostkit::LocalNotification& notification) override;

  void CRVAlterView_clickButtonAtIndex(CRVAlterView& alert, std::int64_t index, bool checkboxIsSelected,
                                       const std::string& inputString) override;

  static void showHUD();
  static void hideHUD();
  // The path of "CRVResourse.bundle" ("" when missing) and an image in it.
  static std::string frameworkBundle();
  static std::string imageInBundleWithName(const std::string& name);

  CRVResultCallback callback;
  std::shared_ptr<CRVAccountComponent> crvAccountComp;
  std::shared_ptr<CRVAdstatContainer> crvAdstatComp;
  std::shared_ptr<CRVShareComponent> crvShareComp;
  std::shared_ptr<CRVCrashComponent> crvCrashComp;
  std::shared_ptr<CRVPushComponent> crvPushComp;
  std::map<std::string, std::shared_ptr<CRVObject>> crvCompentDic;
  std::vector<std::shared_ptr<CRVObject>> crvComp;
  std::string loginVerfyUrl;
  std::string updateUrl;
  CRVDict initParams;
  CRVDict initModeData;

  ~Corvetta() override;

 private:
  Corvetta();
  template <typename Kind>
  std::shared_ptr<Kind> load(const std::string& className, const char* kind);
  template <typename Hook>
  void fanOut(Hook hook);
  void report(int code, const std::optional<CRVDict>& data = std::nullopt);
  void started(const CRVBaseModel& reply, const CRVDict& parameters);
  void showUpdatePrompt(const CRVDict& data, int tag);
};

#endif
