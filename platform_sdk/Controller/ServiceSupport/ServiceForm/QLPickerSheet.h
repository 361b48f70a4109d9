#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLPICKERSHEET_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLPICKERSHEET_H

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/views/Toolbar.h"
#include "hostkit/ui/views/ViewController.h"

// A bottom sheet around a date wheel: a dimmed cover over the host screen
// and a panel with a "完成" toolbar and the wheel. The host shows it over its
// own view; a tap on the cover or "完成" closes it. The time and date sheets
// differ only in the wheel's mode, its text and when they report. Main
// thread only.
class QLPickerSheet : public hostkit::ViewController {
 public:
  using DismissBlock = std::function<void()>;
  static constexpr double kSlideDuration = 0.3;
  static constexpr double kPortraitPanelHeight = 260;
  static constexpr double kLandscapePanelHeight = 206;
  static constexpr double kToolbarHeight = 44;

  // Ignored while a slide runs (the completion then never runs).
  void showInViewController(hostkit::ViewController& host, bool animated, std::function<void()> completion = {});
  void dismissAnimated(bool animated);

  std::shared_ptr<hostkit::DatePicker> datePicker;
  std::shared_ptr<hostkit::View> datePickerView;
  std::shared_ptr<hostkit::Toolbar> toolBarView;
  bool isBusy = false;
  DismissBlock dismissBlock;

 protected:
  explicit QLPickerSheet(hostkit::DatePickerMode mode) : mode_(mode) {}
  std::shared_ptr<hostkit::View> loadView() override;
  // The wheel was turned (`done` false) or "完成" pressed (`done` true).
  virtual void report(bool done) = 0;
  // Sets the wheel, without animation, to the local time; nothing sets the
  // current date and time.
  void setLocalTime(std::optional<std::tm> local);
  // The wheel's value in local time in a strftime format.
  std::string localText(const char* format) const;

 private:
  void setUp(hostkit::View& view);
  void layoutPanel(const hostkit::Rect& bounds);
  void save();
  void removeSheet();

  hostkit::DatePickerMode mode_;
  double panelHeight_ = kPortraitPanelHeight;
};

#endif
