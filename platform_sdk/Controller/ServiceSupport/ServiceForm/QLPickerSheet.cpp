/*
 * Builds a bottom sheet around a date wheel and slides it in and out over a host screen. The first
 * call to view() runs loadView and setUp, which create the cover, panel, toolbar and wheel that
 * the other methods use. showInViewController fits them to the host, and a tap on the cover or the
 * toolbar button ends in dismissAnimated. isBusy is shared by both slides, so a show or dismiss
 * asked for during one is dropped. setLocalTime and localText convert between local time and the
 * wheel's seconds since the epoch.
 */
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLPickerSheet.h"

#include <cmath>
#include <ctime>

#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/views/Window.h"

namespace {

using hostkit::Rect;

// The dimmed cover: a finger lifted on the cover itself (not on the panel) closes the sheet.
class SheetCover : public hostkit::View {
 public:
  explicit SheetCover(std::function<void()> onTap) : onTap_(std::move(onTap)) {}
  void tapped() override {
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

const hostkit::Color kCoverColor{0, 0, 0, 0.5};
const hostkit::Color kClear{0, 0, 0, 0};

bool isLandscape() {
  const hostkit::InterfaceOrientation side = hostkit::Application::shared().statusBarOrientation();
  return side == hostkit::InterfaceOrientation::LandscapeLeft || side == hostkit::InterfaceOrientation::LandscapeRight;
}

}  // namespace

std::shared_ptr<hostkit::View> QLPickerSheet::loadView() {
  std::weak_ptr<ViewController> weak = weak_from_this();
  auto view = std::make_shared<SheetCover>([weak] {
    if (auto self = weak.lock()) static_cast<QLPickerSheet&>(*self).dismissAnimated(true);
  });
  setUp(*view);
  return view;
}

void QLPickerSheet::setUp(hostkit::View& view) {
  // With no key window a 320 by 480 frame is used. showInViewController fits the sheet to the
  // host's bounds before it is seen.
  const Rect screen = hostkit::Window::keyWindow() ? hostkit::Window::keyWindow()->bounds() : Rect{0, 0, 320, 480};
  view.setFrame(screen);
  view.setBackgroundColor(kCoverColor);
  // The height is chosen once, when the view loads, and layoutPanel reuses it. Less the 44 of the
  // toolbar, the wheel gets 216 in portrait and 162 in landscape.
  panelHeight_ = isLandscape() ? kLandscapePanelHeight : kPortraitPanelHeight;
  datePickerView = std::make_shared<hostkit::View>();
  datePickerView->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleTopMargin);
  view.addSubview(datePickerView);

  toolBarView = std::make_shared<hostkit::Toolbar>();
  toolBarView->setBarStyle(hostkit::BarStyle::Black);
  // The toolbar and the wheel are members of the sheet, so their closures hold it weakly. A strong
  // pointer would make the sheet keep itself alive.
  std::weak_ptr<ViewController> weak = weak_from_this();
  toolBarView->setItems({hostkit::BarButtonItem::flexibleSpace(),
                         hostkit::BarButtonItem::withTitle("完成", hostkit::BarButtonItem::Style::Bordered, [weak] {
                           if (auto self = weak.lock()) static_cast<QLPickerSheet&>(*self).save();
                         })});
  datePickerView->addSubview(toolBarView);

  datePicker = std::make_shared<hostkit::DatePicker>();
  datePicker->setMode(mode_);
  datePicker->setBackgroundColor({1, 1, 1, 1});
  datePicker->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  datePicker->addValueChangedAction([weak](hostkit::DatePicker&) {
    if (auto self = weak.lock()) static_cast<QLPickerSheet&>(*self).report(false);
  });
  datePickerView->addSubview(datePicker);
  layoutPanel(screen);
}

// The panel keeps to the bottom of the cover at the cover's width.
void QLPickerSheet::layoutPanel(const Rect& bounds) {
  // On a cover 480 high with a 260 panel, the panel starts at y 220. The toolbar fills its first
  // 44 points and the wheel the other 216.
  datePickerView->setFrame(Rect{0, bounds.height - panelHeight_, bounds.width, panelHeight_});
  toolBarView->setFrame(Rect{0, 0, bounds.width, kToolbarHeight});
  datePicker->setFrame(Rect{0, kToolbarHeight, bounds.width, panelHeight_ - kToolbarHeight});
}

void QLPickerSheet::showInViewController(hostkit::ViewController& host, bool animated,
                                                      std::function<void()> completion) {
  if (isBusy) return;
  isBusy = true;
  // Must come before layoutPanel, because loading the view creates the panel that layoutPanel
  // places.
  std::shared_ptr<hostkit::View> sheet = view();
  std::shared_ptr<hostkit::View> hostView = host.view();
  std::shared_ptr<QLPickerSheet> self =
      std::static_pointer_cast<QLPickerSheet>(shared_from_this());
  sheet->setFrame(hostView->bounds());
  layoutPanel(sheet->bounds());
  host.addChildViewController(self);
  hostView->addSubview(sheet);
  // Holds the sheet strongly until the slide ends. isBusy is cleared before the completion runs,
  // so the completion may itself dismiss the sheet.
  auto finish = [self, completion = std::move(completion)] {
    self->isBusy = false;
    if (completion) completion();
  };
  if (!animated) {
    finish();
    return;
  }
  const hostkit::Color color = sheet->backgroundColor();
  sheet->setBackgroundColor(kClear);
  const Rect shown = datePickerView->frame();
  Rect below = shown;
  // The slide starts one panel height lower: a panel at y 220 and 260 high starts at 480, just
  // under a cover of that height.
  below.y += shown.height;
  datePickerView->setFrame(below);
  hostkit::Animation::animate(
      kSlideDuration,
      [&] {
        datePickerView->setFrame(shown);
        sheet->setBackgroundColor(color);
      },
      finish);
}

void QLPickerSheet::dismissAnimated(bool animated) {
  if (isBusy) return;
  isBusy = true;
  // The host lets go of the sheet as it is removed.
  std::shared_ptr<QLPickerSheet> self =
      std::static_pointer_cast<QLPickerSheet>(shared_from_this());
  if (!animated) {
    removeSheet();
    isBusy = false;
    if (dismissBlock) dismissBlock();
    return;
  }
  std::shared_ptr<hostkit::View> sheet = view();
  const hostkit::Color color = sheet->backgroundColor();
  const Rect shown = datePickerView->frame();
  hostkit::Animation::animate(
      kSlideDuration,
      [&] {
        sheet->setBackgroundColor(kClear);
        Rect below = shown;
        below.y += shown.height;
        datePickerView->setFrame(below);
      },
      [self, shown, color] {
        // The frame and colour go back to their shown values because the next showInViewController
        // reads them as the end state of its slide. Left clear, the cover would fade in to
        // nothing.
        self->isBusy = false;
        self->datePickerView->setFrame(shown);
        self->view()->setBackgroundColor(color);
        self->removeSheet();
      });
  // The host hears of the close as the slide starts.
  if (dismissBlock) dismissBlock();
}

void QLPickerSheet::removeSheet() {
  view()->removeFromSuperview();
  removeFromParentViewController();
}

void QLPickerSheet::setLocalTime(std::optional<std::tm> local) {
  // Loads the view if needed, since datePicker does not exist before setUp.
  view();
  if (!local) {
    datePicker->setDate(hostkit::Clock::shared().wallTime(), false);
    return;
  }
  // A negative value makes mktime work out for itself whether daylight saving applies at that
  // time.
  local->tm_isdst = -1;
  datePicker->setDate(static_cast<double>(std::mktime(&*local)), false);
}

std::string QLPickerSheet::localText(const char* format) const {
  if (!datePicker) return "";
  // Rounds down before 1970 too: -0.5 becomes -1, where a bare cast would give 0.
  const std::time_t seconds = static_cast<std::time_t>(std::floor(datePicker->date()));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  // strftime returns 0 when the text and its end mark do not fit in 32 bytes, and the result is
  // then empty.
  return std::strftime(text, sizeof text, format, &local) ? text : "";
}

// The value is reported first, so the owner has it before dismissBlock runs.
void QLPickerSheet::save() {
  report(true);
  dismissAnimated(true);
}
