#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLTIMEPICKERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLTIMEPICKERVIEWCONTROLLER_H

#include <functional>
#include <optional>
#include <string>

#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLPickerSheet.h"

// The bottom sheet for a time of day; every turn of the wheel and "完成"
// report the time.
class QLTimePickerViewController : public QLPickerSheet {
 public:
  using TimePickerBlock = std::function<void(QLTimePickerViewController& sheet, hostkit::DatePicker& picker)>;

  QLTimePickerViewController() : QLPickerSheet(hostkit::DatePickerMode::Time) {}
  // "HH:mm"; anything else (or nothing) sets the current date and time.
  void setTime(const std::optional<std::string>& text);
  std::string timeString() const { return localText("%H:%M"); }

  TimePickerBlock timePickerBlock;

 protected:
  void report(bool done) override;
};

#endif
