/*
 * Remembers alerts in the order they were presented until they are cleared, and logs each one; the
 * list handed out is the live one, so later calls change it.
 */
#include "hostkit/ui/AlertRecord.h"

#include "hostkit/foundation/SystemLog.h"

namespace hostkit {
namespace {

std::vector<AlertRecord>& alerts() {
  static std::vector<AlertRecord> shown;
  return shown;
}

}  // namespace

void presentAlert(const AlertRecord& alert) {
  alerts().push_back(alert);
  systemLog("alert: %s: %s", alert.title ? alert.title->c_str() : "(no title)",
            alert.message ? alert.message->c_str() : "(no message)");
}

const std::vector<AlertRecord>& presentedAlerts() { return alerts(); }

void clearPresentedAlerts() { alerts().clear(); }

}  // namespace hostkit
