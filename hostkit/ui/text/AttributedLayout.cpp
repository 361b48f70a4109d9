/*
 * Lays out an attributed text as a stack of TextLayouts, one for each paragraph that has text. The
 * constructor does the measuring: it splits at line breaks, shifts the runs to each paragraph's
 * own offsets and records origins and the total size. draw then only adds the caller's origin.
 * Offsets stay in bytes, which is also how Pango indexes attributes.
 */
#include "hostkit/ui/text/AttributedLayout.h"

#include <algorithm>

namespace hostkit {
namespace {

// Clamped before the cast, since converting an out-of-range double is undefined; 0.5 becomes
// 32768.
guint16 channel(double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535 + 0.5); }

// The runs that fall in [start, end) as Pango attributes of that stretch.
PangoAttrList* runsBetween(const AttributedString& text, size_t start, size_t end) {
  PangoAttrList* list = pango_attr_list_new();
  for (const AttributedString::Run& run : text.runs()) {
    // A run over [4, 12) in the stretch [6, 20) is cut to [6, 12) and stored as 0 to 6.
    const size_t from = std::max(run.range.location, start), to = std::min(run.range.end(), end);
    if (from >= to) continue;
    PangoAttribute* attributes[] = {
        pango_attr_font_desc_new(TextLayout::describe(run.font)),
        pango_attr_foreground_new(channel(run.color.red), channel(run.color.green), channel(run.color.blue)),
        pango_attr_foreground_alpha_new(channel(run.color.alpha)),
    };
    for (PangoAttribute* attribute : attributes) {
      attribute->start_index = static_cast<guint>(from - start);
      attribute->end_index = static_cast<guint>(to - start);
      // The list takes ownership of the attribute, so it is not destroyed here.
      pango_attr_list_insert(list, attribute);
    }
  }
  return list;
}

const Font& fontAt(const AttributedString& text, size_t offset) {
  for (const AttributedString::Run& run : text.runs())
    if (offset >= run.range.location && offset < run.range.end()) return run.font;
  return text.baseFont();
}

}  // namespace

AttributedLayout::AttributedLayout(const AttributedString& text, double width, double maxHeight)
    : color_(text.baseColor()) {
  const std::string& whole = text.string();
  if (whole.empty()) return;
  const ParagraphStyle& style = text.paragraphStyle();
  const double right = style.tailIndent > 0 ? style.tailIndent : width + style.tailIndent;
  // The layout starts at the lesser indent; Pango's indent moves the first
  // line (a negative one moves the others instead).
  const double left = std::min(style.firstLineHeadIndent, style.headIndent);
  TextLayout::Options options;
  options.width = std::max(1.0, right - left);
  options.lineSpacing = style.lineSpacing;
  // A first indent of 0 with a head indent of 15 gives left 0 and -15 here, which moves the later
  // lines in by 15.
  options.firstLineIndent = style.firstLineHeadIndent - style.headIndent;
  double y = 0, widest = 0;
  for (size_t start = 0; start <= whole.size();) {
    // The first paragraph is laid out whatever the height, so a text that is not empty has
    // something to draw.
    if (y > maxHeight && !paragraphs_.empty()) break;
    size_t end = whole.find('\n', start);
    if (end == std::string::npos) end = whole.size();
    if (!paragraphs_.empty()) y += style.paragraphSpacing;
    // The paragraph spacing may have carried y past maxHeight, hence the floor of 0.
    options.maxHeight = std::max(0.0, maxHeight - y);
    Paragraph paragraph;
    paragraph.origin = Point{left, y};
    if (end > start) {
      paragraph.layout = std::make_unique<TextLayout>(whole.substr(start, end - start), fontAt(text, start), options,
                                                      runsBetween(text, start, end));
      widest = std::max(widest, left + paragraph.layout->size().width);
      y += paragraph.layout->size().height;
    } else {
      // A blank line is as high as a space. After a final line break start equals the text's size,
      // so it is held to the last byte to find a run's font.
      y += TextLayout(" ", fontAt(text, std::min(start, whole.size() - 1)), options).size().height;
    }
    paragraphs_.push_back(std::move(paragraph));
    start = end + 1;
  }
  size_ = Size{widest, y};
}

void AttributedLayout::draw(cairo_t* cairo, Point origin) const {
  for (const Paragraph& paragraph : paragraphs_) {
    if (!paragraph.layout) continue;
    const Point at{origin.x + paragraph.origin.x, origin.y + paragraph.origin.y};
    paragraph.layout->draw(cairo, at, paragraph.layout->size().width, TextAlignment::Left, color_);
  }
}

}  // namespace hostkit
