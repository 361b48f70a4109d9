/*
 * Maps each picker mode to its wheels and turns one wheel at a time. turned splits the date into
 * local calendar fields, changes one and lets mktime join them again; the widths come from the
 * same table, so a wheel index means the same in both.
 */
#include "hostkit/ui/alerts/DateWheels.h"

#include <algorithm>
#include <cmath>

namespace hostkit {
namespace datewheels {
namespace {

enum class Part { Days, Year, Month, DayOfMonth, Hour, Minute };

struct Wheel {
  Part part;
  double share;  // of the picker's width
};

std::vector<Wheel> wheelsOf(DatePickerMode mode) {
  switch (mode) {
    case DatePickerMode::Time: return {{Part::Hour, 0.5}, {Part::Minute, 0.5}};
    case DatePickerMode::Date: return {{Part::Year, 0.4}, {Part::Month, 0.3}, {Part::DayOfMonth, 0.3}};
    case DatePickerMode::DateAndTime: return {{Part::Days, 0.5}, {Part::Hour, 0.25}, {Part::Minute, 0.25}};
  }
  return {};
}

}  // namespace

std::vector<double> shares(DatePickerMode mode) {
  std::vector<double> widths;
  for (const Wheel& wheel : wheelsOf(mode)) widths.push_back(wheel.share);
  return widths;
}

// A C++ remainder keeps the sign, hence the added count: around(0, -1, 12) is (-1 + 12) % 12 = 11.
// count must be above zero.
int around(int value, int step, int count) { return ((value + step) % count + count) % count; }

int daysInMonth(const std::tm& date) {
  std::tm last = date;
  last.tm_mon += 1;
  last.tm_mday = 0;  // the day before the next month's first
  last.tm_isdst = -1;
  std::mktime(&last);
  return last.tm_mday;
}

double turned(double date, DatePickerMode mode, size_t wheel, int steps) {
  const std::vector<Wheel> wheels = wheelsOf(mode);
  if (wheel >= wheels.size()) return date;
  const Part part = wheels[wheel].part;
  // The fraction of a second is set aside, as mktime works in whole seconds, and added back at the
  // end.
  const double whole = std::floor(date);
  const std::time_t seconds = static_cast<std::time_t>(whole);
  std::tm local{};
  localtime_r(&seconds, &local);
  switch (part) {
    // May run past the month: 31 January plus one is day 32, which mktime makes 1 February.
    case Part::Days: local.tm_mday += steps; break;
    case Part::Year: local.tm_year += steps; break;
    case Part::Month: local.tm_mon = around(local.tm_mon, steps, 12); break;
    case Part::DayOfMonth: local.tm_mday = around(local.tm_mday - 1, steps, daysInMonth(local)) + 1; break;
    case Part::Hour: local.tm_hour = around(local.tm_hour, steps, 24); break;
    case Part::Minute: local.tm_min = around(local.tm_min, steps, 60); break;
  }
  if (part == Part::Year || part == Part::Month) {
    // 31 March turned to February stays in February, on its last day.
    std::tm month = local;
    month.tm_mday = 1;
    // A year turned from 29 February 2024 gives 28 February 2025; unclamped, mktime would make it
    // 1 March.
    local.tm_mday = std::min(local.tm_mday, daysInMonth(month));
  }
  // Lets mktime work out daylight saving for the new date; the old flag could shift the hour.
  local.tm_isdst = -1;
  return static_cast<double>(std::mktime(&local)) + (date - whole);
}

}  // namespace datewheels
}  // namespace hostkit
