/*
 * Fetches the description of a customer-service form and opens the form screen once the server
 * accepts. getFormDetails notes the id and shows the progress HUD; endQueryFormInfo, the callback
 * of that request, takes the HUD down, checks the reply and fills the new screen.
 */
#include "platform_sdk/Controller/ServiceSupport/QLFormOpenerViewController.h"

#include <memory>

#include "platform_sdk/Controller/ServiceSupport/QLServiceReplies.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

void QLFormOpenerViewController::getFormDetails(const std::string& formId) {
  // Kept for the callback, which receives only the request but needs the id for the form's title
  // and type.
  formType = formId;
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serviceCenterServer + "/api/getFormDetails", QLDict{{"id", formId}},
       &QLFormOpenerViewController::endQueryFormInfo);
}

void QLFormOpenerViewController::endQueryFormInfo(QLHttpRequest& request) {
  // Comes before the checks, so that an early return does not leave the HUD up.
  QLBase::sharedInstance().hiddenHUDwithView(*view(), true);
  forgetRequest(request);
  const QLDict& reply = request.result();
  if (reply.empty() || !formType) return;
  const std::string formId = *formType;
  if (!ql::serviceAccepted(reply)) return;
  auto form = std::make_shared<QLServiceFormViewController>();
  // A missing list becomes an empty array, and the form still opens.
  form->formFields = QLUtility::safeObject(reply, "form_fields").value_or(QLDict::array());
  form->gameServers = QLUtility::safeObject(reply, "game_servers").value_or(QLDict::array());
  form->topTitle = QLServiceFormViewController::titleForFormType(formId);
  form->backTitle = "返回";
  form->formType = formId;
  navigationController()->pushViewController(form, true);
}
