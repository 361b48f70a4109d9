#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_QLUSERCENTERMAINVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_QLUSERCENTERMAINVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterMainItem.h"

// The user centre's first screen: the game logo, a real-name notice when
// the account lacks a validated one, the account name, the rows the user
// details call for (personal details, an e-mail to verify, a phone to bind),
// the customer-service block when the game shows it, and logout.
class QLUserCenterMainViewController : public QLBaseViewController, public hostkit::TableDataSource {
 public:
  static constexpr int kLogoutAlertTag = 4366;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void resetViews() override;

  // Rebuilds the rows from the user details.
  void parseDataWithDic(const QLDict& details);
  void setLogoImage();

  void backAction();
  void writeTureinfo();
  void clickServiceCenter();
  void querySchedule();
  void logoutAction();
  void sendFinish(QLHttpRequest& request);

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  double heightForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;

  std::shared_ptr<hostkit::TableView> tableView;
  std::vector<QLUserCenterMainItem> dataArray;
  std::shared_ptr<hostkit::View> headView;
  std::shared_ptr<hostkit::View> footView;
  std::shared_ptr<hostkit::ImageView> logoImageView;
  std::shared_ptr<hostkit::Label> accountLabel;
  std::shared_ptr<hostkit::Label> serviceAlertLabel;
  std::shared_ptr<hostkit::ImageView> serviceBadge;
  long long unreadCount = 0;

 private:
  void setUp();
  void setHeader();
  void setFooter();
  std::shared_ptr<hostkit::TableCell> serviceCell(hostkit::TableView& table);
  void getBindPhoneNum(const hostkit::Notification& notification);
  void sendEmailCaptcha();
};

#endif
