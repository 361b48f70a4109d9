#ifndef HOSTKIT_UI_DRAWING_EDITINGMARKS_H
#define HOSTKIT_UI_DRAWING_EDITINGMARKS_H

#include <string>

#include "hostkit/ui/views/View.h"

namespace hostkit {

class Canvas;

// The text-entry marks the fields and text views share.
namespace editing {

constexpr double kCaretWidth = 2;

// The caret: a bar of the tint colour, one line high, its left edge at x.
void drawCaret(Canvas& canvas, double x, double y, double lineHeight);
// A secure text as one dot per character.
std::string dots(const std::string& utf8);

}  // namespace editing
}  // namespace hostkit

#endif
