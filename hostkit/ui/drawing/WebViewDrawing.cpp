#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/views/WebView.h"

namespace hostkit {
namespace {

constexpr double kPageMargin = 8;

}  // namespace

void WebView::drawContent(Canvas& canvas) const {
  if (url_.empty() && html_.empty()) return;
  // A loaded page is white behind its text.
  const Rect page = bounds();
  canvas.fillRect(page, Color{1, 1, 1, 1});
  TextStyle style;
  style.font = Font::system(16);
  style.color = Color{0, 0, 0, 1};
  canvas.drawText(
      shownText_,
      Rect{page.x + kPageMargin, page.y + kPageMargin, page.width - 2 * kPageMargin, page.height - 2 * kPageMargin},
      style);
}

}  // namespace hostkit
