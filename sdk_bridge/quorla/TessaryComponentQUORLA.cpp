/*
 * Joins script actions to the platform facade, and the facade's notifications back to script
 * events. The login and logout actions only start the work and return the component's result;
 * their outcome arrives as a notification observed here. Logout and account change share one path,
 * which sends a push action first and raises the script event from its callback.
 */
#include "sdk_bridge/quorla/TessaryComponentQUORLA.h"

#include "hostkit/foundation/SystemLog.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"
#include "sdk_bridge/TessaryUser.h"

TessaryComponentQUORLA::TessaryComponentQUORLA() {
  addAction("init", [this](const BridgeMap&) {
    quorlaPlatform::sharedPlatform()->initQLWithAppId(kAppId, false, true, 2, false, true, true, true);
    // Raised as soon as the facade call returns; no notification is awaited for init.
    callBackAction("init", "success", BridgeMap{{"app_id", kAppId}});
    return result;
  });
  addAction("login", [this](const BridgeMap&) {
    quorlaPlatform::sharedPlatform()->accountBindQLPlatform();
    return result;
  });
  addAction("logout", [this](const BridgeMap&) {
    quorlaPlatform::sharedPlatform()->logout();
    return result;
  });
  addAction("userCenter", [this](const BridgeMap&) {
    quorlaPlatform::sharedPlatform()->pushToUserCenter();
    return result;
  });

  auto& center = hostkit::NotificationCenter::defaultCenter();
  // The callbacks capture this, so their ids are kept for the destructor; one left registered
  // would run on a destroyed component.
  m_observers = {
      center.addObserver("QLLogin_success", [this](const hostkit::Notification& n) { loginSuccess(n); }),
      center.addObserver("QLChange_account", [this](const hostkit::Notification& n) { changeAccount(n); }),
      center.addObserver("QLLogout_success", [this](const hostkit::Notification&) { reportLogout(); }),
      center.addObserver("QLPhone_bind_success", [](const hostkit::Notification&) {}),
      center.addObserver("QLClose_window", [this](const hostkit::Notification&) { closeWindow(); }),
  };
  // TessaryUser::reload clears this field, so after a reload the id is missing until it is set
  // again.
  TessaryUser::currentUser()->set_app_id(kAppId);
}

TessaryComponentQUORLA::~TessaryComponentQUORLA() {
  for (int id : m_observers) hostkit::NotificationCenter::defaultCenter().removeObserver(id);
}

void TessaryComponentQUORLA::loginSuccess(const hostkit::Notification& notification) {
  const hostkit::UserInfo& info = notification.userInfo;
  BridgeMap msg = BridgeMap::object();
  // Token and pid are copied only when present, so a script sees a missing key, not a blank value.
  // The name is always filled in.
  if (info.has("account_token")) msg["token"] = info.get("account_token");
  if (info.has("pid")) msg["pid"] = info.get("pid");
  msg["name"] = info.has("username") ? info.get("username") : "试玩用户";
  m_name = msg["name"].get<std::string>();
  callBackAction("login", "success", msg);
  QLPushNotification::shareInstance().sendAction(1, bridgeText(msg, "pid"), [] {});
  hostkit::systemLogLine("已经调用阔拉推送通知！！注意查收－－－－－－－－－－－－－－－－－－－－－－－－－");
}

void TessaryComponentQUORLA::changeAccount(const hostkit::Notification& notification) {
  // The logout is reported with the pid on record at this moment. No login event is raised here;
  // apart from that report, only the stored name changes.
  reportLogout();
  hostkit::systemLogLine("调用阔拉推送－－－－－－－－－－－－－");
  m_name = notification.userInfo.get("username");
}

void TessaryComponentQUORLA::reportLogout() {
  // The script event depends on the push callback: until that runs, scripts hear nothing of the
  // logout.
  QLPushNotification::shareInstance().sendAction(0, TessaryUser::currentUser()->get_pid(),
                                                 [this] { callBackAction("logout", "success"); });
}

void TessaryComponentQUORLA::closeWindow() {
  // A closed window counts as a cancelled login only while no pid is on record; with pid "42"
  // recorded, nothing is reported.
  if (TessaryUser::currentUser()->get_pid().empty()) callBackAction("login", "cancel");
}
