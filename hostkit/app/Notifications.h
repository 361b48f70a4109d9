#ifndef HOSTKIT_APP_NOTIFICATIONS_H
#define HOSTKIT_APP_NOTIFICATIONS_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostkit {

// A scheduled local notification (fire time in seconds on the shell's clock).
enum class RepeatInterval { None, Day, Week };

struct LocalNotification {
  double fireTime = 0;
  // When scheduled by date: seconds since 1970 on the wall clock (fireTime
  // is then where that date falls on the shell's clock).
  std::int64_t fireDate = 0;
  // The zone the fire date is kept in (it then follows the zone's clock);
  // "" for a fixed moment.
  std::string timeZone;
  RepeatInterval repeatInterval = RepeatInterval::None;
  std::string alertBody;
  int badge = 0;
  std::string alertAction;
  std::string soundName = "default";
};

// The application's notification registrations and scheduled local
// notifications, recorded so tests can read them. Main thread only.
class Notifications {
 public:
  static Notifications& shared();

  void registerUserNotificationSettings(int types) { userSettingsTypes_ = types; }
  int userSettingsTypes() const { return userSettingsTypes_; }
  void registerForRemoteNotificationTypes(int types) {
    remoteTypes_ = types;
    ++remoteRegistrations_;
    registeredForRemote_ = types != 0;
  }
  int remoteNotificationTypes() const { return remoteTypes_; }
  int remoteRegistrations() const { return remoteRegistrations_; }
  // Whether the application is registered for remote notifications: from a
  // registration with some kinds on. Test driver: the person's switch.
  bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
  void setRegisteredForRemoteNotifications(bool registered) { registeredForRemote_ = registered; }

  void scheduleLocalNotification(const LocalNotification& notification) {
    scheduled_.push_back(notification);
  }
  void cancelAllLocalNotifications() { scheduled_.clear(); }
  const std::vector<LocalNotification>& scheduledLocalNotifications() const { return scheduled_; }

  void resetForTests();

 private:
  Notifications() = default;
  int userSettingsTypes_ = 0;
  int remoteTypes_ = 0;
  int remoteRegistrations_ = 0;
  bool registeredForRemote_ = false;
  std::vector<LocalNotification> scheduled_;
};

}  // namespace hostkit

#endif
