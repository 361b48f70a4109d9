#include "hostkit/ui/alerts/Pickers.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Wheel.h"

namespace hostkit {
namespace {

using Wheel = std::function<std::optional<std::string>(int step)>;

std::string number(int value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Steps a wheel through 0..count-1 and around again.
int around(int value, int step, int count) { return ((value + step) % count + count) % count; }

int daysInMonth(const std::tm& date) {
  std::tm last = date;
  last.tm_mon += 1;
  last.tm_mday = 0;  // the day before the next month's first
  last.tm_isdst = -1;
  std::mktime(&last);
  return last.tm_mday;
}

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
  const std::time_t seconds = static_cast<std::time_t>(std::floor(date()));
  std::tm local{};
  localtime_r(&seconds, &local);

  const Wheel hours = [local](int step) { return number(around(local.tm_hour, step, 24), "%02d"); };
  const Wheel minutes = [local](int step) { return number(around(local.tm_min, step, 60), "%02d"); };
  std::vector<std::pair<double, Wheel>> wheels;  // share of the width, wheel
  switch (mode()) {
    case DatePickerMode::Time: wheels = {{0.5, hours}, {0.5, minutes}}; break;
    case DatePickerMode::Date: {
      const int days = daysInMonth(local);
      wheels = {{0.4, [local](int step) { return number(local.tm_year + 1900 + step, "%d"); }},
                {0.3, [local](int step) { return number(around(local.tm_mon, step, 12) + 1, "%02d"); }},
                {0.3, [local, days](int step) { return number(around(local.tm_mday - 1, step, days) + 1, "%02d"); }}};
      break;
    }
    case DatePickerMode::DateAndTime:
      wheels = {{0.5, [local](int step) { return dayText(local, step); }}, {0.25, hours}, {0.25, minutes}};
      break;
  }
  const Rect box{0, 0, frame().width, frame().height};
  double x = 0;
  for (const auto& [share, titleAt] : wheels) {
    wheel::drawColumn(canvas, Rect{x, 0, box.width * share, box.height}, titleAt);
    x += box.width * share;
  }
  wheel::drawSelectionRules(canvas, box);
}

}  // namespace hostkit
