/*
 * Lays out the customer-service menu and sends a tap either to a pushed screen or, for the appeal
 * rows, to the base class's getFormDetails with a form id. setUp builds the rows and the unread
 * badge once on loading, and updateViews redraws the badge from unreadCount whenever the screen is
 * about to appear. The ticket list goes through gate_ and may lower unreadCount by a callback,
 * which the badge shows at the next appearance.
 */
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"

#include <utility>

#include "platform_sdk/Controller/ServiceSupport/MyService/QLMyserviceViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeEmailHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeMobileViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangePasswordHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceMenu.h"
#include "platform_sdk/Utils/QLUtility.h"

void QLServiceCenterViewController::viewDidLoad() {
  QLFormOpenerViewController::viewDidLoad();
  topBarView->setTitleWithString("客服中心");
  topBarView->setLeftButtonWithTitle("返回", [this] { clickBack(); });
  setBackScrollView();
  // Needs the scroll view made just above, and creates the badge views that updateViews uses
  // without a check.
  setUp();
}

void QLServiceCenterViewController::viewWillAppear(bool animated) {
  QLFormOpenerViewController::viewWillAppear(animated);
  updateViews();
}

void QLServiceCenterViewController::setUp() {
  const double width = topBarView->bounds().width;
  const std::pair<const char*, std::function<void()>> rows[] = {
      {"如何修改密码", [this] { clickToChangePasswordHelp(); }}, {"如何修改邮箱", [this] { clickToChangeEmailHelp(); }},
      {"如何修改手机", [this] { clickToChangeMobileHelp(); }},   {"非常用设备", [this] { getFormDetails("4"); }},
      {"充值未到账申诉", [this] { getFormDetails("5"); }},       {"数据异常申诉", [this] { getFormDetails("9"); }},
      {"活动异常申诉", [this] { getFormDetails("8"); }},         {"卡机运行登录", [this] { getFormDetails("12"); }},
      {"咨询及意见反馈", [this] { getFormDetails("10"); }},
  };
  double top = 74;
  // Nine rows of 44 points from 74 end at 470. The second group, the badge and the content height
  // are fixed numbers, so another row here means moving them too.
  for (const auto& [title, action] : rows) {
    ql::addMenuRow(*backScrollView, top, title, action);
    top += 44;
  }
  ql::addMenuRow(*backScrollView, 480, "我的客服", [this] { clickToMyService(); });
  ql::addMenuRow(*backScrollView, 524, "进度查询", [this] { clickGetStatus(); });
  // Full-width rules open and close each group; inset ones part the rows.
  for (double y : {74.0, 470.0, 480.0, 568.0}) ql::addRule(*backScrollView, y);
  // Draws at 118, 162 and so on to 426, one rule between each two rows; 470 already has its
  // full-width rule.
  for (double y = 118; y < 470; y += 44) ql::addRule(*backScrollView, y, 10);
  ql::addRule(*backScrollView, 524, 10);

  // Centred in the 44-point row, with 10 points above and below. On a page 320 wide x is 238, and
  // the badge ends at 262, 58 from the edge.
  newsImageView = std::make_shared<hostkit::ImageView>(hostkit::Rect{width - 58 - 24, 480 + 10, 24, 24});
  newsImageView->setImage(QLUtility::imageInBundleWithName("img_common_News_def2x.png").value_or(""));
  newsImageView->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  messgeCountLabel = std::make_shared<hostkit::Label>(hostkit::Rect{0, 0, 24, 24});
  messgeCountLabel->setBackgroundColor({0, 0, 0, 0});
  messgeCountLabel->setTextColor({1, 1, 1, 1});
  messgeCountLabel->setAlignment(hostkit::TextAlignment::Center);
  messgeCountLabel->setFont({"STHeitiSC-Medium", 15});
  newsImageView->addSubview(messgeCountLabel);
  // Above the "我的客服" row, which keeps it 58 points from its right edge.
  backScrollView->addSubview(newsImageView);
  // The last row ends at 568, and 20 points are left under it.
  backScrollView->setContentSize({width, 588});
}

void QLServiceCenterViewController::updateViews() {
  // Zero and negative counts both hide the badge.
  if (unreadCount < 1) {
    messgeCountLabel->setText("");
    newsImageView->setHidden(true);
    return;
  }
  messgeCountLabel->setText(std::to_string(unreadCount));
  newsImageView->setHidden(false);
}

void QLServiceCenterViewController::clickToChangePasswordHelp() {
  navigationController()->pushViewController(std::make_shared<QLChangePasswordHelpViewController>(), true);
}

void QLServiceCenterViewController::clickToChangeEmailHelp() {
  auto help = std::make_shared<QLChangeEmailHelpViewController>();
  // The manual change menu opens the same screen with 1.
  help->changEmailType = 0;
  navigationController()->pushViewController(help, true);
}

void QLServiceCenterViewController::clickToChangeMobileHelp() {
  navigationController()->pushViewController(std::make_shared<QLChangeMobileViewController>(), true);
}

void QLServiceCenterViewController::clickToMyService() {
  gate_.pass("客服中心", [this](bool afterSignIn) {
    auto tickets = std::make_shared<QLMyserviceViewController>();
    // Only the ticket list opened directly counts down this screen's badge.
    if (!afterSignIn) {
      // The callback holds this screen weakly, so it neither keeps the screen alive nor touches it
      // once it is gone.
      std::weak_ptr<QLServiceCenterViewController> weak =
          std::static_pointer_cast<QLServiceCenterViewController>(shared_from_this());
      tickets->unreadCountBlock = [weak] {
        auto center = weak.lock();
        // Stops at 0. The label is left alone here, because viewWillAppear redraws it on the way
        // back.
        if (center && center->unreadCount > 0) --center->unreadCount;
      };
    }
    navigationController()->pushViewController(tickets, true);
  });
}

void QLServiceCenterViewController::clickGetStatus() {
  // Opens without the gate, so a signed-out player can reach the query by ticket.
  auto query = std::make_shared<QLQueryOrderViewController>();
  query->backTitle = "客服中心";
  navigationController()->pushViewController(query, true);
}
