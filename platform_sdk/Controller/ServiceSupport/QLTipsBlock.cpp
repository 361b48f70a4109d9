/*
 * Keeps a tip's styled text together with the label that shows it. setTipsString and setParagraph
 * only prepare the text and style; layout applies the style, hands the text to the label and
 * measures it, so it has to run after any change.
 */
#include "platform_sdk/Controller/ServiceSupport/QLTipsBlock.h"

#include "platform_sdk/Utils/QLExtensions.h"

QLTipsBlock::QLTipsBlock() : tipsLabel(std::make_shared<hostkit::AttributedLabel>()) {
  tipsLabel->setBackgroundColor({0, 0, 0, 0});
  tipsLabel->setUserInteractionEnabled(false);
}

void QLTipsBlock::setTipsString(const std::string& text, const std::vector<std::string>& emphasised) {
  tipsAttributedString = hostkit::AttributedString(text, {"STHeitiSC-Light", 13}, ql::rgb(102, 102, 102));
  for (const std::string& part : emphasised)
    if (auto range = tipsAttributedString.rangeOf(part))
      tipsAttributedString.addAttributes(*range, std::nullopt, ql::rgb(51, 51, 51));
}

void QLTipsBlock::setParagraph() {
  paragraphStyle.lineSpacing = 5;
  paragraphStyle.paragraphSpacing = 10;
  paragraphStyle.firstLineHeadIndent = 10;
  paragraphStyle.headIndent = 10;
}

double QLTipsBlock::layout(double width, double top) {
  // Depends on the width, so it is set here and not in setParagraph: 310 on a page 320 wide.
  paragraphStyle.tailIndent = width - 10;
  tipsAttributedString.setParagraphStyle(paragraphStyle);
  tipsLabel->setAttributedText(tipsAttributedString);
  // Measured after the style is applied, since indents and spacing change the height.
  const double height = tipsAttributedString.boundingSize({width, 1000}).height;
  tipsLabel->setFrame({0, top, width, height});
  return top + height;
}

void QLTipsBlock::layoutPage(hostkit::ScrollView& page, double width, double top) {
  page.setContentSize({width, layout(width, top) + 20});
}
