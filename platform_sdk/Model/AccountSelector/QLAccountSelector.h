#ifndef PLATFORM_SDK_MODEL_ACCOUNTSELECTOR_QLACCOUNTSELECTOR_H
#define PLATFORM_SDK_MODEL_ACCOUNTSELECTOR_QLACCOUNTSELECTOR_H

#include <functional>
#include <memory>
#include <string>

#include "platform_sdk/Model/AccountSelector/QLSelectionSheet.h"
#include "platform_sdk/Utils/QLJson.h"

// The sheet of remembered accounts: choose one, or remove one with the
// delete button of its row. It works on the facade's own `userList`, so a
// removal ("deleted" = "1") stays there; a removed row keeps its place at
// height 0 and still counts in the sheet's height.
class QLAccountSelector : public QLSelectionSheet {
 public:
  static constexpr int kDeleteTagBase = 4235;

  static std::shared_ptr<QLAccountSelector> initWithFrame(const hostkit::Rect& frame);

  // The facade's list itself.
  QLDict& userList();
  std::function<void(QLAccountSelector&)> selectionBlock;
  std::function<void(const std::string&)> deleteBlock;
  std::string selectedAccount;

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  double heightForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void deleteAccount(hostkit::Control& button);

 private:
  bool isDeleted(size_t row);
};

// The sheet of identity-document types ("身份证" alone); every row shows the
// check icon.
class QLZhenjianSelector : public QLSelectionSheet {
 public:
  static std::shared_ptr<QLZhenjianSelector> initWithFrame(const hostkit::Rect& frame);

  std::vector<std::string> zhenjianArray{"身份证"};
  std::function<void(QLZhenjianSelector&)> selectionBlock;
  std::string zhenjianType;
  unsigned zhengjianTag = 0;

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
};

#endif
