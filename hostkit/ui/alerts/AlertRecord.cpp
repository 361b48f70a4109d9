#include "hostkit/ui/alerts/AlertRecord.h"

#include <memory>

#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/ui/alerts/Alert.h"

namespace hostkit {
namespace {

std::vector<AlertRecord>& alerts() {
  static std::vector<AlertRecord> shown;
  return shown;
}

}  // namespace

void presentAlert(const AlertRecord& alert) {
  if (testDriverAttached()) alerts().push_back(alert);
  systemLog("alert: %s: %s", alert.title ? alert.title->c_str() : "(no title)",
            alert.message ? alert.message->c_str() : "(no message)");
  std::vector<std::string> others;
  if (alert.buttons.size() > 1) others.assign(alert.buttons.begin() + 1, alert.buttons.end());
  std::optional<std::string> cancel;
  if (!alert.buttons.empty()) cancel = alert.buttons.front();
  std::make_shared<AlertView>(alert.title, alert.message, cancel, others)->show();
}

const std::vector<AlertRecord>& presentedAlerts() { return alerts(); }

void clearPresentedAlerts() { alerts().clear(); }

}  // namespace hostkit
