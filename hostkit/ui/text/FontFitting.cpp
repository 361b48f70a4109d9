#include "hostkit/ui/text/FontFitting.h"

#include <algorithm>

#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

// A font shrunk to fit never goes below this.
constexpr double kSmallestLegible = 6;

double lineWidth(const std::string& text, const Font& font) {
  TextLayout::Options options;
  options.lines = 1;
  options.mode = LineBreak::Clip;
  return TextLayout(text, font, options).size().width;
}

}  // namespace

Font fontFittingWidth(const std::string& text, Font font, double width, double minimumSize) {
  const double floor = std::max(minimumSize, kSmallestLegible);
  while (font.size - 1 >= floor && lineWidth(text, font) > width) font.size -= 1;
  return font;
}

}  // namespace hostkit
