#ifndef PLATFORM_SDK_CONTROLLER_QLSCREENS_H
#define PLATFORM_SDK_CONTROLLER_QLSCREENS_H

// Every screen the SDK window and its openers push, in one place.
#include "hostkit/ui/ViewController.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"

#endif
