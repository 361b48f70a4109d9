#ifndef SDK_BRIDGE_QUORLA_TESSARYCOMPONENTQUORLA_H
#define SDK_BRIDGE_QUORLA_TESSARYCOMPONENTQUORLA_H

#include <string>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "sdk_bridge/BaseComponent.h"

// The platform account component: configures the platform facade, starts
// login, logout and the user centre, and turns the platform's notifications
// into LOGIN_ and LOGOUT_ events with push actions reported.
class TessaryComponentQUORLA : public AccountComponent {
 public:
  static constexpr const char* kAppId = "10110";

  TessaryComponentQUORLA();
  ~TessaryComponentQUORLA() override;

  // The display name of the last signed-in or switched-to user.
  const std::string& name() const { return m_name; }

 private:
  void loginSuccess(const hostkit::Notification& notification);
  void changeAccount(const hostkit::Notification& notification);
  void reportLogout();
  void closeWindow();

  std::string m_name;
  std::vector<int> m_observers;
};

#endif
