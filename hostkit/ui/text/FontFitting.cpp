/*
 * Finds the size at which a line fits by laying it out again after each one-point step.
 */
#include "hostkit/ui/text/FontFitting.h"

#include <algorithm>

#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

// A font shrunk to fit never goes below this.
constexpr double kSmallestLegible = 6;

}  // namespace

Size oneLineSize(const std::string& text, const Font& font) {
  TextLayout::Options options;
  options.lines = 1;
  options.mode = LineBreak::Clip;
  return TextLayout(text, font, options).size();
}

FittedLine lineFittingWidth(const std::string& text, Font font, double width, double minimumSize) {
  const double floor = std::max(minimumSize, kSmallestLegible);
  FittedLine fitted{font, oneLineSize(text, font)};
  // Tests the next size before taking it: 12.5 with a floor of 12 stays 12.5, and the line may
  // still be too wide.
  while (fitted.size.width > width && fitted.font.size - 1 >= floor) {
    fitted.font.size -= 1;
    fitted.size = oneLineSize(text, fitted.font);
  }
  return fitted;
}

}  // namespace hostkit
