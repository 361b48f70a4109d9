#ifndef CLIENT_SDK_COMPONENT_SIMULATORCOMPONENT_H
#define CLIENT_SDK_COMPONENT_SIMULATORCOMPONENT_H

#include <memory>
#include <string>

#include "client_sdk/component/CRVAccountComponent.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/text/TextInputs.h"

// A channel simulated on the device: its answers travel through the
// notification centre ("SimulatorLoginNoti", "SimulatorLogoutNoti"), with a
// login screen, a user centre and a status banner of its own.
class SimulatorComponent : public CRVAccountComponent {
 public:
  static constexpr const char* kLoginNotification = "SimulatorLoginNoti";
  static constexpr const char* kLogoutNotification = "SimulatorLogoutNoti";
  static constexpr int kAccountFieldTag = 10003;

  SimulatorComponent();
  ~SimulatorComponent() override;

  void init(const CRVDict& data) override;
  void login(const CRVDict& data) override;
  void logout(const CRVDict& data) override;
  void switchUser(const CRVDict& data) override;
  void openUserCenter(const CRVDict& data) override;
  void didFinishLaunchingWithOptions(const CRVDict& options) override;

  void SimulatorLoginResult(const hostkit::Notification& notification);
  void SimulatorLogoutResult(const hostkit::Notification& notification);

  void loadLoginView();
  void clickloginView();
  void closeLoginView();
  void onLogout();
  void onSwitch();
  void showSuccessStatusWithText(const std::string& text, int hideAfter);

  // Posts a channel answer: "result" and, when given, "data" as JSON text.
  static void postChannelAnswer(const char* name, bool result, const std::optional<CRVDict>& data = std::nullopt);

  hostkit::TextField* account() const { return account_.get(); }
  hostkit::View* loginPanel() const { return loginPanel_.get(); }
  hostkit::View* userCenter() const { return userCenter_.get(); }
  hostkit::View* statusBanner() const { return banner_.get(); }

  CRVDict CRVPlistData = CRVDict::object();
  bool changeAccount = false;

 private:
  void stopObserving();

  std::shared_ptr<hostkit::TextField> account_;
  std::shared_ptr<hostkit::View> loginPanel_;
  std::shared_ptr<hostkit::View> userCenter_;
  std::shared_ptr<hostkit::View> banner_;
  hostkit::NotificationCenter::Token loginToken_ = 0;
  hostkit::NotificationCenter::Token logoutToken_ = 0;
};

#endif
