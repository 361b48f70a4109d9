/*
 * Turns an alert given as plain data into a shown AlertView, logs it, and keeps a copy while a
 * test driver is attached. The copy and the log line come first, because the texts are then moved
 * into the view.
 */
#include "hostkit/ui/alerts/AlertRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/foundation/Utf8.h"
#include "hostkit/ui/alerts/Alert.h"

namespace hostkit {
namespace {

std::vector<AlertRecord>& alerts() {
  static std::vector<AlertRecord> shown;
  return shown;
}

// A text as the log line shows it: a huge one is cut, the line says by how much.
std::string logged(const std::optional<std::string>& text, const char* none) {
  constexpr size_t kMostLogged = 1000;
  if (!text) return none;
  if (text->size() <= kMostLogged) return *text;
  // The text has at least 1001 bytes here, so the position passed is within it or at its end.
  const size_t cut = previousCharacterStart(*text, kMostLogged + 1);  // not inside a character
  return text->substr(0, cut) + "... (" + std::to_string(text->size()) + " bytes)";
}

}  // namespace

void presentAlert(AlertRecord alert) {
  if (testDriverAttached()) alerts().push_back(alert);
  systemLog("alert: %s: %s", logged(alert.title, "(no title)").c_str(), logged(alert.message, "(no message)").c_str());
  std::vector<std::string> others;
  if (alert.buttons.size() > 1) others.assign(alert.buttons.begin() + 1, alert.buttons.end());
  std::optional<std::string> cancel;
  if (!alert.buttons.empty()) cancel = alert.buttons.front();
  // show puts the alert on the kit's list, which keeps it alive after this temporary pointer goes.
  std::make_shared<AlertView>(std::move(alert.title), std::move(alert.message), cancel, others)->show();
}

const std::vector<AlertRecord>& presentedAlerts() { return alerts(); }

void clearPresentedAlerts() { alerts().clear(); }

}  // namespace hostkit
