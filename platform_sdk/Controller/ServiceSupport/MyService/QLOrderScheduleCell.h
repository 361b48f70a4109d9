#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLORDERSCHEDULECELL_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLORDERSCHEDULECELL_H

#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

// One captioned row of a ticket's details: the caption right-aligned in its
// column, the value wrapping beside it, a rule along the foot.
class QLOrderScheduleCell : public hostkit::TableCell {
 public:
  static constexpr double kFontSize = 15;

  explicit QLOrderScheduleCell(const std::string& reuseIdentifier);
  // Places the caption column (`alignmentWidth` wide) and the value after it.
  void setLabels(double alignmentWidth);
  // The last row's rule runs the full width on the page grey; others are inset.
  void setIsEnd(bool isEnd);
  // The row height for a value within the size limit: its wrapped height
  // plus 28, at least 44.
  static double calculateHeight(const std::string& text, hostkit::Size limit);

  std::shared_ptr<hostkit::Label> titleLabel;
  std::shared_ptr<hostkit::Label> contentLabel;
  std::shared_ptr<QLOnePointLine> endLine;

 protected:
  // The value and the rule follow the row's size.
  void layoutSubviews() override;

 private:
  double alignmentWidth_ = 0;
  bool isEnd_ = false;
};

#endif
