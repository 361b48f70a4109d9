/*
 * Paints the whole row itself: the background for the current control state, then one line of
 * title from the left offset, centred in height.
 */
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"

void QLLeftTitleButton::drawContent(hostkit::Canvas& canvas) const {
  const hostkit::ControlState state = shownState();
  const hostkit::Rect box{0, 0, frame().width, frame().height};
  // A fill colour wins over a background image, which is looked up only when there is no fill.
  if (const hostkit::Color* fill = backgroundFill(state)) {
    canvas.fillRect(box, *fill);
  } else if (const std::string background = backgroundImage(state); !background.empty()) {
    canvas.drawImage(background, box);
  }
  const std::string text = title(state);
  if (text.empty()) return;
  const double width = box.width - leftWith_;
  const double height = hostkit::TextMeasure::measure(text, titleFont(), hostkit::Size{width, box.height}).height;
  hostkit::TextStyle style;
  style.font = titleFont();
  style.color = titleColor(state);
  style.lines = 1;
  style.lineBreak = hostkit::LineBreak::TruncateTail;
  // In a 44-point row a title 20 points high is drawn from y 12.
  canvas.drawText(text, hostkit::Rect{leftWith_, (box.height - height) / 2, width, height}, style);
}
