/*
 * Builds the account screen as one table: logo and account name in its header, logout in its
 * footer, and rows derived from the cached user details. Each change of those details goes through
 * parseDataWithDic, which replaces the rows and the unread count and then reloads the table. The
 * customer-service block is one extra row behind the data rows, so the table methods tell it apart
 * by its index alone. Taps lead to pushed screens, to a confirmed mail request, or to closing the
 * SDK window.
 */
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"

#include "hostkit/ui/alerts/Alert.h"
#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceCenterViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/QLEmailVerification.h"
#include "platform_sdk/Controller/UserCenter/QLGameLogo.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterRows.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"
#include "platform_sdk/View/UITableViewCell/QLUserCenterMainViewCell.h"

namespace {

using hostkit::Rect;

constexpr const char* kServiceCell = "serviceCell";
const hostkit::Color kPanelGrey = ql::rgb(246, 246, 246);

std::shared_ptr<QLLeftTitleButton> serviceButton(double top, double width, const std::string& title) {
  auto button = QLLeftTitleButton::getButtonWithFrame({0, top, width, 44}, title);
  button->setTitleColor({0, 0, 0, 1});
  button->setTitleFont(hostkit::Font{"STHeitiSC-Light", 17});
  return button;
}

}  // namespace

void QLUserCenterMainViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  // The order matters: setUp creates the table that the header and footer are hung on, and
  // setHeader creates the logo view that setLogoImage fills.
  setUp();
  setHeader();
  setFooter();
  setLogoImage();
  // Shown as the window's first screen it may get no appearance call: fill the rows now.
  parseDataWithDic(QLUserInfoManager::sharedUserInfo().userInfo());
  observe("QLPhone_bind_success", [this](const hostkit::Notification& note) { getBindPhoneNum(note); });
  // The logo may still be on its way when the screen opens, so this notification runs setLogoImage
  // again.
  observe("QLGet_logo", [this](const hostkit::Notification&) { setLogoImage(); });
}

void QLUserCenterMainViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  // A screen pushed from here may have changed the details, so the rows are rebuilt on each
  // appearance.
  parseDataWithDic(QLUserInfoManager::sharedUserInfo().userInfo());
}

void QLUserCenterMainViewController::setUp() {
  topBarView->setTitleWithString(QLPlatformSettings::shared().isShowQL ? "沃岚用户中心" : "用户中心");
  topBarView->setLeftButtonWithTitle("游戏", [this] { backAction(); });
  const Rect panel = topBarView->bounds();
  // The table is a subview of topBarView and leaves its top 44 points to the title and the back
  // button.
  tableView = std::make_shared<hostkit::TableView>(Rect{0, 44, panel.width, panel.height - 44});
  tableView->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  tableView->setBackgroundColor(kPanelGrey);
  tableView->setShowsSeparators(false);
  // shared_from_this gives the base controller type, which is unrelated to TableDataSource, so the
  // pointer goes down to this class first and then up to the interface. It also means the screen
  // must already be owned by a shared_ptr when setUp runs.
  tableView->setDataSource(
      std::static_pointer_cast<hostkit::TableDataSource>(
          std::static_pointer_cast<QLUserCenterMainViewController>(shared_from_this())));
  topBarView->addSubview(tableView);
}

void QLUserCenterMainViewController::setHeader() {
  const double width = topBarView->bounds().width;
  const ql::LogoBand band = ql::logoBand();
  // The 56 points under the logo band hold the 46-point account strip and 10 points of grey. With
  // a band of 65 and margins of 35 the header is 191 high, the strip covers 135 to 181 and the
  // closing line stands at 190.
  headView = std::make_shared<hostkit::View>(Rect{0, 0, width, band.height + 2 * band.margin + 56});
  headView->setAutoresizingMask(hostkit::kFlexibleWidth);
  // The view starts as a square of the band's height; showGameLogo keeps that height and works out
  // the width and x from the picture.
  logoImageView = std::make_shared<hostkit::ImageView>(Rect{0, band.margin, band.height, band.height});
  headView->addSubview(logoImageView);

  // Decided once: the notice stays as it was until the centre opens again.
  const std::string notice = QLUserCenterRows::realNameNotice(QLUserInfoManager::sharedUserInfo().userInfo());
  if (!notice.empty()) {
    auto button = std::make_shared<hostkit::Button>(Rect{0, band.margin + band.height, width, 30});
    button->setTitle(notice);
    button->setTitleFont(hostkit::Font::system(12));
    button->setTitleColor({1, 0.5, 0, 1});
    button->setAutoresizingMask(hostkit::kFlexibleWidth);
    button->addTarget([this](hostkit::Button&) { writeTureinfo(); });
    headView->addSubview(button);
  }

  auto account = std::make_shared<hostkit::View>(Rect{0, band.height + 2 * band.margin, width, 46});
  account->setBackgroundColor({1, 1, 1, 1});
  account->setAutoresizingMask(hostkit::kFlexibleWidth);
  account->addSubview(std::make_shared<QLOnePointLine>(Rect{0, 0, width, 1}));
  auto caption = std::make_shared<hostkit::Label>(Rect{10, 12, 60, 22});
  caption->setText("账号");
  caption->setFont(hostkit::Font::system(16));
  caption->setTextColor(ql::rgb(51, 51, 51));
  account->addSubview(caption);
  accountLabel = std::make_shared<hostkit::Label>(Rect{80, 12, width - 90, 22});
  accountLabel->setText(QLUser::sharedPlatform().username.value_or(""));
  accountLabel->setFont(hostkit::Font::system(16));
  accountLabel->setTextColor(ql::rgb(102, 102, 102));
  accountLabel->setAlignment(hostkit::TextAlignment::Right);
  accountLabel->setAutoresizingMask(hostkit::kFlexibleWidth);
  account->addSubview(accountLabel);
  auto bottom = std::make_shared<hostkit::View>(Rect{0, 45, width, 1});
  bottom->setBackgroundColor(kPanelGrey);
  account->addSubview(bottom);
  headView->addSubview(account);
  headView->addSubview(std::make_shared<QLOnePointLine>(Rect{0, headView->frame().height - 1, width, 1}));
  // The header is handed to the table only after its subviews are in place and its height is
  // final.
  tableView->setTableHeaderView(headView);
}

void QLUserCenterMainViewController::setFooter() {
  const double width = topBarView->bounds().width;
  // The button takes 31 to 71, which leaves 20 points free below it.
  footView = std::make_shared<hostkit::View>(Rect{0, 0, width, 91});
  footView->setAutoresizingMask(hostkit::kFlexibleWidth);
  footView->addSubview(std::make_shared<QLOnePointLine>(Rect{0, 0, width, 1}));
  auto logout = ql::getOrangeTitleButton({0, 31, width, 40}, "注销账号");
  logout->addTarget([this](hostkit::Button&) { logoutAction(); });
  footView->addSubview(logout);
  tableView->setTableFooterView(footView);
}

void QLUserCenterMainViewController::setLogoImage() {
  // While the logo is being fetched the view is emptied rather than filled with the bundled
  // picture, which would be swapped a moment later.
  if (QLPlatformSettings::shared().isGettingLogo) {
    logoImageView->setImage("");
    return;
  }
  ql::showGameLogo(*logoImageView, topBarView->bounds().width);
}

void QLUserCenterMainViewController::resetViews() {
  // Before viewDidLoad has run there is no logo view and nothing to centre.
  if (!logoImageView) return;
  ql::setCenterX(*logoImageView, topBarView->bounds().width / 2);
}

void QLUserCenterMainViewController::parseDataWithDic(const QLDict& details) {
  // Rows and unread count come from the same details and are both replaced before the reload,
  // because the cells read dataArray and unreadCount while the table asks for them.
  QLUserCenterRows rows = QLUserCenterRows::fromUserInfo(details);
  dataArray = std::move(rows.items);
  unreadCount = rows.unreadCount;
  tableView->reloadData();
}

size_t QLUserCenterMainViewController::numberOfRows(hostkit::TableView&, size_t) {
  // The service block takes the index just past the data: with three items the rows 0 to 2 are
  // data and row 3 is the block, four in all. Without isShowService that index is never offered.
  return dataArray.size() + (QLPlatformSettings::shared().isShowService ? 1 : 0);
}

double QLUserCenterMainViewController::heightForRow(hostkit::TableView&, const hostkit::IndexPath& path) {
  // 100 is the full height of the service cell: its second button starts at 56 and is 44 high.
  return path.row < dataArray.size() ? 44 : 100;
}

std::shared_ptr<hostkit::TableCell> QLUserCenterMainViewController::cellForRow(hostkit::TableView& table,
                                                                               const hostkit::IndexPath& path) {
  // This test must come before dataArray is indexed, since the service row has no item there.
  if (path.row >= dataArray.size()) return serviceCell(table);
  auto cell = std::dynamic_pointer_cast<QLUserCenterMainViewCell>(
      table.dequeueReusableCell(QLUserCenterMainViewCell::kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<QLUserCenterMainViewCell>();
    cell->setSelectionStyle(hostkit::CellSelectionStyle::None);
  }
  // Set on reused cells as well as new ones. The reference is weak, so a cell doesn't keep the
  // screen alive.
  cell->delegate = weak_from_this();
  cell->updateCell(dataArray[path.row]);
  return cell;
}

std::shared_ptr<hostkit::TableCell> QLUserCenterMainViewController::serviceCell(hostkit::TableView& table) {
  // The cell is built once and then reused. Its badge and label are stored as members while it is
  // built, so the update at the end reaches them without searching the cell.
  std::shared_ptr<hostkit::TableCell> cell = table.dequeueReusableCell(kServiceCell);
  if (!cell) {
    const double width = table.bounds().width;
    cell = std::make_shared<hostkit::TableCell>(kServiceCell);
    cell->setFrame({0, 0, width, 100});
    cell->setSelectionStyle(hostkit::CellSelectionStyle::None);
    cell->setBackgroundColor(kPanelGrey);
    cell->addSubview(std::make_shared<QLOnePointLine>(Rect{0, 0, width, 1}));
    cell->addSubview(std::make_shared<QLOnePointLine>(Rect{0, 10, width, 1}));
    auto centre = serviceButton(11, width, "客服中心");
    centre->addTarget([this](hostkit::Button&) { clickServiceCenter(); });
    // With a width of 320 the badge covers 262 to 286; the flexible left margin keeps it 34 points
    // from the right edge when the cell widens.
    serviceBadge = std::make_shared<hostkit::ImageView>(Rect{width - 58, 10, 24, 24});
    serviceBadge->setImage(QLUtility::imageInBundleWithName("img_common_News_def2x.png").value_or(""));
    serviceBadge->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
    serviceAlertLabel = std::make_shared<hostkit::Label>(Rect{0, 0, 24, 24});
    serviceAlertLabel->setTextColor({1, 1, 1, 1});
    serviceAlertLabel->setAlignment(hostkit::TextAlignment::Center);
    serviceAlertLabel->setFont(hostkit::Font{"STHeitiSC-Medium", 15});
    serviceAlertLabel->setBackgroundColor({0, 0, 0, 0});
    serviceBadge->addSubview(serviceAlertLabel);
    centre->addSubview(serviceBadge);
    cell->addSubview(centre);
    auto line = std::make_shared<QLOnePointLine>(Rect{0, 55, width, 1});
    // A white strip over the first 10 points hides the start of the line, so the separator between
    // the two buttons looks inset.
    auto white = std::make_shared<hostkit::View>(Rect{0, 0, 10, 1});
    white->setBackgroundColor({1, 1, 1, 1});
    line->addSubview(white);
    cell->addSubview(line);
    auto schedule = serviceButton(56, width, "进度查询");
    schedule->addTarget([this](hostkit::Button&) { querySchedule(); });
    cell->addSubview(schedule);
  }
  // This runs for a reused cell too, since the count may have changed. At 3 the label reads "3";
  // at zero or below the badge is hidden, and its label with it.
  const bool unread = unreadCount >= 1;
  serviceAlertLabel->setText(unread ? std::to_string(static_cast<int>(unreadCount)) : "");
  serviceBadge->setHidden(!unread);
  return cell;
}

void QLUserCenterMainViewController::didSelectRow(hostkit::TableView&, const hostkit::IndexPath& path) {
  // The service row answers through its two buttons, not through selection.
  if (path.row >= dataArray.size()) return;
  // The row is recognised by its title, so these texts must stay equal to the ones
  // QLUserCenterRows gives its items; a title not listed here does nothing.
  const std::string title = dataArray[path.row].title;
  if (title == "个人信息") {
    navigationController()->pushViewController(std::make_shared<QLUserDetailViewController>(), true);
  } else if (title == "邮箱") {
    // The alert can outlast this screen, so it holds the screen weakly and sends nothing once it
    // is gone.
    std::weak_ptr<ViewController> weak = weak_from_this();
    ql::askToSendVerificationMail([weak] {
      if (auto self = weak.lock()) static_cast<QLUserCenterMainViewController&>(*self).sendEmailCaptcha();
    });
  } else if (title == "手机") {
    auto bind = std::make_shared<QLBindPhoneViewController>();
    bind->bindType = 0;
    navigationController()->pushViewController(bind, true);
  }
}

void QLUserCenterMainViewController::sendEmailCaptcha() {
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  // The reply arrives in sendFinish, which passes it on to be toasted.
  send(QLPlatformSettings::shared().serverDomain + "api/send-captcha", ql::verificationMailBody(),
       &QLUserCenterMainViewController::sendFinish);
}

void QLUserCenterMainViewController::sendFinish(QLHttpRequest& request) {
  ql::verificationMailSent(*view(), request);
}

void QLUserCenterMainViewController::writeTureinfo() {
  navigationController()->pushViewController(std::make_shared<QLUserDetailViewController>(), true);
}

void QLUserCenterMainViewController::clickServiceCenter() {
  auto centre = std::make_shared<QLServiceCenterViewController>();
  centre->backTitle = "用户中心";
  // The service centre gets the count from the last rebuild of the rows.
  centre->unreadCount = unreadCount;
  navigationController()->pushViewController(centre, true);
}

void QLUserCenterMainViewController::querySchedule() {
  auto query = std::make_shared<QLQueryOrderViewController>();
  query->backTitle = "用户中心";
  navigationController()->pushViewController(query, true);
}

void QLUserCenterMainViewController::logoutAction() {
  // "确定" stands where the cancel button would.
  auto alert = std::make_shared<hostkit::AlertView>("是否注销账号", std::nullopt, "确定",
                                                    std::vector<std::string>{"取消"});
  alert->setTag(kLogoutAlertTag);
  alert->setDidDismiss([](hostkit::AlertView& shown, int index) {
    // The confirming button has the cancel index here, so this test is the reverse of the usual
    // one: "取消" returns and leaves the session as it is.
    if (index != shown.cancelButtonIndex()) return;
    // The logout is asked for before the closing is announced and the window goes. The handler
    // captures nothing, so it doesn't depend on this screen still being there.
    QLPlatformSession::shared().logout();
    hostkit::NotificationCenter::defaultCenter().post("QLClose_window");
    QLSDKWindow::shared().closePlatform();
  });
  alert->show();
}

// This is the first screen of the user centre, so going back closes the SDK window instead of
// popping a screen.
void QLUserCenterMainViewController::backAction() { QLSDKWindow::shared().closePlatform(); }

void QLUserCenterMainViewController::getBindPhoneNum(const hostkit::Notification& notification) {
  // Leaving a binding screen unbound posts no number: the details keep theirs.
  const std::string number = notification.userInfo.get("newPhoneNumber");
  if (number.empty()) return;
  // The stored details are updated first because the rows are rebuilt from them; the other order
  // would show the old phone state.
  QLUserInfoManager::sharedUserInfo().setMobileNumber(number);
  parseDataWithDic(QLUserInfoManager::sharedUserInfo().userInfo());
}
