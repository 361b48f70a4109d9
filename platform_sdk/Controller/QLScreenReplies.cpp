/*
 * Sorts replies into missing, successful and refused, and shows refusals as toasts.
 */
#include "platform_sdk/Controller/QLScreenReplies.h"

#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

bool replyArrived(hostkit::View& view, const QLHttpRequest& request) {
  QLBase::sharedInstance().hiddenHUDwithView(view, true);
  return !request.result().empty();
}

bool succeeded(const QLDict& reply) {
  // A missing "result" yields an empty optional, which never equals "0", so it counts as a
  // refusal.
  return QLUtility::safeString(reply, "result") == std::optional<std::string>("0");
}

void toast(const std::optional<std::string>& text) { QLUtility::showAlertWithTitle(text, std::nullopt); }

void toastDescription(const QLDict& reply, const std::optional<std::string>& fallback) {
  // An empty description says nothing: no blank toast, the fallback if any.
  auto description = QLUtility::safeString(reply, "description");
  toast(description && !description->empty() ? description : fallback);
}

bool replySucceeded(hostkit::View& view, const QLHttpRequest& request, const std::optional<std::string>& fallback) {
  // The indicators are already hidden when this returns, so a missing reply still clears them.
  if (!replyArrived(view, request)) return false;
  if (succeeded(request.result())) return true;
  toastDescription(request.result(), fallback);
  return false;
}

}  // namespace ql
