// The form's submission: the appeal body and the server's answer.
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"

#include <cstdlib>

#include "hostkit/device/DeviceIdentity.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceReplies.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

void QLServiceFormViewController::clickSubmit() {
  // Ending the edit comes first, so that textRowEditing can put the open row's last text into
  // inputInfo before the body is built from it.
  if (currentResponder) currentResponder->resignFirstResponder();
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  const QLUser& user = QLUser::sharedPlatform();
  QLDict body = QLDict::object();
  if (QLPlatformSession::shared().isLogin && isFilled(user.username)) {
    body["player_account"] = *user.username;
    if (user.uid) body["gamer_uid"] = *user.uid;
  }
  // The check for a filled name matters: without it, a missing user name and a missing new address
  // would compare as equal, and the form would be refused.
  if (isFilled(user.username) && QLUtility::safeString(inputInfo, "email_change_to") == user.username) {
    QLBase::sharedInstance().hiddenHUDwithView(*view(), true);
    ql::toast("请输入和当前账号不同的邮箱");
    return;
  }
  // strtof stops at the second dot, so "5.1.1" is read as 5.1 and sends the address, while "10.3"
  // does not. Text that is not a number reads as 0 and sends it too.
  if (std::strtof(hostkit::DeviceIdentity::current().systemVersion.c_str(), nullptr) < 6)
    body["mac"] = QLPlatformSettings::getMacAddress();
  body["fsecondarytype_id"] = formType;
  // The rows come last, so a row named like a fixed key replaces it.
  for (const auto& entry : inputInfo.items()) body[entry.key()] = entry.value();
  send(QLPlatformSettings::shared().serviceCenterServer + "api/createAppeal", body,
       &QLServiceFormViewController::endCreateAppeal);
}

void QLServiceFormViewController::endCreateAppeal(QLHttpRequest& request) {
  // Comes before the early returns, so the HUD goes away on every answer. An empty or refused
  // reply leaves the form open with its input.
  QLBase::sharedInstance().hiddenHUDwithView(*view(), true);
  forgetRequest(request);
  const QLDict& reply = request.result();
  if (reply.empty()) return;
  if (!ql::serviceAccepted(reply)) return;
  auto submitted = std::make_shared<QLCreateAppealViewController>();
  submitted->appealCode = QLUtility::safeString(reply, "appeal_code");
  if (navigationController()) navigationController()->pushViewController(submitted, true);
}
