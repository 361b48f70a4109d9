/*
 * Draws a date picker as columns of text side by side. The date is broken into local calendar
 * fields, the mode picks a function for each column that turns a step from the middle row into
 * that row's text, and the columns are drawn in their shares of the width. The selection rules go
 * on last, across all columns.
 */
#include "hostkit/ui/alerts/Pickers.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/alerts/DateWheels.h"
#include "hostkit/ui/drawing/Wheel.h"

namespace hostkit {
namespace {

using Wheel = std::function<std::optional<std::string>(int step)>;

std::string number(int value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The date comes by value, so each row changes a copy: mktime carries 31 January plus 1 into 1
// February, and a tm_isdst of -1 makes it work out summer time for the new day.
std::string dayText(std::tm date, int step) {
  date.tm_mday += step;
  date.tm_isdst = -1;
  std::mktime(&date);
  char text[16];
  return std::strftime(text, sizeof text, "%Y-%m-%d", &date) ? text : "";
}

}  // namespace

// One wheel per part of the value the mode shows, each with that part in
// the middle row.
void DatePicker::drawContent(Canvas& canvas) const {
  // Rounding down keeps times before the epoch in their own second: -0.5 becomes -1, where a plain
  // cast would give 0.
  const std::time_t seconds = static_cast<std::time_t>(std::floor(date()));
  std::tm local{};
  localtime_r(&seconds, &local);

  using datewheels::around;
  const Wheel hours = [local](int step) { return number(around(local.tm_hour, step, 24), "%02d"); };
  const Wheel minutes = [local](int step) { return number(around(local.tm_min, step, 60), "%02d"); };
  std::vector<Wheel> wheels;
  switch (mode()) {
    case DatePickerMode::Time: wheels = {hours, minutes}; break;
    case DatePickerMode::Date: {
      // tm_mon counts from zero but tm_mday from one, so the day loses one before around and both
      // gain one for display.
      const int days = datewheels::daysInMonth(local);
      wheels = {[local](int step) { return number(local.tm_year + 1900 + step, "%d"); },
                [local](int step) { return number(around(local.tm_mon, step, 12) + 1, "%02d"); },
                [local, days](int step) { return number(around(local.tm_mday - 1, step, days) + 1, "%02d"); }};
      break;
    }
    case DatePickerMode::DateAndTime:
      wheels = {[local](int step) { return dayText(local, step); }, hours, minutes};
      break;
  }
  const std::vector<double> shares = datewheels::shares(mode());
  const Rect box{0, 0, frame().width, frame().height};
  double x = 0;
  for (size_t i = 0; i < wheels.size() && i < shares.size(); ++i) {
    wheel::drawColumn(canvas, Rect{x, 0, box.width * shares[i], box.height}, wheels[i]);
    x += box.width * shares[i];
  }
  wheel::drawSelectionRules(canvas, box);
}

}  // namespace hostkit
