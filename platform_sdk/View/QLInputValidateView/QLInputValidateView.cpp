/*
 * Runs a verification-code form: a code field, a confirm button that needs text, and a resend
 * button with a countdown. setViews() reads `mobile` and `validateType`, so both must be set
 * before it, and the confirm and resend targets can only be attached after it has made the
 * buttons. resetGetCheckcodeButton() starts a one-second timer that drives countDownAction().
 * `counterNumber` holds the remaining seconds across a stay in the background, where the timer is
 * stopped and the time away is subtracted on return.
 */
#include "platform_sdk/View/QLInputValidateView/QLInputValidateView.h"

#include <cmath>
#include <cstdio>

#include "hostkit/app/Clock.h"
#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

const hostkit::Color kDarkGrey{51 / 255.0, 51 / 255.0, 51 / 255.0, 1};
const hostkit::Color kMidGrey{153 / 255.0, 153 / 255.0, 153 / 255.0, 1};
const hostkit::Color kLightGrey{204 / 255.0, 204 / 255.0, 204 / 255.0, 1};
const hostkit::Color kPanelGrey{246 / 255.0, 246 / 255.0, 246 / 255.0, 1};

// Seconds with the microseconds as a fraction; the two ends of a background stay are both read
// this way.
double wallSeconds() {
  const hostkit::Timeval now = hostkit::Clock::shared().now();
  return double(now.seconds) + double(now.microseconds) / 1e6;
}

}  // namespace

std::shared_ptr<QLInputValidateView> QLInputValidateView::initWithFrame(const hostkit::Rect& frame) {
  auto view = std::make_shared<QLInputValidateView>(frame);
  view->setBackgroundColor(kPanelGrey);
  view->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  // The registered handlers hold the view weakly, so the notification centre does not keep it
  // alive and the destructor can run and unregister them.
  std::weak_ptr<QLInputValidateView> weak = view;
  auto& center = hostkit::NotificationCenter::defaultCenter();
  auto on = [weak](void (QLInputValidateView::*handler)()) {
    return std::function<void()>([weak, handler] {
      if (auto shown = weak.lock()) ((*shown).*handler)();
    });
  };
  // The handlers are not told who sent the notification. textFieldDidChange() therefore reads this
  // view's own field afresh, and a change in another field alters nothing here.
  view->observers_ = {
      center.addObserver("UITextFieldTextDidChangeNotification", on(&QLInputValidateView::textFieldDidChange)),
      center.addObserver(kEnterBackground, on(&QLInputValidateView::enterBackGround)),
      center.addObserver(kEnterForeground, on(&QLInputValidateView::enterForeGround))};
  return view;
}

QLInputValidateView::~QLInputValidateView() {
  stopTimer();
  for (auto token : observers_) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
}

void QLInputValidateView::setViews() {
  resendTitle = "重新获取";
  const double width = frame().width;
  // Type 3, the change check, says that the number is already bound and the account protected; the
  // other types show the bare number and say a code was sent.
  const bool check = validateType == 3;
  auto number = ql::adjustLabel({10, 74, width - 20, 0}, check ? "手机号 " + mobile + " 已绑定" : mobile,
                                check ? hostkit::Font{"STHeitiSC-Light", 16} : hostkit::Font{"HelveticaNeue-Bold", 16});
  number->setTextColor(kDarkGrey);
  addSubview(number);
  auto notice = ql::adjustLabel({10, ql::bottom(*number) + 6, width - 20, 0},
                                check ? "账号处于受保护状态" : "我们已发送验证码到您的号码",
                                hostkit::Font{"STHeitiSC-Light", 14});
  notice->setTextColor(check ? kMidGrey : kDarkGrey);
  addSubview(notice);

  // Each block is placed from the bottom of the one above, so they must be made in this order. A
  // row at 200 puts the confirm button at 200 + 44 + 30 = 274, its bottom at 314 and the content
  // height at 334.
  auto row = std::make_shared<hostkit::View>(hostkit::Rect{0, ql::bottom(*notice) + 30, width, 44});
  row->setBackgroundColor({1, 1, 1, 1});
  row->setAutoresizingMask(hostkit::kFlexibleWidth);
  setInputView(*row);
  row->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, 0, width, 1}));
  auto foot = std::make_shared<QLOnePointLine>(hostkit::Rect{0, 43, width, 1});
  foot->setLineColor(kPanelGrey);
  row->addSubview(foot);
  addSubview(row);

  confirmButton = ql::getDefaultTitleButton({0, ql::bottom(*row) + 30, width, 40}, "确定");
  confirmButton->setTitleColor(kLightGrey);
  // Starts disabled to match the empty field; textFieldDidChange() enables it.
  confirmButton->setEnabled(false);
  addSubview(confirmButton);
  lastViewBottom = ql::bottom(*confirmButton);
  setContentSize({width, lastViewBottom + 20});
}

void QLInputValidateView::setInputView(hostkit::View& row) {
  const double width = row.frame().width;
  // The field and the resend button share the row: at a width of 320 the field spans 10 to 195 and
  // the button 205 to 310. When the row widens, the field stretches and the button keeps to the
  // right edge.
  inputField = std::make_shared<hostkit::TextField>(hostkit::Rect{10, 10, width - 135, 24});
  inputField->setAutoresizingMask(hostkit::kFlexibleWidth);
  inputField->setFont(hostkit::Font{"HelveticaNeue", 16});
  inputField->setTextColor(kDarkGrey);
  inputField->setPlaceholder("请输入验证码");
  inputField->setClearsWhileEditing(true);
  inputField->setKeyboardType(hostkit::KeyboardType::NumberPad);
  std::weak_ptr<QLInputValidateView> weak = std::static_pointer_cast<QLInputValidateView>(shared_from_this());
  inputField->setDidBeginEditing([weak] {
    if (auto shown = weak.lock()) shown->textFieldDidBeginEditing();
  });
  inputField->setDidEndEditing([weak] {
    if (auto shown = weak.lock()) shown->textFieldDidEndEditing();
  });
  inputField->setShouldReturn([](hostkit::TextField& field) {
    field.resignFirstResponder();
    return true;
  });
  row.addSubview(inputField);

  resendButton = std::make_shared<hostkit::Button>(hostkit::Rect{width - 115, 6, 105, 31});
  resendButton->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  resendButton->setBackgroundColor(kPanelGrey);
  resendButton->setTitleFont(hostkit::Font{"STHeitiSC-Light", 13});
  resendButton->setTitle("获取验证码");
  resendButton->setTitleColor(kDarkGrey);
  row.addSubview(resendButton);
}

void QLInputValidateView::setConfirmTarget(std::function<void()> action) {
  confirmButton->addTarget([action](hostkit::Button&) {
    if (action) action();
  });
}

void QLInputValidateView::setResendTarget(std::function<void()> action) {
  resendButton->addTarget([action](hostkit::Button&) {
    if (action) action();
  });
}

void QLInputValidateView::endEdit() {
  // The field does not exist until setViews() has run.
  if (inputField) inputField->resignFirstResponder();
}

void QLInputValidateView::resetGetCheckcodeButton() {
  // A count of 1 or more is carried on, which is how enterForeGround() resumes; otherwise a full
  // countdown begins.
  if (counterNumber < 1) counterNumber = kCountdown;
  // Cancels a running timer first, since two at once would count down twice as fast.
  stopTimer();
  std::weak_ptr<QLInputValidateView> weak = std::static_pointer_cast<QLInputValidateView>(shared_from_this());
  counterTimer_ = hostkit::RunLoop::main().scheduleRepeating(1.0, [weak] {
    if (auto shown = weak.lock()) shown->countDownAction();
  });
  isCounting = true;
  // Updates the title now instead of a second later, so a counter of 30 shows 29 at once.
  countDownAction();
}

void QLInputValidateView::countDownAction() {
  --counterNumber;
  // The step that reaches 0 restores the idle title and cancels the timer, so 0 is not shown as a
  // remaining time.
  if (counterNumber <= 0) {
    setResendState(resendTitle, false);
    stopTimer();
    return;
  }
  char title[64];
  std::snprintf(title, sizeof title, "%d秒后重新获取", static_cast<int>(counterNumber));
  setResendState(title, true);
}

void QLInputValidateView::setResendState(const std::string& title, bool counting) {
  isCounting = counting;
  // Notifications are observed from initWithFrame() on, so this can be reached before the button
  // is made. Only title and colour change here; the button is not disabled, and `isCounting`
  // records whether a count is running.
  if (!resendButton) return;
  resendButton->setTitle(title);
  resendButton->setTitleColor(counting ? kLightGrey : kDarkGrey);
}

void QLInputValidateView::stopTimer() {
  if (counterTimer_) hostkit::RunLoop::main().cancel(counterTimer_);
  // Zero means no timer, which makes repeated calls harmless.
  counterTimer_ = 0;
}

void QLInputValidateView::enterBackGround() {
  // Only the timer stops; `counterNumber` keeps its value for the return.
  stopTimer();
  isCounting = false;
  disappearTime = wallSeconds();
}

void QLInputValidateView::enterForeGround() {
  // Takes the time away off the count and drops the fraction: 40 left after 12.5 seconds gives 27,
  // and the restart then shows 26. A counter already at 0 falls below it and takes the idle
  // branch.
  counterNumber = static_cast<std::int64_t>(std::trunc(double(counterNumber) - (wallSeconds() - disappearTime)));
  if (counterNumber >= 1) {
    resetGetCheckcodeButton();
  } else {
    setResendState("重新获取", false);
  }
}

void QLInputValidateView::textFieldDidChange() {
  if (!confirmButton || !inputField) return;
  // Only emptiness is tested, so a single character is enough to enable the button.
  const bool filled = !inputField->text().empty();
  confirmButton->setEnabled(filled);
  confirmButton->setTitleColor(filled ? ql::rgb(255, 102, 0) : kLightGrey);
}

void QLInputValidateView::textFieldDidBeginEditing() {
  const double keyboard = QLBaseViewController::keyboardCover();
  if (!superview() || !inputField || keyboard == 0) return;
  // The field as it stands now, this view's shift included.
  const hostkit::Rect field = inputField->frameIn(*superview());
  // Space left between the field, with a 30-point margin, and the keyboard's top. A superview 480
  // high, a keyboard of 216 and a field 24 high at 250 give -40: the view must rise by 40.
  const double room = superview()->frame().height - keyboard - field.y - field.height - 30;
  if (room >= 0) return;
  // The field was measured with the present shift, so that shift is added back: already moved by
  // -40 and still 10 short, the view goes to -50.
  const hostkit::Transform moved = hostkit::Transform::translation(0, room + transform().ty);
  hostkit::Animation::animate(0.3, [this, moved] { setTransform(moved); });
}

void QLInputValidateView::textFieldDidEndEditing() {
  // Goes back to no shift at all, however many moves came before.
  hostkit::Animation::animate(0.3, [this] { setTransform(hostkit::Transform::identity()); });
}
