/*
 * Fills two selection sheets, one with the remembered accounts of the shared session and one with
 * a list of document types. A static initWithFrame makes the sheet and has the base class size it.
 * The table then asks for its rows; a tapped row is read back from its cell, stored in a field,
 * told through the selection block and followed by dismiss. The account callbacks read the shared
 * list anew, so an entry marked as deleted turns into an empty row of no height at the next
 * reload.
 */
#include "platform_sdk/Model/AccountSelector/QLAccountSelector.h"

#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/UITableViewCell/QLAccountTableCell.h"

namespace {

// A sheet row: reused by identifier or made with grey selection.
std::shared_ptr<QLAccountTableCell> accountCell(hostkit::TableView& table, const std::string& identifier,
                                                bool& made) {
  auto cell = std::dynamic_pointer_cast<QLAccountTableCell>(table.dequeueReusableCell(identifier));
  made = !cell;
  if (made) {
    cell = std::make_shared<QLAccountTableCell>(identifier);
    cell->setSelectionStyle(hostkit::CellSelectionStyle::Gray);
  }
  return cell;
}

// Takes the choice from the cell the table holds, not from the list. Where that is no account
// cell, as with a plain "deleted" or "error" one, the result is an empty string.
std::string rowLabel(hostkit::TableView& table, const hostkit::IndexPath& path) {
  auto* cell = dynamic_cast<QLAccountTableCell*>(table.cellForRow(path));
  return cell ? cell->accountLabel->text() : std::string();
}

}  // namespace

std::shared_ptr<QLAccountSelector> QLAccountSelector::initWithFrame(const hostkit::Rect& frame) {
  auto sheet = std::make_shared<QLAccountSelector>();
  const QLDict& list = QLPlatformSession::shared().userList;
  const size_t rows = list.is_array() ? list.size() : 0;
  sheet->build(frame, rows, QLPlatformSettings::shared().isShowQL ? "选择沃岚账号" : "选择账号");
  return sheet;
}

QLDict& QLAccountSelector::userList() { return QLPlatformSession::shared().userList; }

bool QLAccountSelector::isDeleted(size_t row) {
  // The caller must have checked the row against the list's size. The presence of the key decides,
  // whatever its value.
  const QLDict& entry = userList()[row];
  return entry.is_object() && entry.contains("deleted");
}

size_t QLAccountSelector::numberOfRows(hostkit::TableView&, size_t) {
  return userList().is_array() ? userList().size() : 0;
}

double QLAccountSelector::heightForRow(hostkit::TableView&, const hostkit::IndexPath& path) {
  return path.row < userList().size() && isDeleted(path.row) ? 0 : kRowHeight;
}

std::shared_ptr<hostkit::TableCell> QLAccountSelector::cellForRow(hostkit::TableView& table,
                                                                  const hostkit::IndexPath& path) {
  const size_t count = userList().is_array() ? userList().size() : 0;
  if (path.row >= count) return plainCell(table, "error");
  if (isDeleted(path.row)) return plainCell(table, "deleted");
  bool made = false;
  // With 3 accounts, rows 0 and 1 share "accountCell" and row 2 gets "accountCellend", so the last
  // row's cell is reused apart from the others.
  auto cell = accountCell(table, rowIdentifier(path.row, count), made);
  // The target is added once, when the cell is made; a reused cell already has it.
  if (made) {
    std::weak_ptr<QLAccountSelector> weak = std::static_pointer_cast<QLAccountSelector>(shared_from_this());
    cell->deletButton->addTarget(weak.lock(), &QLAccountSelector::deleteAccount);
  }
  // Set on each pass because a reused cell can carry another row's tag. Row 2 gets 4237, which
  // deleteAccount turns back into 2.
  cell->deletButton->setTag(static_cast<int>(path.row) + kDeleteTagBase);
  const std::string name = QLUtility::safeString(userList()[path.row], "username").value_or("");
  cell->accountLabel->setText(name);
  cell->showSelectedIcon(name == selectedAccount);
  return cell;
}

void QLAccountSelector::didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) {
  // Holds the sheet until this method returns, since the block may drop the owner's last reference
  // to it.
  auto keep = shared_from_this();
  selectedAccount = rowLabel(table, path);
  if (selectionBlock) selectionBlock(*this);
  dismiss();
}

void QLAccountSelector::deleteAccount(hostkit::Control& button) {
  const int row = button.tag() - kDeleteTagBase;
  // The sign is tested before the cast, as a negative row would become a huge unsigned number.
  if (row < 0 || static_cast<size_t>(row) >= numberOfRows(*accountTable, 0)) return;
  QLDict& entry = userList()[static_cast<size_t>(row)];
  if (!entry.is_object()) return;
  // The entry is marked, not erased, so the indexes and button tags of the rows after it stay
  // valid.
  entry["deleted"] = "1";
  if (deleteBlock) deleteBlock(QLUtility::safeString(entry, "username").value_or(""));
  // The table asks for this row again and now gets height 0 and the plain "deleted" cell.
  accountTable->reloadRows({{0, static_cast<size_t>(row)}}, hostkit::RowAnimation::Top);
}

std::shared_ptr<QLZhenjianSelector> QLZhenjianSelector::initWithFrame(const hostkit::Rect& frame) {
  auto sheet = std::make_shared<QLZhenjianSelector>();
  // The height is settled here from the array's default content: one row wants 44 + 89 = 133
  // points. Changing the array later does not resize the sheet.
  sheet->build(frame, sheet->zhenjianArray.size(), "选择证件类型");
  return sheet;
}

size_t QLZhenjianSelector::numberOfRows(hostkit::TableView&, size_t) { return zhenjianArray.size(); }

std::shared_ptr<hostkit::TableCell> QLZhenjianSelector::cellForRow(hostkit::TableView& table,
                                                                   const hostkit::IndexPath& path) {
  if (path.row >= zhenjianArray.size()) return plainCell(table, "error");
  bool made = false;
  auto cell = accountCell(table, rowIdentifier(path.row, zhenjianArray.size()), made);
  cell->accountLabel->setText(zhenjianArray[path.row]);
  // Account cells come with a delete button, which has no use for a document type.
  cell->deletButton->setHidden(true);
  return cell;
}

void QLZhenjianSelector::didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) {
  auto keep = shared_from_this();
  zhenjianType = rowLabel(table, path);
  zhengjianTag = static_cast<unsigned>(path.row);
  if (selectionBlock) selectionBlock(*this);
  dismiss();
}
