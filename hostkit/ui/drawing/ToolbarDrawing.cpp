/*
 * Draws the bar's background, then its items' titles in the places itemFrames gives. Frames and
 * items are matched by index, so there must be an item for each frame, in the same order. A
 * flexible space takes up a place but draws nothing.
 */
#include "hostkit/ui/views/Toolbar.h"

#include <vector>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Hairline.h"
#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {

// The bar's fill (a rule along the top of the light one) and each titled
// item centred in its place, the bordered and done ones framed.
void Toolbar::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  const bool black = barStyle() == BarStyle::Black;
  canvas.fillRect(Rect{0, 0, width, height}, black ? palette::kBlackBarFill : palette::kBarFill);
  if (!black) canvas.fillRect(Rect{0, 0, width, hairline(canvas)}, palette::kBarHairline);

  const Color& ink = black ? palette::kWhite : palette::kTint;
  const std::vector<Rect> frames = itemFrames();
  for (size_t i = 0; i < frames.size(); ++i) {
    const BarButtonItem& item = *items()[i];
    if (item.style == BarButtonItem::Style::FlexibleSpace) continue;
    TextStyle style;
    style.font = item.font();
    style.color = ink;
    style.alignment = TextAlignment::Center;
    style.lines = 1;
    TextLayout::Options options;
    options.lines = 1;
    // Measured from a sample, not the title, so items in the same font get text boxes of the same
    // height and position.
    const double textHeight = TextLayout("Ag", style.font, options).size().height;
    const Rect& slot = frames[i];
    canvas.drawText(item.title, Rect{slot.x, (height - textHeight) / 2, slot.width, textHeight}, style);
    if (item.style == BarButtonItem::Style::Bordered || item.style == BarButtonItem::Style::Done) {
      // The frame reaches 4 points above and below the text: in a bar 44 high with text of 20, the
      // text starts at 12 and the frame runs from 8 to 36.
      canvas.strokeRect(Rect{slot.x, (height - textHeight) / 2 - 4, slot.width, textHeight + 8}, ink, 1, 5);
    }
  }
}

}  // namespace hostkit
