#ifndef PLATFORM_SDK_MODEL_ACCOUNTSELECTOR_QLSELECTIONSHEET_H
#define PLATFORM_SDK_MODEL_ACCOUNTSELECTOR_QLSELECTIONSHEET_H

#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/views/Control.h"

// What the selection sheets share: a white sheet on a backdrop that fades in
// to black at 0.5 over 0.3 s, an orange 44-point header with a title, the
// table, a rule 45 points above the foot and "取消" in the bottom 44 points.
// A tap on the backdrop or on "取消" dismisses it. Owned by whoever opens it.
class QLSelectionSheet : public hostkit::TableDataSource, public std::enable_shared_from_this<QLSelectionSheet> {
 public:
  static constexpr double kRowHeight = 44;
  static constexpr double kChrome = 89;  // header, rule and footer
  static constexpr double kFadeDuration = 0.3;

  void showInView(hostkit::View& view);
  void dismiss();
  void clickCancel() { dismiss(); }

  std::shared_ptr<hostkit::TableView> accountTable;
  std::shared_ptr<hostkit::Label> titleLabel;
  std::shared_ptr<hostkit::View> backView;
  std::shared_ptr<hostkit::View> headerView;
  std::shared_ptr<hostkit::Button> footerView;
  std::shared_ptr<hostkit::Control> backControl;

 protected:
  // Builds the sheet within the frame for `rows` rows.
  void build(const hostkit::Rect& frame, size_t rows, const std::string& title);
  // An empty plain cell of the identifier (rows past the end, removed ones).
  std::shared_ptr<hostkit::TableCell> plainCell(hostkit::TableView& table, const std::string& identifier);
  // The reuse identifier of a sheet row: "accountCell", "accountCellend" for the last.
  static std::string rowIdentifier(size_t row, size_t count);
};

#endif
