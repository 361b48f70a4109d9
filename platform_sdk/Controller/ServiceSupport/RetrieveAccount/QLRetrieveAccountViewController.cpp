/*
 * Shows one row for the manual retrieval of an account, with a tip under it. The tap goes to the
 * base class's getFormDetails, which fetches and opens the form, while resetViews fits the tip to
 * the page width.
 */
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"

#include "platform_sdk/Controller/ServiceSupport/QLServiceMenu.h"

void QLRetrieveAccountViewController::viewDidLoad() {
  QLFormOpenerViewController::viewDidLoad();
  topBarView->setTitleWithString("找回账号");
  topBarView->setLeftButtonWithTitle("登录", [this] { clickBack(); });
  setBackScrollView();
  ql::addMenuRow(*backScrollView, 74, "人工找回账号", [this] { clickService(); });
  ql::addRule(*backScrollView, 74);
  ql::addRule(*backScrollView, 118);
  backScrollView->addSubview(tips.tipsLabel);
  tips.setTipsString(
      "如果您忘记了您的账号登录名，该账号绑定认证手机的情况下，可以通过认证手机进行自助找回账号登录名。如果您的账号没有"
      "绑定认证手机，或者手机号码不能正常接收短信。您可以提交至客服中心申请人工修改。");
  tips.setParagraph();
}

void QLRetrieveAccountViewController::resetViews() {
  if (!backScrollView) return;
  // The row ends at 118, which leaves 30 points above the tip.
  tips.layoutPage(*backScrollView, topBarView->bounds().width, 148);
}

// Asks for no sign-in, which a player without the account name could hardly give.
void QLRetrieveAccountViewController::clickService() { getFormDetails("1"); }
