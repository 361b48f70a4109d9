#ifndef PLATFORM_SDK_VIEW_QLINPUTVALIDATEVIEW_QLINPUTVALIDATEVIEW_H
#define PLATFORM_SDK_VIEW_QLINPUTVALIDATEVIEW_QLINPUTVALIDATEVIEW_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/text/TextInputs.h"

// The code-entry panel of the captcha screens: the number the code went to,
// a notice, the code field with the resend button, and "确定" (enabled while
// the field holds text). It owns the 60-second resend countdown, which stops
// in the background and on return goes on by the wall time that passed. The
// countdown's timer holds the view weakly. Main thread only.
class QLInputValidateView : public hostkit::ScrollView {
 public:
  static constexpr std::int64_t kCountdown = 60;
  static constexpr const char* kEnterBackground = "UIApplicationDidEnterBackgroundNotification";
  static constexpr const char* kEnterForeground = "UIApplicationWillEnterForegroundNotification";

  static std::shared_ptr<QLInputValidateView> initWithFrame(const hostkit::Rect& frame);
  ~QLInputValidateView() override;
  std::string className() const override { return "QLInputValidateView"; }

  void setViews();
  void setInputView(hostkit::View& row);
  void setConfirmTarget(std::function<void()> action);
  void setResendTarget(std::function<void()> action);
  void endEdit();
  void resetGetCheckcodeButton();
  void countDownAction();
  void enterBackGround();
  void enterForeGround();
  void textFieldDidChange();
  void textFieldDidBeginEditing();
  void textFieldDidEndEditing();

  std::string mobile;
  std::uint64_t validateType = 0;
  std::shared_ptr<hostkit::TextField> inputField;
  std::shared_ptr<hostkit::Button> confirmButton;
  std::shared_ptr<hostkit::Button> resendButton;
  double lastViewBottom = 0;
  std::int64_t counterNumber = 0;
  bool isCounting = false;
  double disappearTime = 0;
  std::string resendTitle;

  using hostkit::ScrollView::ScrollView;

 private:
  void stopTimer();
  void setResendState(const std::string& title, bool counting);

  hostkit::RunLoop::TimerId counterTimer_ = 0;
  std::vector<hostkit::NotificationCenter::Token> observers_;
};

#endif
