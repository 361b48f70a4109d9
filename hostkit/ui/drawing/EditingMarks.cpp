/*
 * Draws the editing caret and turns secure text into dots.
 */
#include "hostkit/ui/drawing/EditingMarks.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/KitPalette.h"

namespace hostkit {
namespace editing {

void drawCaret(Canvas& canvas, double x, double y, double lineHeight) {
  canvas.fillRect(Rect{x, y, kCaretWidth, lineHeight}, palette::kTint);
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and add no dot, so a two-byte letter gives
// one dot.
std::string dots(const std::string& utf8) {
  std::string shown;
  for (const char byte : utf8)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) shown += "\u2022";
  return shown;
}

}  // namespace editing
}  // namespace hostkit
