#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICECENTERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICECENTERVIEWCONTROLLER_H

#include <cstdint>
#include <memory>
#include <string>

#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/ServiceSupport/QLFormOpenerViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLSignInGate.h"

// The customer-service centre: help pages, six appeal forms, the player's
// tickets (behind the sign-in gate) with an unread badge, and the ticket
// progress query.
class QLServiceCenterViewController : public QLFormOpenerViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setUnreadCount(std::int64_t count) { unreadCount = count; }
  // Shows the badge while `unreadCount` is 1 or more.
  void updateViews();
  void clickToChangePasswordHelp();
  void clickToChangeEmailHelp();
  void clickToChangeMobileHelp();
  void clickToMyService();
  void clickGetStatus();

  std::int64_t unreadCount = 0;
  std::shared_ptr<hostkit::ImageView> newsImageView;
  std::shared_ptr<hostkit::Label> messgeCountLabel;

 private:
  void setUp();

  QLSignInGate gate_{*this};
};

#endif
