#ifndef PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLMYSERVICETABLEVIEWCELL_H
#define PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLMYSERVICETABLEVIEWCELL_H

#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "platform_sdk/Utils/QLJson.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

// One ticket of the my-tickets list in three columns (code, problem type,
// status): black while the ticket has news, grey once seen.
class QLMyServiceTableViewCell : public hostkit::TableCell {
 public:
  // The columns as the list computes them.
  struct Columns {
    double gap = 0;
    double typeX = 0;
    double statusX = 0;
    double width = 0;
  };

  explicit QLMyServiceTableViewCell(const std::string& reuseIdentifier);
  void upadateCell(const QLDict& record, bool isEndCell, const Columns& size);
  void setIsRead(bool isRead);

  std::shared_ptr<hostkit::Label> appealNumberLabel;
  std::shared_ptr<hostkit::Label> problemLabel;
  std::shared_ptr<hostkit::Label> statusLabel;
  std::shared_ptr<QLOnePointLine> endLine;
};

#endif
