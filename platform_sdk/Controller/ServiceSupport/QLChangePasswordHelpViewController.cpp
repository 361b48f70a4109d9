/*
 * Builds a scrolling page with three ways to change a password, each an explanation above a
 * tappable row. viewDidLoad stacks the pieces by passing a running y through two local helpers, so
 * a text that wraps to more lines pushes down whatever follows it. The first row goes through
 * gate_ and so needs a signed-in player; the other two push their screens directly.
 */
#include "platform_sdk/Controller/ServiceSupport/QLChangePasswordHelpViewController.h"

#include <memory>

#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceChangePasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceMenu.h"
#include "platform_sdk/Utils/QLExtensions.h"

void QLChangePasswordHelpViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("如何修改密码");
  topBarView->setLeftButtonWithTitle("客服中心", [this] { clickBack(); });
  setBackScrollView();
  hostkit::View& page = *backScrollView;
  const double width = topBarView->bounds().width;
  // Answers the foot of the label it adds, from which the next piece is placed. It holds page and
  // width by reference, so it must not outlive viewDidLoad.
  auto text = [&](double top, const std::string& words, const hostkit::Font& font, const hostkit::Color& color) {
    auto label = ql::adjustLabel({10, top, width - 20, 0}, words, font);
    label->setTextColor(color);
    page.addSubview(label);
    return ql::bottom(*label);
  };
  // Answers the row's foot, as text does: a row at 100 gives 144.
  auto row = [&](double top, const std::string& title, std::function<void()> action) {
    ql::addMenuRow(page, top, title, std::move(action));
    ql::addRule(page, top);
    ql::addRule(page, top + 44);
    return top + 44;
  };
  const hostkit::Color dark = ql::rgb(51, 51, 51), light = ql::rgb(153, 153, 153);
  const hostkit::Font small{"STHeitiSC-Light", 12};
  double y = text(64, "如何修改密码?", {"STHeitiSC-Medium", 17}, dark);
  y = text(y + 12, "通常修改密码的主要方式有三种:", {"STHeitiSC-Light", 14}, dark);
  y = text(y + 30, "1、您可以使用原始密码进行修改", small, light);
  y = row(y + 10, "原始密码修改密码", [this] { clickCustomChangePassword(); });
  y = text(y + 20, "2、原始密码处于不可用状态，同时认证手机或邮箱至少有一项可用", small, light);
  y = row(y + 10, "自助修改密码", [this] { clickRetrivePassword(); });
  y = text(y + 20,
           "3、原始密码不能使用，认证手机和邮箱不能使用，此时需要您提交账号相关信息。申请人工修改邮箱或手机，"
           "然后通过自助形式修改密码",
           small, light);
  y = row(y + 10, "申请人工修改邮箱/手机", [this] { clickChangeEmailOrMobile(); });
  backScrollView->setContentSize({width, y + 20});
}

void QLChangePasswordHelpViewController::clickCustomChangePassword() {
  // The flag tells whether a sign-in came first; both cases open the same screen, so it is
  // ignored.
  gate_.pass("修改密码", [this](bool) {
    auto change = std::make_shared<QLUserCenterChangePasswordViewController>();
    change->backTitle = "返回";
    navigationController()->pushViewController(change, true);
  });
}

void QLChangePasswordHelpViewController::clickRetrivePassword() {
  // No gate here, since this way is for a player whose old password cannot be used.
  auto forgot = std::make_shared<QLForgotPasswordViewController>();
  forgot->backTitle = "返回";
  navigationController()->pushViewController(forgot, true);
}

void QLChangePasswordHelpViewController::clickChangeEmailOrMobile() {
  navigationController()->pushViewController(std::make_shared<QLServiceChangePasswordViewController>(), true);
}
