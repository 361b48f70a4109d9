#ifndef HOSTKIT_UI_DRAWING_WHEEL_H
#define HOSTKIT_UI_DRAWING_WHEEL_H

#include <functional>
#include <optional>
#include <string>

#include "hostkit/ui/views/View.h"

namespace hostkit {

class Canvas;

// The look the picker and the date picker share: wheels whose selected row
// stands in the middle, dark, with the rows around it grey.
namespace wheel {

constexpr double kRowHeight = 32;

// One wheel in `column`: `titleAt(k)` names the row k steps below the
// selected one (negative above), or nothing past the wheel's ends.
void drawColumn(Canvas& canvas, const Rect& column, const std::function<std::optional<std::string>(int step)>& titleAt);
// The two rules above and below the middle row, across `bounds`.
void drawSelectionRules(Canvas& canvas, const Rect& bounds);

}  // namespace wheel
}  // namespace hostkit

#endif
