#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLTIPSBLOCK_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLTIPSBLOCK_H

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/text/AttributedLabel.h"

// The tip text of the help and retrieval pages: light grey 13 points with
// darker emphasised stretches, 10-point margins, wrapped to the page width
// again on every layout.
class QLTipsBlock {
 public:
  QLTipsBlock();
  // The text, with each listed stretch (its first occurrence) emphasised.
  void setTipsString(const std::string& text, const std::vector<std::string>& emphasised = {});
  // Line spacing 5, paragraph spacing 10, both head indents 10.
  void setParagraph();
  // Wraps the tip within `width` (at most 1000 points high) with its top at
  // `top`; answers the label's foot.
  double layout(double width, double top);
  // Lays the tip out across the page at `top` and ends the page's content
  // 20 points below it.
  void layoutPage(hostkit::ScrollView& page, double width, double top);

  std::shared_ptr<hostkit::AttributedLabel> tipsLabel;
  hostkit::ParagraphStyle paragraphStyle;
  hostkit::AttributedString tipsAttributedString;
};

#endif
