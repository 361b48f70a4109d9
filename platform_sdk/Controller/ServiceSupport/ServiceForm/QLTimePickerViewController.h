#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLTIMEPICKERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLTIMEPICKERVIEWCONTROLLER_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/Pickers.h"
#include "hostkit/ui/Toolbar.h"
#include "hostkit/ui/ViewController.h"

// A bottom sheet for a time of day: a dimmed cover over the host screen and
// a panel with a "完成" toolbar and a time wheel. The host shows it over its
// own view; a tap on the cover or "完成" closes it. Main thread only.
class QLTimePickerViewController : public hostkit::ViewController {
 public:
  using TimePickerBlock = std::function<void(QLTimePickerViewController& sheet, hostkit::DatePicker& picker)>;
  using DismissBlock = std::function<void()>;
  static constexpr double kSlideDuration = 0.3;
  static constexpr double kPortraitPanelHeight = 260;
  static constexpr double kLandscapePanelHeight = 206;
  static constexpr double kToolbarHeight = 44;

  // Ignored while a slide runs (the completion then never runs).
  void showInViewController(hostkit::ViewController& host, bool animated, std::function<void()> completion = {});
  void dismissAnimated(bool animated);
  // "HH:mm"; anything else (or nothing) sets the current date and time.
  void setTime(const std::optional<std::string>& text);
  std::string timeString() const;

  std::shared_ptr<hostkit::DatePicker> datePicker;
  std::shared_ptr<hostkit::View> datePickerView;
  std::shared_ptr<hostkit::Toolbar> toolBarView;
  bool isBusy = false;
  TimePickerBlock timePickerBlock;
  DismissBlock dismissBlock;

 protected:
  std::shared_ptr<hostkit::View> loadView() override;

 private:
  void setUp(hostkit::View& view);
  void layoutPanel(const hostkit::Rect& bounds);
  void datePickerValueChange();
  void save();
  void removeSheet();

  double panelHeight_ = kPortraitPanelHeight;
};

#endif
