#include "hostkit/services/MicroblogSignInPage.h"

#include <algorithm>

#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"

namespace hostkit {
namespace {

constexpr char kCancelTitle[] = "取消";
// "The microblog's sign-in page cannot be reached here."
constexpr char kUnreachableLine[] = "此处无法访问微博登录页面";
constexpr double kBarHeight = NavigationController::kBarHeight;
constexpr double kLineHeight = 24;
constexpr double kLineMargin = 12;

}  // namespace

MicroblogSignInPage::MicroblogSignInPage(const Rect& frame, std::function<void()> leaveAction)
    : View(frame),
      leaveAction_(std::move(leaveAction)),
      bar_(std::make_shared<NavigationBar>()),
      cancel_(std::make_shared<Button>()),
      web_(std::make_shared<WebView>()),
      line_(std::make_shared<Label>()) {
  cancel_->setTitle(kCancelTitle);
  cancel_->setTitleColor(palette::kTint);
  cancel_->addTarget([this](Button&) { leave(); });
  bar_->addSubview(cancel_);
  line_->setText(kUnreachableLine);
  line_->setTextColor(Color{0.33, 0.33, 0.33, 1});
  line_->setFont(Font::system(15));
  line_->setAlignment(TextAlignment::Center);
  // One line on a narrow window too: the type shrinks before it is cut.
  line_->setAdjustsFontSizeToFitWidth(true);
  line_->setMinimumFontSize(10);
  addSubview(web_);
  addSubview(line_);
  addSubview(bar_);
  layoutSubviews();
}

MicroblogSignInPage::~MicroblogSignInPage() {
  // A finger may still hold the button: its tap no longer reaches this page.
  cancel_->removeAllActions();
}

void MicroblogSignInPage::layoutSubviews() {
  const double width = frame().width, height = frame().height;
  bar_->setFrame(Rect{0, 0, width, kBarHeight});
  cancel_->setFrame(Rect{6, 0, 64, kBarHeight});
  web_->setFrame(Rect{0, kBarHeight, width, std::max(0.0, height - kBarHeight)});
  // In the middle of the page under the bar.
  line_->setFrame(Rect{kLineMargin, kBarHeight + (height - kBarHeight - kLineHeight) / 2,
                       std::max(0.0, width - 2 * kLineMargin), kLineHeight});
}

void MicroblogSignInPage::leave() {
  // The action closes the page: it is kept for the call, the action copied.
  const std::shared_ptr<View> keep = shared_from_this();
  if (const std::function<void()> action = leaveAction_) action();
}

}  // namespace hostkit
