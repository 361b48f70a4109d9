#ifndef PLATFORM_SDK_MODEL_DROPDOWNSELECTOR_QLDROPDOWNSELECTOR_H
#define PLATFORM_SDK_MODEL_DROPDOWNSELECTOR_QLDROPDOWNSELECTOR_H

#include <functional>
#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/views/Control.h"
#include "platform_sdk/Utils/QLJson.h"

// A row of the dropdown sheet.
class QLDropdownCell : public hostkit::TableCell {
 public:
  QLDropdownCell();
  void layoutSubviews() override;
  std::shared_ptr<hostkit::Label> titleLabel;
};

// The list sheet of a dropdown row: a dimmed backdrop over the view it is
// shown in, a white panel at `frame` with an orange title bar and one row
// per option. A choice is told through the block and closes the sheet, as
// does a tap on the backdrop; both fade over 0.3 s. Main thread only.
class QLDropdownSelector : public hostkit::TableDataSource, public std::enable_shared_from_this<QLDropdownSelector> {
 public:
  using SelectionBlock = std::function<void(long row)>;
  static constexpr double kFadeDuration = 0.3;
  static constexpr double kTitleHeight = 44;

  static std::shared_ptr<QLDropdownSelector> initWithFrame(const hostkit::Rect& frame);
  void setFrame(const hostkit::Rect& frame);
  void showInView(hostkit::View& view);
  void dismiss();

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  double heightForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;

  QLDict dataArray = QLDict::array();
  std::string valueKey;
  SelectionBlock selectionBlock;
  hostkit::Rect frame;
  std::shared_ptr<hostkit::Label> titleLabel;
  std::shared_ptr<hostkit::TableView> tableView;
  std::shared_ptr<hostkit::Control> backControl;
  std::shared_ptr<hostkit::View> backView;

 private:
  void setViews();
};

#endif
