#ifndef PLATFORM_SDK_CONTROLLER_QLSCREENS_H
#define PLATFORM_SDK_CONTROLLER_QLSCREENS_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/ViewController.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"

// The screens the facade opens, with what the openers hand them. Their
// views and flows come with the screens themselves.
class QLUserCenterMainViewController : public hostkit::ViewController {};

class QLUserDetailViewController : public hostkit::ViewController {};

#endif
