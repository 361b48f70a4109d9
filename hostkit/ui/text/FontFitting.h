#ifndef HOSTKIT_UI_FONTFITTING_H
#define HOSTKIT_UI_FONTFITTING_H

#include <string>

#include "hostkit/ui/text/Font.h"

namespace hostkit {

// The face one line of text is drawn in when it shrinks to fit `width`: a
// point smaller at a time until it fits, never below `minimumSize` (nor a
// legible floor, whatever the minimum says). Text that fits keeps `font`.
// Text fields and labels share it, so both shrink alike.
Font fontFittingWidth(const std::string& text, Font font, double width, double minimumSize);

}  // namespace hostkit

#endif
