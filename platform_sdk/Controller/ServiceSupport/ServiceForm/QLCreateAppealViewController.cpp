/*
 * Builds the confirmation of a submitted appeal as one white card with a picture, a message, the
 * ticket code, a copy button and a hint. The card is built at the first appearance, not on
 * loading, and each piece is placed from the foot of the one before. appealCode is read then for
 * the label and the button's visibility, so a later change would not show.
 */
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLCreateAppealViewController.h"

#include "hostkit/ui/text/Pasteboard.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

using hostkit::Rect;

const char* const kLightFont = "STHeitiSC-Light";

}  // namespace

void QLCreateAppealViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("提交成功");
  topBarView->setLeftButtonWithTitle("返回", [this] { clickBack(); });
  setBackScrollView();
}

void QLCreateAppealViewController::viewWillFirstAppear() { setViews(); }

// Adds a new card on each call, so a second call would stack another one over the first.
void QLCreateAppealViewController::setViews() {
  const double width = topBarView->bounds().width;
  // The height stays 0 until the hint's foot is known at the end.
  auto card = std::make_shared<hostkit::View>(Rect{0, 64, width, 0});
  card->setBackgroundColor({1, 1, 1, 1});
  card->setAutoresizingMask(hostkit::kFlexibleWidth);

  // Half of 92 is 46, so the picture is centred: from 114 to 206 on a page 320 wide. The two
  // flexible margins keep it there when the width changes.
  auto smile = std::make_shared<hostkit::ImageView>(Rect{width / 2 - 46, 20, 92, 92});
  smile->setImage(QLUtility::imageInBundleWithName("img_common_smile2x.png").value_or(""));
  smile->setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleRightMargin);
  card->addSubview(smile);

  auto success = ql::adjustLabel({10, ql::bottom(*smile) + 30, width - 20, 0}, "恭喜您，问题提交成功",
                                 hostkit::Font{kLightFont, 15});
  success->setTextColor(ql::rgb(51, 51, 51));
  card->addSubview(success);

  // Without a code the label shows the prefix alone.
  const std::string code = "单据号为：" + appealCode.value_or("");
  const hostkit::Font codeFont{kLightFont, 17};
  const hostkit::Size codeSize = ql::textSize(code, codeFont);
  codeLabel = std::make_shared<hostkit::Label>(
      Rect{10, ql::bottom(*success) + 13, codeSize.width, codeSize.height});
  codeLabel->setFont(codeFont);
  codeLabel->setTextColor(ql::rgb(255, 102, 0));
  codeLabel->setText(code);
  card->addSubview(codeLabel);

  copyButton = std::make_shared<hostkit::Button>(Rect{width / 2 - 22, ql::bottom(*codeLabel) + 15, 45, 30});
  copyButton->setTitle("复制");
  copyButton->setTitleFont(hostkit::Font{kLightFont, 13});
  copyButton->setTitleColor(ql::rgb(102, 102, 102));
  copyButton->setBackgroundColor(ql::rgb(246, 246, 246));
  copyButton->setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleRightMargin);
  copyButton->addTarget([this](hostkit::Button&) { clickCopyButton(); });
  // The hidden button keeps its frame, so the hint stands at the same height with or without a
  // code.
  copyButton->setHidden(!appealCode);
  card->addSubview(copyButton);

  auto hint = ql::adjustLabel({10, ql::bottom(*copyButton) + 15, width - 20, 0},
                              "您可以使用订单号进入【进度查询】或者登陆我的客服查询相关进度，同时我们也会将处理结果发送至您的账号邮箱",
                              hostkit::Font{kLightFont, 14});
  hint->setTextColor(ql::rgb(153, 153, 153));
  card->addSubview(hint);

  ql::setHeight(*card, ql::bottom(*hint) + 20);
  backScrollView->addSubview(card);
  backScrollView->setContentSize({width, ql::bottom(*card) + 20});
}

void QLCreateAppealViewController::clickCopyButton() {
  // The button is hidden in this case, but the method is public and can be called without it.
  if (!appealCode) return;
  hostkit::Pasteboard::generalPasteboard().setString(*appealCode);
  ql::toast("已将工单号复制到剪切板");
}

// Back goes past the form to its opener, three places from the top; a
// shorter stack has no such screen, so its root stands in.
void QLCreateAppealViewController::clickBack() {
  hostkit::NavigationController* navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // This check also keeps the unsigned size() - 3 below from wrapping round to a huge index.
  if (stack.size() < 3) {
    navigation->popToRootViewController(true);
    return;
  }
  // With four screens on the stack, the root, the opener, the form and this one, the index is 1,
  // the opener.
  navigation->popToViewController(stack[stack.size() - 3].get(), true);
}
