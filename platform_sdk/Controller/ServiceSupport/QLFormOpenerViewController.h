#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLFORMOPENERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLFORMOPENERVIEWCONTROLLER_H

#include <optional>
#include <string>

#include "platform_sdk/Controller/QLBaseViewController.h"

// A screen that opens customer-service forms: it fetches the form
// description for a form id and pushes the form screen, titled by the id,
// or toasts the server's "errMsg".
class QLFormOpenerViewController : public QLBaseViewController {
 public:
  void getFormDetails(const std::string& formId);
  void endQueryFormInfo(QLHttpRequest& request);

  std::optional<std::string> formType;
};

#endif
