/*
 * Lays text out with Pango and answers from that one layout how large it is, how it is painted,
 * where a caret stands and which byte a point falls on. The constructor does the fitting: it
 * wraps, drops lines past the limits, adds an ellipsis where the mode asks, and keeps the shown
 * line count and size for later calls. Alignment is not handed to Pango: drawing and both caret
 * calls shift a line by the same share of its spare width, which keeps clicks and glyphs together.
 * Layouts share one context, released at exit.
 */
#include "hostkit/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "hostkit/foundation/Utf8.h"
#include "hostkit/ui/ImageCache.h"

namespace hostkit {
namespace {

// Appended after the requested family, so a family that is not installed, or lacks a glyph, falls
// through to these in order.
constexpr const char* kFallbackFamilies = "DejaVu Sans,WenQuanYi Micro Hei";

PangoContext* g_context = nullptr;

// Pango's context and font map, and the decoded images, are given back at
// exit. Cairo's own caches stay until the process ends: resetting them while
// anything still holds a Cairo object fails an assertion of Cairo's.
void releaseFonts() {
  g_object_unref(g_context);
  // Cleared so that a call after the release builds a new context instead of using a freed one.
  g_context = nullptr;
  pango_cairo_font_map_set_default(nullptr);
  ImageCache::clear();
}

// One context for measuring and drawing, without hinting, so sizes do not
// depend on the scale a frame is drawn at.
PangoContext* sharedContext() {
  if (g_context) return g_context;
  // Registered only on the path that builds a context, so the handler finds one to give back.
  std::atexit(releaseFonts);
  g_context = [] {
    PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    return made;
  }();
  return g_context;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

PangoEllipsizeMode ellipsisFor(LineBreak mode) {
  switch (mode) {
    case LineBreak::TruncateHead: return PANGO_ELLIPSIZE_START;
    case LineBreak::TruncateMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreak::TruncateTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
  }
}

double toPoints(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// How much of the room beside a line goes to its left.
double leftShare(TextAlignment alignment) {
  return alignment == TextAlignment::Center ? 0.5 : alignment == TextAlignment::Right ? 1 : 0;
}

// The cap keeps an infinite or huge extent inside an int: 1e6 points times Pango's 1024 units is
// about 1.02e9, under the limit of about 2.15e9.
int toUnits(double points) { return static_cast<int>(std::lround(std::min(points, 1e6) * PANGO_SCALE)); }

// The bottom of each line, in Pango units from the layout's top.
std::vector<int> lineBottoms(PangoLayout* layout) {
  // Pango keeps one line even for empty text, so the result has at least one entry and callers may
  // index fit - 1 once fit is 1 or more.
  std::vector<int> bottoms;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    bottoms.push_back(logical.y + logical.height);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  return bottoms;
}

// A word broken across lines shows no hyphen at the break, as on the phone.
PangoAttrList* withoutHyphens(PangoAttrList* attributes) {
  // The list takes ownership of the attribute, which by default spans the whole text.
  if (PangoAttribute* noHyphens = pango_attr_insert_hyphens_new(FALSE)) pango_attr_list_insert(attributes, noHyphens);
  return attributes;
}

}  // namespace

const PangoFontDescription* TextLayout::describe(const Font& font) {
  static std::map<std::tuple<std::string, double, bool>, PangoFontDescription*> faces;
  // A new key starts as a null pointer; holding a reference lets the face built below fill the map
  // entry itself. Callers borrow the face and must not free it.
  PangoFontDescription*& face = faces[std::make_tuple(font.name, font.size, font.bold)];
  if (face) return face;
  // "Family-Style" names: the style part picks weight and slant.
  std::string family = font.name;
  std::string style;
  // The last dash splits the name: "Helvetica-BoldOblique" gives family "Helvetica" and style
  // "BoldOblique", so both bold and italic. Without a dash the style stays empty and only
  // font.bold decides the weight.
  const size_t dash = family.rfind('-');
  if (dash != std::string::npos) {
    style = family.substr(dash + 1);
    family.resize(dash);
  }
  face = pango_font_description_new();
  const std::string families = family.empty() ? kFallbackFamilies : family + "," + kFallbackFamilies;
  pango_font_description_set_family(face, families.c_str());
  const bool bold = font.bold || style.find("Bold") != std::string::npos || endsWith(style, "Medium");
  pango_font_description_set_weight(face, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  if (style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos) {
    pango_font_description_set_style(face, PANGO_STYLE_ITALIC);
  }
  // An absolute size is not scaled by the screen's resolution, so a 12-point font is 12 layout
  // units high in em terms. Negative sizes become 0.
  pango_font_description_set_absolute_size(face, std::max(font.size, 0.0) * PANGO_SCALE);
  return face;
}

TextLayout::TextLayout(const std::string& text, const Font& font, const Options& options, PangoAttrList* runs) {
  layout_ = pango_layout_new(sharedContext());
  pango_layout_set_font_description(layout_, describe(font));
  pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  // Either the caller's runs or a fresh list is owned here; the layout takes its own reference, so
  // ours is dropped right after.
  PangoAttrList* attributes = withoutHyphens(runs ? runs : pango_attr_list_new());
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
  pango_layout_set_spacing(layout_, toUnits(options.lineSpacing));
  pango_layout_set_indent(layout_, toUnits(options.firstLineIndent));
  // Without a width Pango breaks only at line breaks in the text, which is what Clip and an
  // unbounded width need. The word modes fall back to breaking inside a word too wide for a line.
  if (options.mode != LineBreak::Clip && std::isfinite(options.width)) {
    pango_layout_set_width(layout_, toUnits(std::max(options.width, 0.0)));
    pango_layout_set_wrap(layout_, options.mode == LineBreak::ByCharacter ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  }
  // Empty text leaves shown_ at 0 and size_ at zero, so draw paints nothing, yet the layout can
  // still place a caret.
  if (text.empty()) return;

  std::vector<int> bottoms = lineBottoms(layout_);
  // Counts the lines to show, first by the line limit, then by height. With bottoms at 20, 40 and
  // 60 points and a maxHeight of 45, the third is dropped and fit is 2. The first line stays
  // however small the height, and the spare unit in room forgives rounding.
  size_t fit = bottoms.size();
  if (options.lines > 0) fit = std::min(fit, static_cast<size_t>(options.lines));
  const int room = toUnits(options.maxHeight) + 1;
  while (fit > 1 && bottoms[fit - 1] > room) --fit;
  // Lines are counted before any ellipsis is set, because only then is it known that text is left
  // over. The height given to Pango is the bottom of the last line that fits, and the bottoms are
  // read again since ellipsizing changes the lines.
  if (fit < bottoms.size() && ellipsisFor(options.mode) != PANGO_ELLIPSIZE_NONE) {
    pango_layout_set_ellipsize(layout_, ellipsisFor(options.mode));
    pango_layout_set_height(layout_, bottoms[fit - 1]);
    bottoms = lineBottoms(layout_);
    fit = std::min(fit, bottoms.size());
  }
  shown_ = static_cast<int>(fit);

  int widest = 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  for (int i = 0; i < shown_; ++i) {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    // The line's x counts too, so a first-line indent widens the measured size.
    widest = std::max(widest, logical.x + logical.width);
    pango_layout_iter_next_line(it);
  }
  pango_layout_iter_free(it);
  size_ = Size{toPoints(widest), toPoints(bottoms[fit - 1])};
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

void TextLayout::draw(cairo_t* cairo, Point origin, double width, TextAlignment alignment, const Color& color) const {
  const double share = leftShare(alignment);
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  for (int i = 0; i < shown_; ++i) {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    // The spare room is what remains right of the line's end: a 60-point line in a width of 100
    // moves 20 points when centred and 40 when aligned right. lineShift must use the same sum, or
    // carets would stand apart from the glyphs.
    const double x = origin.x + toPoints(logical.x) + share * (width - toPoints(logical.x + logical.width));
    cairo_move_to(cairo, x, origin.y + toPoints(pango_layout_iter_get_baseline(it)));
    pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(it));
    pango_layout_iter_next_line(it);
  }
  pango_layout_iter_free(it);
}

double TextLayout::lineShift(int line, double width, TextAlignment alignment) const {
  const double share = leftShare(alignment);
  if (share == 0) return 0;  // also where the width is unbounded
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  for (int i = 0; i < line; ++i) pango_layout_iter_next_line(it);
  PangoRectangle logical;
  pango_layout_iter_get_line_extents(it, nullptr, &logical);
  pango_layout_iter_free(it);
  return share * (width - toPoints(logical.x + logical.width));
}

TextLayout::Caret TextLayout::caretAt(size_t offset, double width, TextAlignment alignment) const {
  // An offset past the end is held to the text's length, which puts the caret after the last
  // character.
  const int index = static_cast<int>(std::min(offset, std::strlen(pango_layout_get_text(layout_))));
  PangoRectangle caret;
  pango_layout_get_cursor_pos(layout_, index, &caret, nullptr);
  int line = 0;
  pango_layout_index_to_line_x(layout_, index, false, &line, nullptr);
  const double x = toPoints(caret.x) + lineShift(line, width, alignment);
  return Caret{x, toPoints(caret.y), toPoints(caret.height)};
}

size_t TextLayout::offsetAt(Point point, double width, TextAlignment alignment) const {
  const char* text = pango_layout_get_text(layout_);
  // The line first, so its alignment shift can be taken off the x.
  int line = 0;
  // Here `line` first receives a byte index on the row under the point; the next call turns that
  // index into the row's number. A point above the text counts as the first row.
  pango_layout_xy_to_index(layout_, 0, toUnits(std::max(point.y, 0.0)), &line, nullptr);
  pango_layout_index_to_line_x(layout_, line, false, &line, nullptr);
  const double x = point.x - lineShift(line, width, alignment);
  int index = 0;
  int trailing = 0;
  pango_layout_xy_to_index(layout_, toUnits(std::max(x, 0.0)), toUnits(std::max(point.y, 0.0)), &index, &trailing);
  const std::string all = text;
  size_t offset = static_cast<size_t>(std::max(index, 0));
  // Pango reports a hit on a character's far half as a count of characters, not bytes, so the
  // offset moves on by whole UTF-8 characters and never lands inside one.
  for (; trailing > 0; --trailing) offset = nextCharacterStart(all, offset);
  return offset;
}

}  // namespace hostkit
