/*
 * Registers the operations each service base answers by name, and builds local notifications for
 * the push base. Apart from localPushWithData, the actions call virtual methods, so a derived
 * class's override runs without being registered again. Scheduling reads its input from one
 * dictionary and hands over the finished notification as the last step.
 */
#include "client_sdk/component/CRVServiceComponents.h"

#include <cstdlib>

#include "hostkit/app/Clock.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/foundation/TimeZone.h"

CRVShareComponent::CRVShareComponent() {
  addAction("init:", [this](const CRVDict& data) { init(data); });
  addAction("share:", [this](const CRVDict& data) { share(data); });
}

CRVCrashComponent::CRVCrashComponent() {
  addAction("CRVCrashLog:", [this](const CRVDict& data) { CRVCrashLog(data); });
  addAction("sendUserInfo:", [this](const CRVDict& data) { sendUserInfo(data); });
}

CRVPushComponent::CRVPushComponent() {
  addAction("init:", [this](const CRVDict& data) { init(data); });
  addAction("sendUserInfo:", [this](const CRVDict& data) { sendUserInfo(data); });
  addAction("localPushWithData:", [this](const CRVDict& data) { localPushWithData(data); });
}

void CRVPushComponent::localPushWithData(const CRVDict& data) {
  hostkit::Notifications& notifications = hostkit::Notifications::shared();
  // isFirst starts false, so this clean-up runs only after someone sets it, and once per setting.
  if (isFirst) {
    notifications.cancelAllLocalNotifications();
    isFirst = false;
  }
  hostkit::LocalNotification notification;
  notification.fireDate = crvInteger(data, "timestamp");
  // The calendar date is moved to the uptime scale: with uptime 500, now 1000 and timestamp 1060,
  // fireTime is 560. A past date gives a time below the current uptime.
  const hostkit::Clock& clock = hostkit::Clock::shared();
  // In doubles: a date at either end of the range must not overflow.
  notification.fireTime =
      clock.uptime() + (static_cast<double>(notification.fireDate) - static_cast<double>(clock.now().seconds));
  notification.timeZone = hostkit::defaultTimeZoneName();
  notification.alertBody = crvText(data, "message");
  notification.soundName = "default";
  const std::string repeat = crvText(data, "repeat_time");
  notification.repeatInterval = repeat == "day"    ? hostkit::RepeatInterval::Day
                                : repeat == "week" ? hostkit::RepeatInterval::Week
                                                   : hostkit::RepeatInterval::None;
  // atof reads the leading number, so "10.3.1" counts as 10.3; text with no number gives 0 and
  // skips the registration.
  if (std::atof(hostkit::DeviceIdentity::current().systemVersion.c_str()) >= 8.0) {
    const int badgeSoundAlert = 1 | 2 | 4;
    notifications.registerUserNotificationSettings(badgeSoundAlert);
  }
  notifications.scheduleLocalNotification(notification);
}

CRVAdstatComponent::CRVAdstatComponent() {
  addAction("sendUserInfo:", [this](const CRVDict& data) { sendUserInfo(data); });
}
