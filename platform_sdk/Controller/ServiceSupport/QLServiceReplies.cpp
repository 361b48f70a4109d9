/*
 * Turns a service reply into a yes or no and can show the player the reason for a refusal.
 */
#include "platform_sdk/Controller/ServiceSupport/QLServiceReplies.h"

#include "platform_sdk/Utils/QLBoolText.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

bool serviceSucceeded(const QLDict& reply) {
  return boolValueOfText(QLUtility::safeString(reply, "result").value_or(""));
}

bool serviceAccepted(const QLDict& reply) {
  if (serviceSucceeded(reply)) return true;
  // The refusal is reported here, so a caller only has to stop.
  QLUtility::showAlertWithTitle(std::nullopt, QLUtility::safeString(reply, "errMsg"));
  return false;
}

}  // namespace ql
