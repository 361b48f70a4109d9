/*
 * Builds a one-field form, sends the typed code to the server and passes the reply on to the
 * detail screen. The query button follows the field through text-change notices, which are
 * observed only between viewWillAppear and viewWillDisappear. A click closes the keyboard, shows
 * the loading indicator and sends the request; endQueryOrder then leaves the rest to
 * openFromReply, which hides the indicator and either opens the ticket or reports the refusal.
 */
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"

#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

void QLQueryOrderViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("进度查询");
  topBarView->setLeftButtonWithTitle("客服中心", [this] { clickBack(); });
  setBackScrollView();
  endEditWithTarget([this] { endEdit(); });
  const double width = topBarView->bounds().width;
  auto instruction = ql::adjustLabel({10, 74, width - 20, 0}, "请输入提交单据时生成的单据ID查询处理进度",
                                     hostkit::Font{"STHeitiSC-Light", 14});
  instruction->setTextColor(ql::rgb(51, 51, 51));
  backScrollView->addSubview(instruction);
  // Each block is placed from the bottom edge of the one above, so the instruction has to be sized
  // before the strip, and the strip before the button.
  auto strip = std::make_shared<hostkit::View>(hostkit::Rect{0, ql::bottom(*instruction) + 15, width, 44});
  strip->setBackgroundColor({1, 1, 1, 1});
  strip->setAutoresizingMask(hostkit::kFlexibleWidth);
  // Creates orderTextFiedld, so it has to run before the keyboard avoider is told to watch that
  // field.
  setInputView(*strip);
  backScrollView->addSubview(strip);
  keyboardAvoider = QLKeyboardAvoider::make(view(), backScrollView);
  keyboardAvoider->watch(orderTextFiedld);
  queryButton = ql::getDefaultTitleButton({0, ql::bottom(*strip) + 30, width, 40}, "查询");
  queryButton->addTarget([this](hostkit::Button&) { clickQueryButton(); });
  // The field starts empty and textFieldDidChange runs only on a change, so the first disabled
  // state is set by hand.
  ql::setTitleButtonEnabled(*queryButton, false);
  backScrollView->addSubview(queryButton);
  // Reaches 20 below the button, the lowest view on the page.
  backScrollView->setContentSize({width, ql::bottom(*queryButton) + 20});
}

void QLQueryOrderViewController::setInputView(hostkit::View& strip) {
  const double width = strip.frame().width;
  // In the 44-high strip the field leaves 10 free above and below, and the foot rule at 43 takes
  // the last point.
  orderTextFiedld = std::make_shared<hostkit::TextField>(hostkit::Rect{10, 10, width - 20, 24});
  orderTextFiedld->setAutoresizingMask(hostkit::kFlexibleWidth);
  orderTextFiedld->setPlaceholder("单据ID");
  orderTextFiedld->setFont(hostkit::Font{"STHeitiSC-Light", 16});
  orderTextFiedld->setTextColor(ql::rgb(51, 51, 51));
  orderTextFiedld->setClearsWhileEditing(true);
  orderTextFiedld->setKeyboardType(hostkit::KeyboardType::ASCIICapable);
  strip.addSubview(orderTextFiedld);
  strip.addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, 0, width, 1}));
  auto foot = std::make_shared<QLOnePointLine>(hostkit::Rect{0, 43, width, 1});
  foot->setBackgroundColor(ql::rgb(246, 246, 246));
  strip.addSubview(foot);
}

void QLQueryOrderViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  // Starts again on return from a pushed detail screen, since leaving this one stopped it.
  observeTextChanges([this] { textFieldDidChange(); });
}

void QLQueryOrderViewController::viewWillDisappear(bool animated) {
  QLBaseViewController::viewWillDisappear(animated);
  stopObservingTextChanges();
}

void QLQueryOrderViewController::textFieldDidChange() {
  // Only emptiness counts: a single space is enough to enable the button.
  ql::setTitleButtonEnabled(*queryButton, !orderTextFiedld->text().empty());
}

void QLQueryOrderViewController::endEdit() { orderTextFiedld->resignFirstResponder(); }

void QLQueryOrderViewController::clickQueryButton() {
  endEdit();
  // Shown over this screen's own view, the same one openFromReply passes to replyArrived to have
  // the indicator hidden.
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serviceCenterServer + "/api/getAppeal",
       QLDict{{"appeal_code", orderTextFiedld->text()}}, &QLQueryOrderViewController::endQueryOrder);
}

void QLQueryOrderViewController::endQueryOrder(QLHttpRequest& request) {
  QLOrderScheduleViewController::openFromReply(*this, request, "返回");
}
