// The session save and logout, kept in the session room.
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/quorlaPlatform.h"

// Forwards the session's save and logout to the one shared session object, so nothing is stored or
// changed in the platform object here.
void quorlaPlatform::saveLoginDataAndNotificationWithDic(const std::optional<QLDict>& record,
                                                         const std::optional<std::string>& username,
                                                         const std::optional<std::string>& name) {
  QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(record, username, name);
}

void quorlaPlatform::logout() { QLPlatformSession::shared().logout(); }

// Clearing is a save with neither record nor username, the name left to its default argument.
void quorlaPlatform::clearCache() { saveLoginDataAndNotificationWithDic(std::nullopt, std::nullopt); }
