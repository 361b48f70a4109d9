#include "hostkit/ui/containers/TableView.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/Hairline.h"
#include "hostkit/ui/drawing/KitPalette.h"

namespace hostkit {
namespace {

constexpr double kSeparatorInset = 15;

}  // namespace

// A selected row shows its selection colour; a row of a table that shows
// separators draws its own along its bottom edge, so only the rows on
// screen draw them and they scroll with their rows.
void TableCell::drawContent(Canvas& canvas) const {
  const double width = frame().width;
  const double height = frame().height;
  if (isSelected() && selectionStyle() != CellSelectionStyle::None) {
    const Color& fill =
        selectionStyle() == CellSelectionStyle::Blue ? palette::kBlueSelection : palette::kGraySelection;
    canvas.fillRect(Rect{0, 0, width, height}, fill);
  }
  const auto* table = dynamic_cast<const TableView*>(superview());
  if (table && table->showsSeparators() && height > 0) {
    const double line = hairline(canvas);
    canvas.fillRect(Rect{kSeparatorInset, height - line, width - kSeparatorInset, line}, palette::kSeparator);
  }
}

}  // namespace hostkit
