/*
 * Paints a toast in its own coordinates from the layout adjust() left: a translucent rounded box,
 * the image centred across it, then the text in messageRect_.
 */
#include "hostkit/ui/Canvas.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"

void AlertView::drawContent(hostkit::Canvas& canvas) const {
  const hostkit::Rect box{0, 0, frame().width, frame().height};
  canvas.fillRect(box, hostkit::Color{0, 0, 0, 0.8}, 10);
  if (image_) {
    const hostkit::Size& size = image_->size;
    canvas.drawImage(image_->path, hostkit::Rect{(box.width - size.width) / 2, 15, size.width, size.height});
  }
  hostkit::TextStyle style;
  // Must stay the font adjust() measures with, or the text may not fit its rectangle.
  style.font = hostkit::Font::boldSystem(14);
  style.color = hostkit::Color{1, 1, 1, 1};
  style.alignment = hostkit::TextAlignment::Center;
  style.lineBreak = hostkit::LineBreak::ByWord;
  canvas.drawText(text_, messageRect_, style);
}
