// The form's date-and-time rows: the date and time sheets and the value
// they leave in the appeal.
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"

#include <type_traits>

#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLDatePickerViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLTimePickerViewController.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

// The room under a row is measured before the sheet exists, so these must equal the panel heights
// in QLPickerSheet. A smaller figure would leave the row partly covered.
constexpr double kPortraitSheet = 260;
constexpr double kLandscapeSheet = 206;

}  // namespace

// A tap made while a text row is being edited only ends the edit, and it takes another tap to open
// the sheet. `row` is set only when the result is true.
bool QLServiceFormViewController::prepareSheet(QLServiceDatetimeCell& cell, size_t& row) {
  if (currentResponder) {
    currentResponder->resignFirstResponder();
    return false;
  }
  hostkit::IndexPath path;
  if (!formTable->indexPathForCell(cell, path)) return false;
  row = path.row;
  // In a view 480 high, a cell ending at 300 has 480 - 300 - 260 = -80 points of room in portrait,
  // so the table moves up by 80.
  const double room = roomBelow(cell, isLandspace() ? kLandscapeSheet : kPortraitSheet);
  if (room < 0) shiftTable(room);
  return true;
}

std::optional<std::string> QLServiceFormViewController::storedDatetime(size_t row, const std::string& key) {
  return QLUtility::safeString(QLUtility::safeObject(recordAt(row), "inputInfo").value_or(QLDict::object()), key);
}

QLServiceDatetimeCell* QLServiceFormViewController::datetimeCell(size_t row) const {
  return dynamic_cast<QLServiceDatetimeCell*>(formTable->cellForRow(hostkit::IndexPath{0, row}));
}

// Unlike storedDatetime, this may change the record: an "inputInfo" that is not an object is
// replaced by an empty one, so that a part can be written through the returned reference.
QLDict& QLServiceFormViewController::datetimeInfo(size_t row) {
  QLDict& record = recordAt(row);
  if (!record["inputInfo"].is_object()) record["inputInfo"] = QLDict::object();
  return record["inputInfo"];
}

// Reads both parts back from the record, so the caller must write the new part first. A time of
// "09:30" picked alone stays in the record and leaves the appeal unchanged; picking a date
// afterwards stores that date followed by " 09:30".
void QLServiceFormViewController::storeDatetime(size_t row, bool dateChosen) {
  const std::optional<std::string> date = storedDatetime(row, "date");
  const std::optional<std::string> time = storedDatetime(row, "time");
  const std::string name = QLUtility::safeString(recordAt(row), "name").value_or("");
  // A date stands alone at midnight; a time waits for its date.
  if (dateChosen && date) inputInfo[name] = *date + " " + time.value_or("00:00");
  if (!dateChosen && date && time) inputInfo[name] = *date + " " + *time;
}

template <class Sheet>
void QLServiceFormViewController::showSheet(const std::shared_ptr<Sheet>& sheet, size_t row, const char* key) {
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  sheet->dismissBlock = [weak] {
    if (auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock())) self->shiftTable(0);
  };
  std::weak_ptr<Sheet> shown = sheet;
  const std::string part = key;
  // The wheel gets the stored part once the slide has ended. By then the form or the sheet may be
  // gone or the fields changed, hence the checks before the row is used.
  sheet->showInViewController(*this, true, [weak, shown, row, part] {
    auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock());
    auto picker = shown.lock();
    if (!self || !picker || row >= self->formFields.size()) return;
    const std::optional<std::string> preset = self->storedDatetime(row, part);
    // Chosen at compile time, because a plain if would need every sheet type to have both setTime
    // and setDate.
    if constexpr (std::is_same_v<Sheet, QLTimePickerViewController>) {
      picker->setTime(preset);
    } else {
      picker->setDate(preset);
    }
  });
}

void QLServiceFormViewController::selectTime(QLServiceDatetimeCell& cell) {
  size_t row = 0;
  if (!prepareSheet(cell, row)) return;
  timePickerViewController = std::make_shared<QLTimePickerViewController>();
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  timePickerViewController->timePickerBlock = [weak, row](QLTimePickerViewController& sheet, hostkit::DatePicker&) {
    auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock());
    if (!self || row >= self->formFields.size()) return;
    const std::string time = sheet.timeString();
    // The part is saved in the record, then joined into the appeal, then shown. The cell is looked
    // up again by row because the table may have given the tapped cell to another row.
    self->datetimeInfo(row)["time"] = time;
    self->storeDatetime(row, false);
    if (auto* shown = self->datetimeCell(row)) shown->updateTime(time);
  };
  showSheet(timePickerViewController, row, "time");
}

void QLServiceFormViewController::selectDate(QLServiceDatetimeCell& cell) {
  size_t row = 0;
  if (!prepareSheet(cell, row)) return;
  datePickerViewController = std::make_shared<QLDatePickerViewController>();
  // Each turn of the wheel stores the date, so closing the sheet by its cover keeps the date last
  // turned to.
  datePickerViewController->changeValueImmediate = true;
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  datePickerViewController->datePickerBlock = [weak, row](QLDatePickerViewController& sheet, hostkit::DatePicker&) {
    auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock());
    if (!self || row >= self->formFields.size()) return;
    const std::string date = sheet.dateString();
    self->datetimeInfo(row)["date"] = date;
    self->storeDatetime(row, true);
    if (auto* shown = self->datetimeCell(row)) shown->updateDate(date);
  };
  showSheet(datePickerViewController, row, "date");
}
