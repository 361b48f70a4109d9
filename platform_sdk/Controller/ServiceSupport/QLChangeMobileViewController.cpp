/*
 * Offers two ways to change the bound phone: self-service through a validation screen, or a
 * customer-service form. The self-service way passes a sign-in gate, then uses the cached user
 * details or fetches new ones; both routes end in pushValidateController. The form way checks the
 * cached number and asks for its form directly. Both refuse with the same toast when no number is
 * bound.
 */
#include "platform_sdk/Controller/ServiceSupport/QLChangeMobileViewController.h"

#include <memory>

#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceMenu.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {
// A missing number and an empty one both count as not bound.
bool hasBoundMobile() {
  auto mobile = QLUserInfoManager::sharedUserInfo().mobileNumber();
  return mobile && !mobile->empty();
}
}  // namespace

void QLChangeMobileViewController::viewDidLoad() {
  QLFormOpenerViewController::viewDidLoad();
  topBarView->setTitleWithString("如何修改手机");
  topBarView->setLeftButtonWithTitle("客服中心", [this] { clickBack(); });
  setBackScrollView();
  ql::addTwoRows(
      *backScrollView, "自助修改手机", [this] { clickCustomChangeMobile(); }, "人工修改手机",
      [this] { clickServiceChangeMobile(); });
  backScrollView->addSubview(tips.tipsLabel);
  tips.setTipsString(
      "如果您的认证手机号码可以正常接收短信，建议您通过原手机号码进行自助修改.\n"
      "如果您的认证手机不能够正常接收短信，您可以通过客服中心申请人工修改。\n"
      "人工修改后的手机号码处于未验证状态，需要您自助完成验证。");
  tips.setParagraph();
}

void QLChangeMobileViewController::resetViews() {
  // The scroll view is created in viewDidLoad; until then there is no page to lay out.
  if (!backScrollView) return;
  tips.layoutPage(*backScrollView, topBarView->bounds().width, 192);
}

void QLChangeMobileViewController::clickCustomChangeMobile() {
  // Cached details are used only if the player was already signed in and they are not empty. A
  // sign-in made on the way, or an empty cache, leads to getUserInfo, which reaches the same
  // screen once its reply has been stored.
  gate_.pass("客服中心", [this](bool afterSignIn) {
    // Details cached before a sign-in through the gate may be someone else's.
    if (!afterSignIn && !QLUserInfoManager::sharedUserInfo().userInfo().empty())
      pushValidateController();
    else
      getUserInfo();
  });
}

void QLChangeMobileViewController::clickServiceChangeMobile() {
  if (!hasBoundMobile()) {
    ql::toast("您还没有绑定手机");
    return;
  }
  getFormDetails("2");
}

void QLChangeMobileViewController::getUserInfo() {
  send(QLPlatformSettings::shared().serverDomain + "api/user-info", QLDict::object(),
       &QLChangeMobileViewController::getUserInfoFinish);
}

void QLChangeMobileViewController::getUserInfoFinish(QLHttpRequest& request) {
  forgetRequest(request);
  const QLDict& reply = request.result();
  // An empty reply ends here without a toast, ahead of the check that would treat it as a refusal.
  if (reply.empty()) return;
  if (!ql::succeeded(reply)) {
    ql::toastDescription(reply);
    return;
  }
  // Has to come before the push: pushValidateController reads the number from this store, not from
  // the reply.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLUtility::safeObject(reply, "data"));
  pushValidateController();
}

void QLChangeMobileViewController::pushValidateController() {
  // Checked here rather than in the click handler, because after a fetch the number is known only
  // now.
  if (!hasBoundMobile()) {
    ql::toast("您还没有绑定手机");
    return;
  }
  auto validate = std::make_shared<QLInputValidateCodeViewController>();
  validate->backTitle = "修改手机";
  validate->mobileNumber = QLUserInfoManager::sharedUserInfo().mobileNumber();
  validate->validateType = 3;
  navigationController()->pushViewController(validate, true);
}
