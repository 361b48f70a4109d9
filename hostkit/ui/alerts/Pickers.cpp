/*
 * Turns drags and mouse wheel notches into whole rows on spinning wheels, one wheel of titles and
 * one set of wheels for a date. Drag points gather in an unturned remainder until they make a row,
 * while notches count as rows directly. Both paths end in a single turning method, which limits
 * the value, stores it, asks for a redraw and then calls the listeners. The plain setters stop at
 * the redraw.
 */
#include "hostkit/ui/alerts/Pickers.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "hostkit/app/Clock.h"
#include "hostkit/ui/alerts/DateWheels.h"
#include "hostkit/ui/drawing/Wheel.h"

namespace hostkit {
namespace {

// The whole rows in the points moved so far, down the wheel positive; what
// is left of a row waits for the next move.
int rowsMoved(double& unturned, double dy) {
  unturned += dy;
  // The cast rounds towards zero, so the remainder keeps its sign: two moves of 0.6 row give no
  // row, then one with 0.2 left over.
  const int rows = static_cast<int>(unturned / wheel::kRowHeight);
  unturned -= rows * wheel::kRowHeight;
  return rows;
}

}  // namespace

std::string PickerView::displayedText() const { return titles_.empty() ? "" : titles_[selected_]; }

void PickerView::setDataSource(DataSource source) {
  source_ = std::move(source);
  reloadAllComponents();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
  indicator_ = shows;
  setNeedsDisplay();
}

void PickerView::reloadAllComponents() {
  titles_.clear();
  const long rows = source_.numberOfRows ? std::max(0L, source_.numberOfRows()) : 0;
  for (long row = 0; row < rows; ++row) titles_.push_back(source_.titleForRow ? source_.titleForRow(row) : "");
  // With no rows the upper bound is still 0, which keeps the clamp valid; row 7 becomes 4 when
  // only five rows remain.
  selected_ = std::clamp(selected_, 0L, std::max(0L, rows - 1));
  setNeedsDisplay();
}

std::string PickerView::titleForRow(long row) const {
  return row >= 0 && row < numberOfRows() ? titles_[static_cast<size_t>(row)] : "";
}

void PickerView::selectRow(long row, bool) {
  if (titles_.empty()) return;
  selected_ = std::clamp(row, 0L, numberOfRows() - 1);
  setNeedsDisplay();
}

bool PickerView::turnToRow(long row) {
  if (titles_.empty()) return false;
  selectRow(row, true);
  // Called after the selection is stored, so the delegate already sees the new row.
  if (didSelect_) didSelect_(*this, selected_);
  return true;
}

void PickerView::scrollContentBy(double, double dy) { turnBy(rowsMoved(unturned_, dy)); }

void PickerView::scrollNotchesAt(const Point&, int, int dy) { turnBy(dy); }

void PickerView::turnBy(int rows) {
  if (rows == 0 || titles_.empty()) return;
  const long row = std::clamp(selected_ + rows, 0L, numberOfRows() - 1);
  if (row == selected_) {
    // Dropping the remainder lets a drag back count from zero; the delegate hears nothing, as no
    // row changed.
    unturned_ = 0;  // at an end the wheel stops
    return;
  }
  turnToRow(row);
}

DatePicker::DatePicker(const Rect& frame) : View(frame), date_(Clock::shared().wallTime()) {}

std::string DatePicker::displayedText() const {
  // Rounded down, so half a second before 1970 is second -1, not 0.
  const std::time_t seconds = static_cast<std::time_t>(std::floor(date_));
  std::tm local{};
  localtime_r(&seconds, &local);
  const char* format = mode_ == DatePickerMode::Time   ? "%H:%M"
                       : mode_ == DatePickerMode::Date ? "%Y-%m-%d"
                                                       : "%Y-%m-%d %H:%M";
  char text[32];
  return std::strftime(text, sizeof text, format, &local) ? text : "";
}

void DatePicker::setMode(DatePickerMode mode) {
  mode_ = mode;
  setNeedsDisplay();
}

void DatePicker::setDate(double date, bool) {
  date_ = date;
  setNeedsDisplay();
}

size_t DatePicker::wheelAt(double x) const {
  const std::vector<double> shares = datewheels::shares(mode_);
  size_t wheel = 0;
  // Stops at the last wheel, which takes any x beyond the shares. With width 300 and shares 0.5,
  // 0.25, 0.25, x = 200 passes 150, falls short of 225 and gives wheel 1.
  for (double right = 0; wheel + 1 < shares.size(); ++wheel) {
    right += frame().width * shares[wheel];
    if (x < right) break;
  }
  return wheel;
}

void DatePicker::scrollContentAt(const Point& at, double, double dy) {
  const size_t wheel = wheelAt(at.x);
  // Points gathered on one wheel must not help to turn another.
  if (wheel != turning_) unturned_ = 0;
  turning_ = wheel;
  const int rows = rowsMoved(unturned_, dy);
  if (rows != 0) turnTo(datewheels::turned(date_, mode_, wheel, rows));
}

void DatePicker::scrollNotchesAt(const Point& at, int, int dy) {
  if (dy != 0) turnTo(datewheels::turned(date_, mode_, wheelAt(at.x), dy));
}

void DatePicker::turnTo(double date) {
  if (minimum_) date = std::max(date, *minimum_);
  // Applied last, so the maximum wins if the limits cross.
  if (maximum_) date = std::min(date, *maximum_);
  date_ = date;
  setNeedsDisplay();
  // An action may add actions: call the ones there were.
  const std::vector<ValueChanged> actions = actions_;
  for (const ValueChanged& action : actions) action(*this);
}

}  // namespace hostkit
