#ifndef HOSTKIT_UI_ALERTS_DATEWHEELS_H
#define HOSTKIT_UI_ALERTS_DATEWHEELS_H

#include <ctime>
#include <vector>

#include "hostkit/ui/alerts/Pickers.h"

namespace hostkit {

// The wheels of a date picker, left to right, as it draws them and as a
// person turns them: the days (or the year, month and day), the hours and
// the minutes of the mode.
namespace datewheels {

// The share of the picker's width each wheel takes.
std::vector<double> shares(DatePickerMode mode);
// Steps through 0..count-1 and around again.
int around(int value, int step, int count);
int daysInMonth(const std::tm& date);
// The date with one wheel turned by `steps` rows: a month or an hour wheel
// goes around without moving the wheels beside it, as the day wheel of the
// date mode (whose day is then kept within the month); the days of the
// date-and-time mode are whole days.
double turned(double date, DatePickerMode mode, size_t wheel, int steps);

}  // namespace datewheels
}  // namespace hostkit

#endif
