/*
 * Shows an appeal form whose rows come from formFields, where the "type" of a record chooses the
 * kind of cell, and gathers the answers in inputInfo under the field names. viewWillAppear works
 * out the chain of dependent dropdowns once and reloads the table, so formFields must be set
 * before the form first appears. Taps on a row then lead to the keyboard, the dropdown, the
 * picture choice or a date or time sheet. A row that would be covered is kept in sight by moving
 * the table with a transform, with isBusy, currentResponder and keyboardHeight shared among those
 * steps.
 */
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"

#include <algorithm>

#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Utils/QLBoolText.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

using hostkit::IndexPath;
using hostkit::Rect;

// The height of date-and-time rows, and of text rows that have not been edited yet.
constexpr double kRowHeight = 44;
constexpr double kHeaderHeight = 74;

std::string text(const QLDict& record, const std::string& key) {
  return QLUtility::safeString(record, key).value_or("");
}

bool isRequired(const QLDict& record) { return boolValueOfText(text(record, "required")); }

// The transform moves the table without touching its frame or scroll offset, so a shift of 0 puts
// it back exactly.
void animateShift(hostkit::View& table, double shift, std::function<void()> done) {
  hostkit::Animation::animate(
      QLServiceFormViewController::kShiftDuration,
      [&table, shift] { table.setTransform(hostkit::Transform::translation(0, shift)); }, std::move(done));
}

}  // namespace

// The type is matched as text. One that is not in the table, such as "6", gives nullopt and leaves
// the choice of title to the caller.
std::optional<std::string> QLServiceFormViewController::titleForFormType(const std::string& formType) {
  static const std::map<std::string, std::string> kTitles{
      {"1", "找回账号"}, {"2", "修改手机"}, {"3", "修改邮箱"}, {"4", "非常用设备"},   {"5", "充值未到账"},
      {"8", "活动异常"}, {"9", "数据异常"}, {"10", "意见反馈"}, {"12", "卡机运行登录"}};
  auto found = kTitles.find(formType);
  if (found == kTitles.end()) return std::nullopt;
  return found->second;
}

// Starts at the first record with a "data_source" and follows the "sub" names. If "game" names
// "area" and "area" names "server", the chain is game, area, server. showDropdown and chooseOption
// rely on this order from parent to child. `captions` is emptied even when no chain is found.
std::vector<std::string> QLServiceFormViewController::dropdownChain(const QLDict& formFields, QLDict& captions) {
  std::vector<std::string> chain;
  captions = QLDict::object();
  if (!formFields.is_array()) return chain;
  // The pointer leads into formFields itself, which the walk does not change. With two records of
  // the same name the first one wins.
  auto fieldNamed = [&formFields](const std::string& name) -> const QLDict* {
    for (const auto& record : formFields)
      if (QLUtility::safeString(record, "name") == name) return &record;
    return nullptr;
  };
  const QLDict* field = nullptr;
  for (const auto& record : formFields) {
    if (record.is_object() && record.contains("data_source")) {
      field = &record;
      break;
    }
  }
  if (!field) return chain;
  chain.push_back(text(*field, "name"));
  // Each field names the next level; one naming a field already in the chain
  // would send the walk round for ever, so the chain ends before it.
  while (field) {
    // Refers to an element of `chain`, so it must not be used after the push_back below, which may
    // move the elements.
    const std::string& name = chain.back();
    if (auto label = QLUtility::safeString(*field, "label")) captions[name] = *label;
    const std::optional<std::string> sub = QLUtility::safeString(*field, "sub");
    if (!sub || std::find(chain.begin(), chain.end(), *sub) != chain.end()) break;
    // A name that no record carries still joins the chain. The field is then null, so the walk
    // ends there and that level gets no caption.
    chain.push_back(*sub);
    field = fieldNamed(*sub);
  }
  return chain;
}

QLServiceFormViewController::~QLServiceFormViewController() {
  // Covers a form destroyed without viewWillDisappear having run. An id of 0 means that nothing is
  // registered.
  if (keyboardObserver_) hostkit::Keyboard::shared().removeObserver(keyboardObserver_);
}

void QLServiceFormViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setLeftButtonWithTitle("返回", [this] { clickBack(); });
  // This title stands only until viewWillAppear, which replaces it when topTitle is set.
  topBarView->setTitleWithString("找回账号");
  topBarView->setRightButtonWithTitle("提交", [this] { clickSubmit(); });

  formTable = std::make_shared<hostkit::TableView>(topBarView->bounds());
  formTable->setDataSource(std::static_pointer_cast<QLServiceFormViewController>(shared_from_this()));
  formTable->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  formTable->setBackgroundColor(ql::rgb(247, 247, 247));
  formTable->setShowsSeparators(false);
  const double width = topBarView->bounds().width;
  // The table fills topBarView from its top edge, so the header holds the first row 74 points
  // down. Its last point is the white line.
  auto header = std::make_shared<hostkit::View>(Rect{0, 0, width, kHeaderHeight});
  auto line = std::make_shared<QLOnePointLine>(Rect{0, kHeaderHeight - 1, width, 1});
  line->setLineColor({1, 1, 1, 1});
  header->addSubview(line);
  formTable->setTableHeaderView(header);
  topBarView->addSubview(formTable);
  // The table covers the whole view, so it goes behind the bar's title and buttons, which would
  // otherwise be hidden.
  topBarView->sendSubviewToBack(formTable.get());
  cellHeightInfo.clear();
  // Made an object at once so that rows can be stored by name. Anything put in inputInfo before
  // the view loads is lost here.
  inputInfo = QLDict::object();
}

void QLServiceFormViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  if (topTitle) topBarView->setTitleWithString(*topTitle);
  setDropdownInfo();
  formTable->reloadData();
  // The form can appear again while still registered, and a second observer would handle each
  // keyboard change twice.
  if (keyboardObserver_) return;
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  keyboardObserver_ = hostkit::Keyboard::shared().addObserver([weak](const hostkit::KeyboardNotification& note) {
    auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock());
    if (!self) return;
    if (note.event == hostkit::KeyboardEvent::WillShow) self->keyboardShow(note);
    if (note.event == hostkit::KeyboardEvent::WillHide) self->keyboardHide(note);
  });
}

void QLServiceFormViewController::viewWillDisappear(bool animated) {
  QLBaseViewController::viewWillDisappear(animated);
  // A form that is off screen must not move its table for a keyboard opened on another screen.
  if (keyboardObserver_) hostkit::Keyboard::shared().removeObserver(keyboardObserver_);
  keyboardObserver_ = 0;
}

// Gives the record itself, so what the upload and the date sheets write stays in formFields. The
// row is not checked here: closures that run later compare it with the number of fields first.
QLDict& QLServiceFormViewController::recordAt(size_t row) { return formFields[row]; }

size_t QLServiceFormViewController::numberOfRows(hostkit::TableView&, size_t) {
  return formFields.is_array() ? formFields.size() : 0;
}

double QLServiceFormViewController::heightForRow(hostkit::TableView& table, const IndexPath& path) {
  // A stored height wins over the rules below. textRowEditing stores one when an edit ends, under
  // the row number.
  auto stored = cellHeightInfo.find(path.row);
  if (stored != cellHeightInfo.end()) return stored->second;
  const QLDict& record = recordAt(path.row);
  const std::string type = text(record, "type");
  // Dropdown and upload rows grow with a value that wraps.
  if (type == "dropdown")
    return QLServiceDropdownFormCell::heightForValue(QLUtility::safeString(record, "label"),
                                                     QLUtility::safeString(inputInfo, text(record, "name")),
                                                     table.bounds().width, isRequired(record));
  if (type == "file")
    return QLServiceUploadFileCell::heightForValue(QLUtility::safeString(record, "label"),
                                                   QLUtility::safeString(record, "inputInfo"), table.bounds().width,
                                                   isRequired(record));
  return kRowHeight;
}

std::shared_ptr<hostkit::TableCell> QLServiceFormViewController::cellForRow(hostkit::TableView& table,
                                                                            const IndexPath& path) {
  QLDict& record = recordAt(path.row);
  const std::string type = text(record, "type");
  const std::string name = text(record, "name");
  const std::optional<std::string> label = QLUtility::safeString(record, "label");
  const bool required = isRequired(record);
  const double width = table.bounds().width;
  // The identifier has to differ for each kind of cell, because the casts below trust it to tell
  // the class of a reused cell. Orientation and being the last row also get their own pools: the
  // last dropdown in portrait uses "inputCellVePortraitIdentifierenddropdown".
  std::string identifier = isLandspace() ? "inputCellLandspaceIdentifier" : "inputCellVePortraitIdentifier";
  if (path.row + 1 == formFields.size()) identifier += "end";
  if (type == "dropdown") identifier += "dropdown";
  if (type == "file") identifier += "uploadefile";
  if (type == "datetime") identifier += "datetimepick";
  std::shared_ptr<hostkit::TableCell> reused = table.dequeueReusableCell(identifier);
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();

  if (type == "dropdown") {
    auto cell = std::static_pointer_cast<QLServiceDropdownFormCell>(reused);
    if (!cell) cell = std::make_shared<QLServiceDropdownFormCell>(identifier);
    std::optional<std::string> value = QLUtility::safeString(inputInfo, name);
    // The prompt is only shown and does not enter inputInfo, so an unanswered row is not sent with
    // the prompt as its value.
    cell->setInfo(label, value ? value : "请选择" + label.value_or(""), width, required);
    reused = cell;
  } else if (type == "file") {
    auto cell = std::static_pointer_cast<QLServiceUploadFileCell>(reused);
    if (!cell) cell = std::make_shared<QLServiceUploadFileCell>(identifier);
    cell->setInfo(label, QLUtility::safeString(record, "inputInfo").value_or("请上传附件图片"), width, required);
    reused = cell;
  } else if (type == "datetime") {
    auto cell = std::static_pointer_cast<QLServiceDatetimeCell>(reused);
    if (!cell) cell = std::make_shared<QLServiceDatetimeCell>(identifier);
    const QLDict stored = QLUtility::safeObject(record, "inputInfo").value_or(QLDict::object());
    cell->setInfo(label, QLUtility::safeString(stored, "date"), QLUtility::safeString(stored, "time"), width,
                  required);
    // The tapped cell is handed on rather than a row number, and prepareSheet asks the table which
    // row it is in at that moment.
    cell->selectBlock = [weak](QLServiceDatetimeCell& tapped, bool isDate) {
      auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock());
      if (!self) return;
      isDate ? self->selectDate(tapped) : self->selectTime(tapped);
    };
    reused = cell;
  } else {
    auto cell = std::static_pointer_cast<QLServiceFormCell>(reused);
    if (!cell) {
      cell = std::make_shared<QLServiceFormCell>(identifier);
      // Done only for a new cell. A reused one is already observing isEditing and would be
      // registered twice.
      cell->observe(isEditing, weak_from_this());
    }
    auto stored = cellHeightInfo.find(path.row);
    cell->currentHeight = stored == cellHeightInfo.end() ? 0 : stored->second;
    cell->setInfoLabelWithText(label, width, required);
    cell->setInputText(QLUtility::safeString(inputInfo, name));
    const size_t row = path.row;
    // Set again on each pass, since a reused cell may still carry the number of the row it served
    // before.
    cell->showBlock = [weak, row](QLServiceFormCell& edited, bool began) {
      if (auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock()))
        self->textRowEditing(edited, row, began);
    };
    reused = cell;
  }
  reused->setSelectionStyle(hostkit::CellSelectionStyle::None);
  return reused;
}

void QLServiceFormViewController::didSelectRow(hostkit::TableView& table, const IndexPath& path) {
  table.deselectRow(path, true);
  // While a text row is being edited, a tap on any row only ends the edit. The next tap acts on
  // its row.
  if (currentResponder) {
    currentResponder->resignFirstResponder();
    return;
  }
  // The class of the cell decides what opens. Date-and-time cells match none of the cases, because
  // their selectBlock handles the taps.
  hostkit::TableCell* cell = table.cellForRow(path);
  if (auto* textCell = dynamic_cast<QLServiceFormCell*>(cell)) {
    textCell->inputView->becomeFirstResponder();
  } else if (dynamic_cast<QLServiceDropdownFormCell*>(cell)) {
    showDropdown(path.row);
  } else if (dynamic_cast<QLServiceUploadFileCell*>(cell)) {
    startImageChoice(path.row);
  }
}

void QLServiceFormViewController::setDropdownInfo() {
  // A set selectedGameInfo marks the work as done, so coming back to the form keeps the options
  // already chosen.
  if (selectedGameInfo) return;
  selectedGameInfo = QLDict::object();
  dropdownInfoArray = dropdownChain(formFields, dropdownFileds);
}

// Finds the options by walking down the chain: for a third level the list is gameServers, then the
// "subs" of the first choice, then the "subs" of the second. A level above without a choice stops
// the walk with a toast naming its caption.
void QLServiceFormViewController::showDropdown(size_t row) {
  const QLDict& record = recordAt(row);
  const std::string name = text(record, "name");
  auto level = std::find(dropdownInfoArray.begin(), dropdownInfoArray.end(), name);
  if (level == dropdownInfoArray.end()) return;
  QLDict options = gameServers;
  for (auto above = dropdownInfoArray.begin(); above != level; ++above) {
    std::optional<QLDict> chosen = QLUtility::safeObject(*selectedGameInfo, *above);
    if (!chosen) {
      ql::toast("请先选择" + text(dropdownFileds, *above));
      return;
    }
    options = QLUtility::safeObject(*chosen, "subs").value_or(QLDict::array());
  }
  if (!options.is_array()) options = QLDict::array();

  // The selector is kept between uses, so its frame is worked out each time in case the screen has
  // turned.
  const Rect frame = selectionSheetFrame();
  if (!dropdownSelector) {
    dropdownSelector = QLDropdownSelector::initWithFrame(frame);
    dropdownSelector->valueKey = "name";
  } else {
    dropdownSelector->setFrame(frame);
  }
  dropdownSelector->dataArray = options;
  dropdownSelector->titleLabel->setText("请选择" + text(record, "label"));
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  // Keeps its own copy of the options, so the chosen index is looked up in the same list the user
  // saw. An index with no option changes nothing.
  dropdownSelector->selectionBlock = [weak, name, options](long chosen) {
    auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock());
    std::optional<QLDict> option = QLUtility::objectAtIndex(chosen, options);
    if (self && option) self->chooseOption(name, *option);
  };
  dropdownSelector->showInView(*topBarView);
}

// Keeps two things: the option's name in inputInfo, which is sent, and the whole option in
// selectedGameInfo, whose "subs" feed the next level.
void QLServiceFormViewController::chooseOption(const std::string& name, const QLDict& option) {
  if (auto value = QLUtility::safeString(option, "name")) {
    inputInfo[name] = *value;
  } else {
    inputInfo.erase(name);
  }
  (*selectedGameInfo)[name] = option;
  auto level = std::find(dropdownInfoArray.begin(), dropdownInfoArray.end(), name);
  if (level != dropdownInfoArray.end()) {
    // The levels below were picked from the old option's list, so they are dropped. In a chain of
    // game, area and server, a new game clears the area and the server.
    for (auto later = level + 1; later != dropdownInfoArray.end(); ++later) {
      inputInfo.erase(*later);
      selectedGameInfo->erase(*later);
    }
  }
  formTable->reloadData();
}

// Measured in the form's own view, so the current scroll position of the table is taken into
// account.
double QLServiceFormViewController::cellBottomInView(const hostkit::View& cell) {
  const Rect frame = cell.frameIn(*view());
  return frame.y + frame.height;
}

// A negative result is how far the sheet would cover the cell, and can be passed to shiftTable as
// it stands.
double QLServiceFormViewController::roomBelow(const hostkit::View& cell, double sheetHeight) {
  return view()->bounds().height - cellBottomInView(cell) - sheetHeight;
}

// The shift is counted from the table's normal place and not added to the last one: -80 followed
// by -30 leaves it 30 points up. During a running shift the new place is set at once, and isBusy
// is left for the first animation to clear.
void QLServiceFormViewController::shiftTable(double shift) {
  if (isBusy) {
    formTable->setTransform(hostkit::Transform::translation(0, shift));
    return;
  }
  isBusy = true;
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  animateShift(*formTable, shift, [weak] {
    if (auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock())) self->isBusy = false;
  });
}

void QLServiceFormViewController::textRowEditing(QLServiceFormCell& cell, size_t row, bool began) {
  const std::string name = text(recordAt(row), "name");
  // Stored both when an edit begins and when it ends, so a row that was opened and left blank is
  // in inputInfo with an empty text.
  inputInfo[name] = cell.inputView->text();
  if (began) {
    currentResponder = cell.inputView.get();
    isEditing.set(true);
    // With a view 480 high, a keyboard of 216 and a cell ending at 300, this is 480 - 216 - 300 =
    // -36, and the table moves up by 36. A result of 0 or more needs no shift.
    transformHeight = view()->bounds().height - keyboardHeight - cellBottomInView(cell);
    if (transformHeight < 0) shiftTable(transformHeight);
    return;
  }
  // Has to be stored before the row is reloaded below, because heightForRow takes the new height
  // from here.
  cellHeightInfo[row] = cell.currentHeight;
  currentResponder = nullptr;
  isEditing.set(false);
  transformHeight = 0;
  if (isBusy) {
    formTable->setTransform(hostkit::Transform::identity());
    return;
  }
  shiftTable(0);
  // The row takes its new height.
  formTable->reloadRows({IndexPath{0, row}}, hostkit::RowAnimation::None);
}

void QLServiceFormViewController::keyboardShow(const hostkit::KeyboardNotification& notification) {
  // The frame may come with its sides swapped in landscape, so the shorter side is taken as the
  // height: 162 by 480 gives 162.
  const double height = std::min(notification.endFrame.width, notification.endFrame.height);
  const double old = keyboardHeight;
  keyboardHeight = height;
  // For a keyboard that was not up before, textRowEditing works out the shift. Only a change of
  // height while it is up is handled here: going from 216 to 252 turns a shift of -36 into -72.
  if (old == 0 || old == height) return;
  transformHeight -= height - old;
  if (transformHeight < 0) shiftTable(transformHeight);
}

// Back to 0, so that keyboardShow takes the next keyboard as a new one. Moving the table back is
// left to the end of the edit in textRowEditing.
void QLServiceFormViewController::keyboardHide(const hostkit::KeyboardNotification&) { keyboardHeight = 0; }
