#include "framework/base/utils/VLNotificationManager.h"

namespace vortlane {

VLNotificationManager* VLNotificationManager::instance() {
  static VLNotificationManager* manager = new VLNotificationManager();
  return manager;
}

void VLNotificationManager::addNotification(int delay, const char* body, int badge, const char* actionKey) {
  m_notifications.push_back(VLNotification{delay, body ? body : "", badge, actionKey ? actionKey : ""});
}

std::vector<VLNotification> VLNotificationManager::getNotifications() const { return m_notifications; }

}  // namespace vortlane
