#ifndef PLATFORM_SDK_CONTROLLER_QLSCREENS_H
#define PLATFORM_SDK_CONTROLLER_QLSCREENS_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/NavigationController.h"
#include "hostkit/ui/ViewController.h"

// The SDK's navigation stack: the kit's navigation controller with its bar
// hidden, as the SDK's screens draw their own top bar.
class QLBaseNavigationViewController : public hostkit::NavigationController {
 public:
  explicit QLBaseNavigationViewController(std::shared_ptr<hostkit::ViewController> root)
      : hostkit::NavigationController(std::move(root)) {
    setNavigationBarHidden(true);
  }
};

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

class QLVerifyPasswordViewController : public hostkit::ViewController {
 public:
  std::string userName;
  std::string userPassword;
};

class QLRegisteredBoundViewController : public hostkit::ViewController {
 public:
  std::string flag;
  std::string game_user;
  std::string game_password;
};

#endif
