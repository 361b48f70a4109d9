#ifndef FRAMEWORK_BASE_UTILS_VLNOTIFICATIONMANAGER_H
#define FRAMEWORK_BASE_UTILS_VLNOTIFICATIONMANAGER_H

#include <memory>
#include <string>
#include <vector>

namespace vortlane {

// A local notification the scripts asked for; scheduled when the app goes to the background.
struct VLNotification {
  int delay;              // seconds
  std::string body;
  int badge;
  std::string actionKey;  // looked up as a localised string when scheduled
};

// The notifications registered by the scripts, in registration order.
class VLNotificationManager {
 public:
  static VLNotificationManager* instance();

  void addNotification(int delay, const char* body, int badge, const char* actionKey);
  // The registry's own records, in registration order (the list the
  // bindings hand to scripts as `vector<VLNotification*>`).
  std::vector<VLNotification*> getNotifications() const;

 private:
  VLNotificationManager() = default;
  std::vector<std::unique_ptr<VLNotification>> m_notifications;
};

}  // namespace vortlane

#endif
