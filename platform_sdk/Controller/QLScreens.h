#ifndef PLATFORM_SDK_CONTROLLER_QLSCREENS_H
#define PLATFORM_SDK_CONTROLLER_QLSCREENS_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/ViewController.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"

// The screens the facade opens, with what the openers hand them. Their
// views and flows come with the screens themselves.
class QLLoginViewController : public hostkit::ViewController {
 public:
  std::optional<std::string> tipsMessage;
  std::optional<std::string> userName;
  std::optional<std::string> kestrumPID;
};

class QLRegisterViewController : public hostkit::ViewController {
 public:
  std::optional<std::string> kestrumPID;
};

class QLBindPhoneViewController : public hostkit::ViewController {
 public:
  std::string backTitle;
  std::string adviceText;
  int bindType = 0;
  bool showFromLogin = false;
};

class QLUserCenterMainViewController : public hostkit::ViewController {};

#endif
