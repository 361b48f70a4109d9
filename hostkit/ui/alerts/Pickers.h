#ifndef HOSTKIT_UI_PICKERS_H
#define HOSTKIT_UI_PICKERS_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/containers/Scrollable.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

// A spinning wheel of one component. Its rows come from the data source;
// a person turning it (a drag on it: a row for each row's height moved; the
// mouse wheel over it: a row a notch) selects a row and tells the delegate,
// while a row set in code tells nobody. Main thread only.
class PickerView : public View, public Scrollable {
 public:
  struct DataSource {
    std::function<long()> numberOfRows;
    std::function<std::string(long row)> titleForRow;
  };
  using DidSelectRow = std::function<void(PickerView& picker, long row)>;

  using View::View;
  std::string className() const override { return "PickerView"; }
  // The selected row's title ("" with no rows).
  std::string displayedText() const override;

  void setDataSource(DataSource source);
  void setDidSelectRow(DidSelectRow delegate) { didSelect_ = std::move(delegate); }
  bool showsSelectionIndicator() const { return indicator_; }
  void setShowsSelectionIndicator(bool shows);

  // Asks the data source again; the selection stays within the new rows.
  void reloadAllComponents();
  long numberOfRows() const { return static_cast<long>(titles_.size()); }
  std::string titleForRow(long row) const;
  // -1 while there are no rows.
  long selectedRow() const { return titles_.empty() ? -1 : selected_; }
  // Rows outside the wheel are brought to its nearest end.
  void selectRow(long row, bool animated);

  // Test driver: a person turns the wheel to the row (brought within the
  // wheel); false when the wheel has no rows.
  bool turnToRow(long row);
  void drawContent(Canvas& canvas) const override;

  bool canScrollContent() const override { return numberOfRows() > 1; }
  void scrollContentBy(double dx, double dy) override;
  void scrollNotchesAt(const Point& at, int dx, int dy) override;

 private:
  // A person turns the wheel by rows, down it positive; it stops at its ends.
  void turnBy(int rows);

  DataSource source_;
  DidSelectRow didSelect_;
  std::vector<std::string> titles_;
  long selected_ = 0;
  bool indicator_ = false;
  double unturned_ = 0;  // points moved towards the next row
};

enum class DatePickerMode { Time, Date, DateAndTime };

// A date or time wheel. Dates are seconds since 1970 on the wall clock,
// shown in local time. A value set in code stays as given; a person's turn
// (a drag on one of its wheels: a row for each row's height moved; the mouse
// wheel over one: a row a notch) stays within the earliest and latest dates
// and tells the value-changed actions. Main thread only.
class DatePicker : public View, public Scrollable {
 public:
  using ValueChanged = std::function<void(DatePicker& picker)>;

  // Starts at the clock's current wall time.
  explicit DatePicker(const Rect& frame = {});
  std::string className() const override { return "DatePicker"; }
  // The value as the wheels show it: "HH:mm", "yyyy-MM-dd" or both.
  std::string displayedText() const override;

  DatePickerMode mode() const { return mode_; }
  void setMode(DatePickerMode mode);
  double date() const { return date_; }
  void setDate(double date, bool animated);
  const std::optional<double>& minimumDate() const { return minimum_; }
  void setMinimumDate(std::optional<double> date) { minimum_ = date; }
  const std::optional<double>& maximumDate() const { return maximum_; }
  void setMaximumDate(std::optional<double> date) { maximum_ = date; }
  void addValueChangedAction(ValueChanged action) { actions_.push_back(std::move(action)); }

  // Test driver: a person turns the wheels to the date; what is shown is
  // then within the limits.
  void turnTo(double date);
  void drawContent(Canvas& canvas) const override;

  bool canScrollContent() const override { return true; }
  // Turns the first wheel; scrollContentAt turns the one under the point.
  void scrollContentBy(double dx, double dy) override { scrollContentAt(Point{0, 0}, dx, dy); }
  void scrollContentAt(const Point& at, double dx, double dy) override;
  void scrollNotchesAt(const Point& at, int dx, int dy) override;

 private:
  // The wheel across the picker at x, its own points.
  size_t wheelAt(double x) const;

  DatePickerMode mode_ = DatePickerMode::DateAndTime;
  double date_ = 0;
  std::optional<double> minimum_;
  std::optional<double> maximum_;
  std::vector<ValueChanged> actions_;
  size_t turning_ = 0;   // the wheel a person turns
  double unturned_ = 0;  // points moved towards its next row
};

}  // namespace hostkit

#endif
