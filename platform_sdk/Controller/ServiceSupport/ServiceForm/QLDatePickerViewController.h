#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLDATEPICKERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLDATEPICKERVIEWCONTROLLER_H

#include <functional>
#include <optional>
#include <string>

#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLPickerSheet.h"

// The bottom sheet for a calendar date. "完成" reports the date; turns of
// the wheel report it only with `changeValueImmediate` on.
class QLDatePickerViewController : public QLPickerSheet {
 public:
  using DatePickerBlock = std::function<void(QLDatePickerViewController& sheet, hostkit::DatePicker& picker)>;

  QLDatePickerViewController() : QLPickerSheet(hostkit::DatePickerMode::Date) {}
  // "yyyy-MM-dd" at local midnight; anything else (or nothing) sets the
  // current date and time.
  void setDate(const std::optional<std::string>& text);
  std::string dateString() const { return localText("%Y-%m-%d"); }

  DatePickerBlock datePickerBlock;
  bool changeValueImmediate = false;

 protected:
  void report(bool done) override;
};

#endif
