#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/views/WebView.h"

namespace hostkit {

void WebView::drawContent(Canvas& canvas) const {
  if (url_.empty() && html_.empty()) return;
  // A loaded page is white behind its text.
  const Rect page = bounds();
  canvas.fillRect(page, Color{1, 1, 1, 1});
  TextStyle style;
  style.font = pageFont();
  style.color = Color{0, 0, 0, 1};
  // The whole page, moved up by the scroll and cut to the view.
  const double height = pageHeight();
  const double top = page.y + kPageMargin - offsetWithin(offsetY_, height, page.height);
  canvas.save();
  canvas.clip(page);
  canvas.drawText(
      shownText_,
      Rect{page.x + kPageMargin, top, page.width - 2 * kPageMargin, std::max(page.height, height) - 2 * kPageMargin},
      style);
  canvas.restore();
}

}  // namespace hostkit
