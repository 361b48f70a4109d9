#ifndef PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLACCOUNTTABLECELL_H
#define PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLACCOUNTTABLECELL_H

#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

// A 44-point row of the selection sheets: a delete button on the left, the
// account name, a check icon on the right and a rule along the foot that runs
// the full width when the reuse identifier holds "end", else from 10 in.
class QLAccountTableCell : public hostkit::TableCell {
 public:
  explicit QLAccountTableCell(const std::string& reuseIdentifier);
  std::string className() const override { return "QLAccountTableCell"; }
  // Shows or hides the check icon; the name narrows by 44 points while it shows.
  void showSelectedIcon(bool shown);

  std::shared_ptr<hostkit::Label> accountLabel;
  std::shared_ptr<hostkit::Button> deletButton;
  std::shared_ptr<hostkit::ImageView> selectedIcon;
  std::shared_ptr<QLOnePointLine> endLine;

 protected:
  void layoutSubviews() override;

 private:
  double lineInset_ = 10;
};

#endif
