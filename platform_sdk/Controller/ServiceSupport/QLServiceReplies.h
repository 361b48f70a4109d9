#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICEREPLIES_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICEREPLIES_H

#include "platform_sdk/Utils/QLJson.h"

// How the customer-service screens read the service server's replies.
namespace ql {

// "result" read as a flag; missing or null is false.
bool serviceSucceeded(const QLDict& reply);
// serviceSucceeded; a refusal also toasts its "errMsg", nothing without one.
bool serviceAccepted(const QLDict& reply);

}  // namespace ql

#endif
