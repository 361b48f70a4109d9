/*
 * Measures text through a replaceable metric: by default the Pango layout that drawing uses, or
 * one set in its place, such as the fixed-advance metric here, which gives every character the
 * same width and needs no fonts. TextMeasure forwards to the current metric, and the default is
 * kept apart so it can be restored and recognised.
 */
#include "hostkit/ui/text/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {
namespace {

std::u32string decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the number of bytes that follow, and the mask keeps its payload bits: E2
    // 82 AC has two more, starts as 2 and ends as 0x20AC. A sequence cut off by the end of the
    // string yields what was read so far.
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t j = i + 1;
    for (int k = 0; k < extra && j < utf8.size(); ++k, ++j) code = (code << 6) | (utf8[j] & 0x3F);
    out.push_back(code);
    i = j;
  }
  return out;
}

// Line lengths (in characters) of one paragraph wrapped at `perLine`
// characters, at spaces when words are kept whole.
void wrapParagraph(const std::u32string& text, size_t perLine, LineBreak mode, std::vector<size_t>& lines) {
  size_t start = 0;
  if (text.empty()) {
    lines.push_back(0);
    return;
  }
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + perLine);
    if (end < text.size() && mode == LineBreak::ByWord) {
      // A space just past the last fitting character still counts, so "hello world" at 5 or 7 per
      // line gives 5 and 5, the space itself dropped. With no space after the line's start the
      // word is cut at perLine, which must be at least 1 for the loop to advance.
      size_t space = text.rfind(U' ', end);
      if (space != std::u32string::npos && space >= start && space > start) {
        lines.push_back(space - start);
        start = space + 1;
        continue;
      }
    }
    lines.push_back(end - start);
    start = end;
  }
}

// How many whole units fit in the extent: at least 1, at most `most`. An
// unbounded extent (DBL_MAX) gives `most` rather than an out-of-range cast.
size_t wholeUnits(double extent, double unit, size_t most) {
  // The small addition saves exact fits from rounding: 0.3 / 0.1 comes out just under 3 and would
  // floor to 2.
  const double fit = std::floor(extent / unit + 1e-9);
  // Written as a negation so that a NaN also gives 1.
  if (!(fit >= 1)) return 1;
  if (fit >= static_cast<double>(most)) return most;
  return static_cast<size_t>(fit);
}

// The metric of the drawn kit: Pango with the installed fonts.
class DrawnTextMetric : public TextMetric {
 public:
  Size measure(const std::string& utf8, const Font& font, double maxWidth, double maxHeight,
               LineBreak mode) const override {
    TextLayout::Options options;
    options.width = maxWidth;
    options.maxHeight = maxHeight;
    options.mode = mode;
    return TextLayout(utf8, font, options).size();
  }
};

// Never destroyed: measuring may happen while statics go at exit.
std::shared_ptr<TextMetric>& installed() {
  static auto* metric = new std::shared_ptr<TextMetric>(std::make_shared<DrawnTextMetric>());
  return *metric;
}

std::shared_ptr<TextMetric>& current() {
  static auto* metric = new std::shared_ptr<TextMetric>(installed());
  return *metric;
}

}  // namespace

Size FixedAdvanceMetric::measure(const std::string& utf8, const Font&, double maxWidth, double maxHeight,
                                 LineBreak mode) const {
  const std::u32string text = decode(utf8);
  const size_t perLine = wholeUnits(maxWidth, advance_, std::max<size_t>(1, text.size()));
  std::vector<size_t> lines;
  size_t start = 0;
  while (true) {
    size_t newline = text.find(U'\n', start);
    // Each paragraph adds at least one line, so a trailing line break counts as an extra empty
    // line.
    wrapParagraph(text.substr(start, newline == std::u32string::npos ? std::u32string::npos : newline - start),
                  perLine, mode, lines);
    if (newline == std::u32string::npos) break;
    start = newline + 1;
  }
  if (text.empty()) return {};
  // Lines past the height are left out of the width as well. With an advance of 10 and a line
  // height of 20, "hello world" in a width of 70 measures 50 by 40, or 50 by 20 if the height
  // allows one line.
  const size_t fit = wholeUnits(maxHeight, lineHeight_, lines.size());
  size_t widest = 0;
  for (size_t i = 0; i < fit; ++i) widest = std::max(widest, lines[i]);
  return Size{widest * advance_, fit * lineHeight_};
}

Size TextMeasure::measure(const std::string& utf8, const Font& font, Size constraint, LineBreak mode) {
  return current()->measure(utf8, font, constraint.width, constraint.height, mode);
}

void TextMeasure::setMetric(std::shared_ptr<TextMetric> metric) { current() = metric ? metric : installed(); }

const TextMetric& TextMeasure::metric() { return *current(); }

// Compares the pointers, not the kind of metric, so only the built-in instance counts.
bool TextMeasure::measuresAsDrawn() { return current() == installed(); }

}  // namespace hostkit
