#ifndef HOSTKIT_UI_FONTFITTING_H
#define HOSTKIT_UI_FONTFITTING_H

#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/text/Font.h"

namespace hostkit {

// The size of `text` laid out as one line in `font`, clipped, never wrapped.
Size oneLineSize(const std::string& text, const Font& font);

// The face a line is drawn in and the line's size in that face.
struct FittedLine {
  Font font;
  Size size;
};

// The face one line of text is drawn in when it shrinks to fit `width`: a
// point smaller at a time until it fits, never below `minimumSize` (nor a
// legible floor, whatever the minimum says). Text that fits keeps `font`.
// Text fields and labels share it, so both shrink alike; the size comes along
// so a caller need not lay the line out again.
FittedLine lineFittingWidth(const std::string& text, Font font, double width, double minimumSize);

}  // namespace hostkit

#endif
