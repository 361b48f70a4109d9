/*
 * Collects notification requests for the whole process in one list that only grows, and hands them
 * out as plain pointers.
 */
#include "framework/base/utils/VLNotificationManager.h"

namespace vortlane {

VLNotificationManager* VLNotificationManager::instance() {
  static VLNotificationManager* manager = new VLNotificationManager();
  return manager;
}

void VLNotificationManager::addNotification(int delay, const char* body, int badge, const char* actionKey) {
  m_notifications.push_back(std::make_unique<VLNotification>(
      VLNotification{delay, body ? body : "", badge, actionKey ? actionKey : ""}));
}

std::vector<VLNotification*> VLNotificationManager::getNotifications() const {
  std::vector<VLNotification*> list;
  list.reserve(m_notifications.size());
  // The manager still owns these records; growing the vector moves the unique_ptrs, not the
  // records they point at.
  for (const auto& record : m_notifications) list.push_back(record.get());
  return list;
}

}  // namespace vortlane
