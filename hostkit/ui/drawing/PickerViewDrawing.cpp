/*
 * Draws a picker as one wheel column of row titles around the selected row.
 */
#include "hostkit/ui/alerts/Pickers.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Wheel.h"

namespace hostkit {

void PickerView::drawContent(Canvas& canvas) const {
  const Rect box{0, 0, frame().width, frame().height};
  const long selected = selectedRow();
  wheel::drawColumn(canvas, box, [this, selected](int step) -> std::optional<std::string> {
    // Steps past either end give no title: with row 0 selected, step -1 is row -1. A negative
    // selection gives none at all.
    const long row = selected + step;
    if (selected < 0 || row < 0 || row >= numberOfRows()) return std::nullopt;
    return titleForRow(row);
  });
  if (showsSelectionIndicator()) wheel::drawSelectionRules(canvas, box);
}

}  // namespace hostkit
