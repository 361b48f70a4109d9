// The Pango calls the kit makes to measure and draw text (and the one GObject
// call that gives Pango's objects back), each handed on to Pango's Cairo
// binding opened on the first of them. The program does not link Pango: a
// launch whose first frames show no kit text never loads it, nor GLib,
// HarfBuzz and the rest it brings. A new Pango call needs its line here (the
// link names the one missing).
#include <pango/pangocairo.h>

#include "hostkit/foundation/LibraryOnDemand.h"

// Provides the `pango()` that both macros below hand their calls to. The library named is the
// Cairo binding, which brings plain Pango and GObject in as its own dependencies.
ON_DEMAND_LIBRARY(pango, "libpangocairo-1.0.so.0")

#define PANGO_CALL(name, failed, ...) ON_DEMAND_CALL(pango(), name, failed, __VA_ARGS__)
#define PANGO_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(pango(), name, __VA_ARGS__)

extern "C" {

// These definitions stand under the library's own names, so each signature must match the one in
// the included headers, and the C linkage keeps the names callers link against. Layouts and
// contexts made by the calls below are given back through this one.
void g_object_unref(gpointer object) { PANGO_CALL_VOID(g_object_unref, object); }
// In calls that return something, the second macro argument is the result for a failed call. For
// pointers it is null, so a caller can get null where Pango itself would give an object.
PangoAttribute* pango_attr_font_desc_new(const PangoFontDescription* desc) {
  PANGO_CALL(pango_attr_font_desc_new, nullptr, desc);
}
// Alpha, like the colour channels below, runs from 0 to 65535, so half opaque is about 32768.
PangoAttribute* pango_attr_foreground_alpha_new(guint16 alpha) {
  PANGO_CALL(pango_attr_foreground_alpha_new, nullptr, alpha);
}
PangoAttribute* pango_attr_foreground_new(guint16 red, guint16 green, guint16 blue) {
  PANGO_CALL(pango_attr_foreground_new, nullptr, red, green, blue);
}
PangoAttribute* pango_attr_insert_hyphens_new(gboolean insert_hyphens) {
  PANGO_CALL(pango_attr_insert_hyphens_new, nullptr, insert_hyphens);
}
// The list takes ownership of `attr`; the caller must not destroy it or insert it again.
void pango_attr_list_insert(PangoAttrList* list, PangoAttribute* attr) {
  PANGO_CALL_VOID(pango_attr_list_insert, list, attr);
}
PangoAttrList* pango_attr_list_new() { PANGO_CALL(pango_attr_list_new, nullptr); }
// A layout keeps its own reference to a list set on it, so the caller still drops its own here
// after pango_layout_set_attributes.
void pango_attr_list_unref(PangoAttrList* list) { PANGO_CALL_VOID(pango_attr_list_unref, list); }
void pango_cairo_context_set_font_options(PangoContext* context, const cairo_font_options_t* options) {
  PANGO_CALL_VOID(pango_cairo_context_set_font_options, context, options);
}
PangoLayout* pango_cairo_create_layout(cairo_t* cr) { PANGO_CALL(pango_cairo_create_layout, nullptr, cr); }
// The default map stays Pango's and must not be unreffed, unlike a context made from it.
PangoFontMap* pango_cairo_font_map_get_default() { PANGO_CALL(pango_cairo_font_map_get_default, nullptr); }
void pango_cairo_font_map_set_default(PangoCairoFontMap* fontmap) {
  PANGO_CALL_VOID(pango_cairo_font_map_set_default, fontmap);
}
// Puts the layout's top left corner at Cairo's current point; the single-line call below takes
// that point as the left end of the baseline instead.
void pango_cairo_show_layout(cairo_t* cr, PangoLayout* layout) { PANGO_CALL_VOID(pango_cairo_show_layout, cr, layout); }
void pango_cairo_show_layout_line(cairo_t* cr, PangoLayoutLine* line) {
  PANGO_CALL_VOID(pango_cairo_show_layout_line, cr, line);
}
PangoFontDescription* pango_font_description_from_string(const char* str) {
  PANGO_CALL(pango_font_description_from_string, nullptr, str);
}
PangoFontDescription* pango_font_description_new() { PANGO_CALL(pango_font_description_new, nullptr); }
// `size` is in Pango units, 1024 to a device unit: a 17-pixel face takes 17 * 1024 = 17408.
void pango_font_description_set_absolute_size(PangoFontDescription* desc, double size) {
  PANGO_CALL_VOID(pango_font_description_set_absolute_size, desc, size);
}
void pango_font_description_set_family(PangoFontDescription* desc, const char* family) {
  PANGO_CALL_VOID(pango_font_description_set_family, desc, family);
}
void pango_font_description_set_style(PangoFontDescription* desc, PangoStyle style) {
  PANGO_CALL_VOID(pango_font_description_set_style, desc, style);
}
void pango_font_description_set_weight(PangoFontDescription* desc, PangoWeight weight) {
  PANGO_CALL_VOID(pango_font_description_set_weight, desc, weight);
}
PangoContext* pango_font_map_create_context(PangoFontMap* fontmap) {
  PANGO_CALL(pango_font_map_create_context, nullptr, fontmap);
}
// `index` counts bytes of the UTF-8 text, not characters: in "éa" the "a" is at 2. The rectangles
// come back in Pango units.
void pango_layout_get_cursor_pos(PangoLayout* layout, int index, PangoRectangle* strong_pos, PangoRectangle* weak_pos) {
  PANGO_CALL_VOID(pango_layout_get_cursor_pos, layout, index, strong_pos, weak_pos);
}
PangoLayoutIter* pango_layout_get_iter(PangoLayout* layout) { PANGO_CALL(pango_layout_get_iter, nullptr, layout); }
void pango_layout_get_size(PangoLayout* layout, int* width, int* height) {
  PANGO_CALL_VOID(pango_layout_get_size, layout, width, height);
}
// The fallback is an empty string rather than null, so the result can be read as text either way.
// The text belongs to the layout and must not be freed.
const char* pango_layout_get_text(PangoLayout* layout) { PANGO_CALL(pango_layout_get_text, "", layout); }
void pango_layout_index_to_line_x(PangoLayout* layout, int index, gboolean trailing, int* line, int* x_pos) {
  PANGO_CALL_VOID(pango_layout_index_to_line_x, layout, index, trailing, line, x_pos);
}
// FALSE is also Pango's answer for a point outside the layout, so a failed call looks like a miss.
gboolean pango_layout_xy_to_index(PangoLayout* layout, int x, int y, int* index, int* trailing) {
  PANGO_CALL(pango_layout_xy_to_index, FALSE, layout, x, y, index, trailing);
}
void pango_layout_iter_free(PangoLayoutIter* iter) { PANGO_CALL_VOID(pango_layout_iter_free, iter); }
int pango_layout_iter_get_baseline(PangoLayoutIter* iter) { PANGO_CALL(pango_layout_iter_get_baseline, 0, iter); }
void pango_layout_iter_get_line_extents(PangoLayoutIter* iter, PangoRectangle* ink_rect, PangoRectangle* logical_rect) {
  PANGO_CALL_VOID(pango_layout_iter_get_line_extents, iter, ink_rect, logical_rect);
}
// The line belongs to the layout and must not be changed or kept past it.
PangoLayoutLine* pango_layout_iter_get_line_readonly(PangoLayoutIter* iter) {
  PANGO_CALL(pango_layout_iter_get_line_readonly, nullptr, iter);
}
// FALSE means there is no further line, so a failed call ends a loop too. A new iterator already
// stands on the first line; handle that line before calling this.
gboolean pango_layout_iter_next_line(PangoLayoutIter* iter) { PANGO_CALL(pango_layout_iter_next_line, FALSE, iter); }
PangoLayout* pango_layout_new(PangoContext* context) { PANGO_CALL(pango_layout_new, nullptr, context); }
void pango_layout_set_alignment(PangoLayout* layout, PangoAlignment alignment) {
  PANGO_CALL_VOID(pango_layout_set_alignment, layout, alignment);
}
void pango_layout_set_attributes(PangoLayout* layout, PangoAttrList* attrs) {
  PANGO_CALL_VOID(pango_layout_set_attributes, layout, attrs);
}
void pango_layout_set_ellipsize(PangoLayout* layout, PangoEllipsizeMode ellipsize) {
  PANGO_CALL_VOID(pango_layout_set_ellipsize, layout, ellipsize);
}
void pango_layout_set_font_description(PangoLayout* layout, const PangoFontDescription* desc) {
  PANGO_CALL_VOID(pango_layout_set_font_description, layout, desc);
}
// A positive height is a limit in Pango units, a negative one a number of lines per paragraph: -2
// allows two. It takes effect only with ellipsizing on.
void pango_layout_set_height(PangoLayout* layout, int height) {
  PANGO_CALL_VOID(pango_layout_set_height, layout, height);
}
void pango_layout_set_indent(PangoLayout* layout, int indent) {
  PANGO_CALL_VOID(pango_layout_set_indent, layout, indent);
}
void pango_layout_set_spacing(PangoLayout* layout, int spacing) {
  PANGO_CALL_VOID(pango_layout_set_spacing, layout, spacing);
}
// `length` is in bytes, and -1 reads up to the terminating null.
void pango_layout_set_text(PangoLayout* layout, const char* text, int length) {
  PANGO_CALL_VOID(pango_layout_set_text, layout, text, length);
}
// In Pango units, so 100 pixels take 102400; -1 lifts the limit, and lines then do not wrap.
void pango_layout_set_width(PangoLayout* layout, int width) { PANGO_CALL_VOID(pango_layout_set_width, layout, width); }
void pango_layout_set_wrap(PangoLayout* layout, PangoWrapMode wrap) {
  PANGO_CALL_VOID(pango_layout_set_wrap, layout, wrap);
}

}  // extern "C"
