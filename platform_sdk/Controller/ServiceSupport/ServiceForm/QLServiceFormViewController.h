#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLSERVICEFORMVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLSERVICEFORMVIEWCONTROLLER_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/foundation/Observable.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/containers/Popover.h"
#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/input/Keyboard.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Model/DropdownSelector/QLDropdownSelector.h"
#include "platform_sdk/Utils/QLJson.h"
#include "platform_sdk/View/UITableViewCell/QLServiceFormCells.h"

class QLDatePickerViewController;
class QLTimePickerViewController;

// A customer-service appeal form built from the server's form description:
// text rows, a chain of dropdown rows over the option tree, an image
// attachment uploaded as soon as it is chosen, and date-and-time rows. "提交"
// sends the appeal; an accepted one opens the submitted screen.
//
// Field record: "name" (key in the appeal), "label", "type" ("dropdown",
// "file", "datetime", else text), "required" (shows the sign, never blocks),
// "data_source" (opens the dropdown chain), "sub" (the chain's next field),
// "inputInfo" (display state kept in the record: an upload's file name, or
// {"date", "time"}). Option record: "name" and the next level's "subs".
//
// The opener sets formFields, gameServers, topTitle, backTitle and formType
// before pushing it. Main thread only.
class QLServiceFormViewController : public QLBaseViewController, public hostkit::TableDataSource {
 public:
  static constexpr int kAttachmentSheetTag = 4543;
  static constexpr double kShiftDuration = 0.3;
  static constexpr double kUploadSide = 350;

  // The title of a form id, or nothing for an unknown id.
  static std::optional<std::string> titleForFormType(const std::string& formType);
  // The dropdown chain of the fields, level 0 first, with the captions of
  // the chain's fields; a "sub" leading back into the chain ends it.
  static std::vector<std::string> dropdownChain(const QLDict& formFields, QLDict& captions);

  ~QLServiceFormViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  double heightForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;

  void clickSubmit();
  void setDropdownInfo();
  void selectDate(QLServiceDatetimeCell& cell);
  void selectTime(QLServiceDatetimeCell& cell);
  void keyboardShow(const hostkit::KeyboardNotification& notification);
  void keyboardHide(const hostkit::KeyboardNotification& notification);
  void actionSheetClickedButtonAtIndex(hostkit::AlertView& sheet, int buttonIndex);
  void showModalImagePicker(hostkit::ImagePickerSource source);
  void endUploadFile(QLHttpRequest& request);
  void endCreateAppeal(QLHttpRequest& request);

  // Set by the opener.
  std::optional<std::string> topTitle;
  QLDict formFields = QLDict::array();
  QLDict gameServers = QLDict::array();
  std::string formType;

  std::shared_ptr<hostkit::TableView> formTable;
  QLDict inputInfo = QLDict::object();
  std::map<size_t, double> cellHeightInfo;
  std::vector<std::string> dropdownInfoArray;
  QLDict dropdownFileds = QLDict::object();
  std::optional<QLDict> selectedGameInfo;
  std::shared_ptr<QLDropdownSelector> dropdownSelector;
  hostkit::View* currentResponder = nullptr;
  hostkit::Observable<bool> isEditing{false};
  bool isBusy = false;
  double keyboardHeight = 0;
  double transformHeight = 0;
  std::optional<hostkit::IndexPath> uploadCellIndexPath;
  std::unique_ptr<hostkit::PopoverController> popController;
  std::shared_ptr<QLDatePickerViewController> datePickerViewController;
  std::shared_ptr<QLTimePickerViewController> timePickerViewController;

 private:
  void textRowEditing(QLServiceFormCell& cell, size_t row, bool began);
  void showDropdown(size_t row);
  void chooseOption(const std::string& name, const QLDict& option);
  void startImageChoice(size_t row);
  void didPickImage(hostkit::ImagePickerController& picker, const hostkit::PickedImage& picked);
  void closePicker(hostkit::ImagePickerController& picker);
  // Moves the table by the shift, at once while another shift runs.
  void shiftTable(double shift);
  // Room under a cell for a picker sheet; negative when it would be covered.
  double roomBelow(const hostkit::View& cell, double sheetHeight);
  QLDict& recordAt(size_t row);
  // Opening a date or time sheet: false when it only ends an edit.
  bool prepareSheet(QLServiceDatetimeCell& cell, size_t& row);
  // The row's record "inputInfo" as {"date", "time"}, made when missing.
  QLDict& datetimeInfo(size_t row);
  std::optional<std::string> storedDatetime(size_t row, const std::string& key);
  QLServiceDatetimeCell* datetimeCell(size_t row) const;
  // The row's value once its chosen parts make one.
  void storeDatetime(size_t row, bool dateChosen);
  // Shows a date or time sheet preset with the row's stored part; its close
  // moves the table back.
  template <class Sheet>
  void showSheet(const std::shared_ptr<Sheet>& sheet, size_t row, const char* key);
  double cellBottomInView(const hostkit::View& cell);

  int keyboardObserver_ = 0;
  std::shared_ptr<hostkit::ActionSheet> attachmentSheet_;
};

#endif
