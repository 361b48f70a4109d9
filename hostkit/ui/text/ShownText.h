#ifndef HOSTKIT_UI_SHOWNTEXT_H
#define HOSTKIT_UI_SHOWNTEXT_H

#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/text/Font.h"

namespace hostkit {

// The start of a text that is all that can show in `room`: no more
// paragraphs than lines fit in its height, each cut at the characters those
// lines could hold at the narrowest advance a font gives. Laying out only
// this part keeps a huge text (a 64 MB message) as quick to measure and draw
// as a short one; what is cut could never be seen. Cuts fall between
// characters.
std::string textThatCanShow(const std::string& utf8, const Font& font, Size room);

}  // namespace hostkit

#endif
