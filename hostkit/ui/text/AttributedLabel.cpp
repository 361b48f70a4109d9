/*
 * Keeps a text with an ordered, gapless list of runs and restyles a stretch by rebuilding that
 * list. Offsets are UTF-8 bytes, moved to character starts before a run is cut. boundingSize
 * either asks Canvas for the drawn size or adds up paragraphs measured with TextMeasure. The
 * driver reads the runs back to tell which stretches differ from the base look.
 */
#include "hostkit/ui/text/AttributedLabel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace hostkit {

AttributedString::AttributedString(std::string text, const Font& font, const Color& color)
    : text_(std::move(text)), font_(font), color_(color) {
  // An empty text gets no run, so no run has zero length and fontAt falls back to the base font.
  if (!text_.empty()) runs_.push_back(Run{{0, text_.size()}, font_, color_});
}

// Rounds forward past continuation bytes: in a two-byte "é", offset 1 becomes 2.
size_t AttributedString::boundary(size_t offset) const {
  offset = std::min(offset, text_.size());
  while (offset < text_.size() && (static_cast<unsigned char>(text_[offset]) & 0xC0) == 0x80) ++offset;
  return offset;
}

void AttributedString::addAttributes(TextRange range, const std::optional<Font>& font,
                                     const std::optional<Color>& color) {
  const size_t start = boundary(range.location);
  // Compares the length with what is left instead of adding first, so a huge length cannot
  // overflow.
  const size_t end = boundary(range.length >= text_.size() - start ? text_.size() : start + range.length);
  if (start >= end) return;
  std::vector<Run> out;
  // Restyling {3, 4} in a single run of 10 bytes yields {0, 3}, {3, 4} and {7, 3}; the outer two
  // keep the old look.
  for (const Run& run : runs_) {
    const size_t a = run.range.location, b = run.range.end();
    if (b <= start || a >= end) {
      out.push_back(run);
      continue;
    }
    if (a < start) out.push_back(Run{{a, start - a}, run.font, run.color});
    const size_t from = std::max(a, start), to = std::min(b, end);
    out.push_back(Run{{from, to - from}, font.value_or(run.font), color.value_or(run.color)});
    if (b > end) out.push_back(Run{{end, b - end}, run.font, run.color});
  }
  runs_ = std::move(out);
}

std::optional<TextRange> AttributedString::rangeOf(const std::string& part) const {
  // find("") would match at 0, so an empty part is turned away first.
  const size_t at = part.empty() ? std::string::npos : text_.find(part);
  if (at == std::string::npos) return std::nullopt;
  return TextRange{at, part.size()};
}

const Font& AttributedString::fontAt(size_t offset) const {
  for (const Run& run : runs_)
    if (offset >= run.range.location && offset < run.range.end()) return run.font;
  return font_;
}

Size AttributedString::boundingSize(Size constraint) const {
  if (text_.empty()) return {};
  if (TextMeasure::measuresAsDrawn()) {
    // Laid out exactly as the label draws it, every run in its own font.
    const Size drawn = Canvas::measureAttributedText(*this, constraint);
    return Size{std::min(drawn.width, constraint.width), std::min(drawn.height, constraint.height)};
  }
  // With a width of 300, a tail indent of -20 ends lines at 280 and one of 250 ends them at 250.
  const double right = style_.tailIndent > 0 ? style_.tailIndent : constraint.width + style_.tailIndent;
  const double left = std::max(style_.firstLineHeadIndent, style_.headIndent);
  const double width = std::max(1.0, right - left);
  double height = 0, widest = 0;
  size_t start = 0;
  // The <= lets a text ending in a line break count its last, empty paragraph: "a\n" has two.
  while (start <= text_.size()) {
    size_t newline = text_.find('\n', start);
    if (newline == std::string::npos) newline = text_.size();
    const Font& font = fontAt(start);
    const double lineHeight = TextMeasure::measure("M", font, {1e6, 1e6}).height;
    const std::string paragraph = text_.substr(start, newline - start);
    Size size = TextMeasure::measure(paragraph.empty() ? " " : paragraph, font, {width, 1e9});
    // The line count is recovered from the height: 54 points at 18 a line is 3 lines, which adds
    // two line spacings.
    const double lines = lineHeight > 0 ? std::max(1.0, std::round(size.height / lineHeight)) : 1;
    if (start > 0) height += style_.paragraphSpacing;
    height += size.height + (lines - 1) * style_.lineSpacing;
    // An empty paragraph is measured as a space for its height, but adds only the indent to the
    // width.
    widest = std::max(widest, left + (paragraph.empty() ? 0 : size.width));
    start = newline + 1;
  }
  return Size{std::min(widest, constraint.width), std::min(height, constraint.height)};
}

void AttributedLabel::setAttributedText(const AttributedString& text) {
  text_ = text;
  setNeedsDisplay();
}

std::vector<TextRange> AttributedTextDriver::emphasisedRanges(const AttributedString& text) {
  std::vector<TextRange> ranges;
  for (const auto& run : text.runs()) {
    // A run set back to the base font and colour counts as plain again.
    if (run.font == text.baseFont() && run.color == text.baseColor()) continue;
    // Touching runs join even when their looks differ: {2, 3} and {5, 4} become {2, 7}.
    if (!ranges.empty() && ranges.back().end() == run.range.location)
      ranges.back().length += run.range.length;
    else
      ranges.push_back(run.range);
  }
  return ranges;
}

std::vector<std::string> AttributedTextDriver::emphasised(const AttributedLabel& label) {
  std::vector<std::string> texts;
  const std::string& whole = label.attributedText().string();
  for (const TextRange& range : emphasisedRanges(label.attributedText()))
    texts.push_back(whole.substr(range.location, range.length));
  return texts;
}

}  // namespace hostkit
