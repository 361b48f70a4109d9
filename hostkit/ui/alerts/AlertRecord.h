#ifndef HOSTKIT_UI_ALERTRECORD_H
#define HOSTKIT_UI_ALERTRECORD_H

#include <optional>
#include <string>
#include <vector>

namespace hostkit {

// A system alert as shown: no title or no message is distinct from an empty one.
struct AlertRecord {
  std::optional<std::string> title;
  std::optional<std::string> message;
  std::vector<std::string> buttons;
};

// Shows a kit alert (its first button the cancel button), recorded while a
// test driver is attached. The alert takes the texts (moved in, not copied).
// Main thread only.
void presentAlert(AlertRecord alert);

// Test driver: the alerts shown so far, oldest first.
const std::vector<AlertRecord>& presentedAlerts();
void clearPresentedAlerts();

}  // namespace hostkit

#endif
