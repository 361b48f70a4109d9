#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICEREPLIES_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICEREPLIES_H

#include "platform_sdk/Utils/QLJson.h"

// How the customer-service screens read the service server's replies.
namespace ql {

// "result" read as a flag; missing or null is false.
bool serviceSucceeded(const QLDict& reply);
// A toast of the reply's "errMsg"; nothing without one.
void toastErrMsg(const QLDict& reply);

}  // namespace ql

#endif
