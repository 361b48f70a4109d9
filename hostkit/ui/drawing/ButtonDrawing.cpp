/*
 * Paints a button from back to front for the state it shows: a fill colour or else a background
 * picture, then the image, then a one-line title. The image is measured first because its width is
 * taken out of the room for the title, and both widths together give the start of the pair. Image
 * and title are centred in separate inset areas, so unequal insets shift one against the other.
 */
#include "hostkit/ui/views/Controls.h"

#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

Rect inset(const Rect& rect, const EdgeInsets& insets) {
  return Rect{rect.x + insets.left, rect.y + insets.top, rect.width - insets.left - insets.right,
              rect.height - insets.top - insets.bottom};
}

// The image and the title stand side by side, the pair centred; each is
// placed within the button's box less its own insets.
double pairStart(const Rect& area, double pairWidth) { return area.x + (area.width - pairWidth) / 2; }

}  // namespace

void Button::drawContent(Canvas& canvas) const {
  const ControlState state = shownState();
  const Rect box{0, 0, frame().width, frame().height};
  if (const Color* fill = backgroundFill(state)) {
    canvas.fillRect(box, *fill);
  } else if (const std::string background = backgroundImage(state); !background.empty()) {
    canvas.drawImage(background, box, ContentMode::ScaleToFill);
  }

  const std::string picture = image(state);
  Size imageSize = picture.empty() ? Size{} : Canvas::imageSize(picture);
  const Rect imageArea = inset(box, imageEdgeInsets());
  // Width and height are capped separately, so an oversized image is squeezed into its area, not
  // cropped; insets that use up the box leave a size of zero and no image is drawn.
  imageSize.width = std::min(imageSize.width, std::max(0.0, imageArea.width));
  imageSize.height = std::min(imageSize.height, std::max(0.0, imageArea.height));

  const std::string text = title(state);
  const Rect titleArea = inset(box, titleEdgeInsets());
  TextLayout::Options options;
  // In a title area of 100 beside an image 30 wide the title may take 70; a longer one is
  // shortened in its middle.
  options.width = std::max(0.0, titleArea.width - imageSize.width);
  options.lines = 1;
  options.mode = LineBreak::TruncateMiddle;
  const Size titleSize = text.empty() ? Size{} : TextLayout(text, titleFont(), options).size();

  if (imageSize.width > 0 && imageSize.height > 0) {
    const double x = pairStart(imageArea, imageSize.width + titleSize.width);
    const double y = imageArea.y + (imageArea.height - imageSize.height) / 2;
    canvas.drawImage(picture, Rect{x, y, imageSize.width, imageSize.height}, ContentMode::ScaleToFill);
  }
  if (titleSize.width > 0) {
    // In areas 100 wide, an image of 20 and a title of 40 start as a pair at 20, which puts the
    // title at 40.
    const double x = pairStart(titleArea, imageSize.width + titleSize.width) + imageSize.width;
    const double y = titleArea.y + (titleArea.height - titleSize.height) / 2;
    TextStyle style;
    style.font = titleFont();
    style.color = titleColor(state);
    style.lines = 1;
    style.lineBreak = LineBreak::TruncateMiddle;
    // A point to spare: the measured width must not wrap or cut the title.
    canvas.drawText(text, Rect{x, y, titleSize.width + 1, titleSize.height}, style);
  }
}

}  // namespace hostkit
