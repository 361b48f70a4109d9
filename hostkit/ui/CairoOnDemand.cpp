// The Cairo calls the kit makes, each handed on to Cairo opened on the first
// of them. The program does not link Cairo: a launch whose first frames draw
// no kit view never loads it, nor the pixman, X and font libraries it brings.
// A new Cairo call needs its line here (the link names the one missing).
#include <cairo.h>

#include "hostkit/foundation/LibraryOnDemand.h"

// Defines functions under Cairo's own names and with C linkage, so the kit's ordinary Cairo calls
// link to these. Each passes its arguments on unchanged through a macro, together with the library
// named here. Functions with a result also give the macro a value for failure: null for pointers,
// 0 for image measures and an error status for cairo_surface_status. The signatures must stay
// those of cairo.h, which declares the same names.
ON_DEMAND_LIBRARY(cairo, "libcairo.so.2")

#define CAIRO_CALL(name, failed, ...) ON_DEMAND_CALL(cairo(), name, failed, __VA_ARGS__)
#define CAIRO_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(cairo(), name, __VA_ARGS__)

extern "C" {

// Angles are in radians and run from the x axis towards positive y. An arc is joined to the
// current point by a straight line, which is how roundedRectPath in Canvas.cpp gets its sides.
void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
  CAIRO_CALL_VOID(cairo_arc, cr, xc, yc, radius, angle1, angle2);
}
void cairo_clip(cairo_t* cr) { CAIRO_CALL_VOID(cairo_clip, cr); }
// The results come back through the four pointers. Canvas::visibleBox sets its variables to 0
// beforehand, so values left unwritten would read as an empty box.
void cairo_clip_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2) {
  CAIRO_CALL_VOID(cairo_clip_extents, cr, x1, y1, x2, y2);
}
void cairo_close_path(cairo_t* cr) { CAIRO_CALL_VOID(cairo_close_path, cr); }
// The caller owns the context and must release it, as Compositor::draw does with cairo_destroy
// once the windows are drawn.
cairo_t* cairo_create(cairo_surface_t* target) { CAIRO_CALL(cairo_create, nullptr, target); }
void cairo_destroy(cairo_t* cr) { CAIRO_CALL_VOID(cairo_destroy, cr); }
void cairo_fill(cairo_t* cr) { CAIRO_CALL_VOID(cairo_fill, cr); }
cairo_font_options_t* cairo_font_options_create() { CAIRO_CALL(cairo_font_options_create, nullptr); }
void cairo_font_options_destroy(cairo_font_options_t* options) { CAIRO_CALL_VOID(cairo_font_options_destroy, options); }
void cairo_font_options_set_antialias(cairo_font_options_t* options, cairo_antialias_t antialias) {
  CAIRO_CALL_VOID(cairo_font_options_set_antialias, options, antialias);
}
void cairo_font_options_set_hint_metrics(cairo_font_options_t* options, cairo_hint_metrics_t hint_metrics) {
  CAIRO_CALL_VOID(cairo_font_options_set_hint_metrics, options, hint_metrics);
}
void cairo_font_options_set_hint_style(cairo_font_options_t* options, cairo_hint_style_t hint_style) {
  CAIRO_CALL_VOID(cairo_font_options_set_hint_style, options, hint_style);
}
cairo_pattern_t* cairo_get_source(cairo_t* cr) { CAIRO_CALL(cairo_get_source, nullptr, cr); }
cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
  CAIRO_CALL(cairo_image_surface_create, nullptr, format, width, height);
}
// Cairo draws in the caller's memory without copying it, so data must outlive the surface; stride
// is the distance in bytes between rows.
cairo_surface_t* cairo_image_surface_create_for_data(unsigned char* data, cairo_format_t format, int width, int height,
                                                     int stride) {
  CAIRO_CALL(cairo_image_surface_create_for_data, nullptr, data, format, width, height, stride);
}
cairo_surface_t* cairo_image_surface_create_from_png(const char* filename) {
  CAIRO_CALL(cairo_image_surface_create_from_png, nullptr, filename);
}
// The pixels belong to the surface and go with it. Compositor::draw checks the surface's status
// before it asks for them.
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
  CAIRO_CALL(cairo_image_surface_get_data, nullptr, surface);
}
// For the width and height, 0 is a result callers can test: Canvas::drawImage returns on it before
// it divides by either.
int cairo_image_surface_get_height(cairo_surface_t* surface) { CAIRO_CALL(cairo_image_surface_get_height, 0, surface); }
int cairo_image_surface_get_stride(cairo_surface_t* surface) { CAIRO_CALL(cairo_image_surface_get_stride, 0, surface); }
int cairo_image_surface_get_width(cairo_surface_t* surface) { CAIRO_CALL(cairo_image_surface_get_width, 0, surface); }
void cairo_line_to(cairo_t* cr, double x, double y) { CAIRO_CALL_VOID(cairo_line_to, cr, x, y); }
// The factors go in column by column, xx and yx before xy and yy; swapping the middle two would
// turn a rotation the other way.
void cairo_matrix_init(cairo_matrix_t* matrix, double xx, double yx, double xy, double yy, double x0, double y0) {
  CAIRO_CALL_VOID(cairo_matrix_init, matrix, xx, yx, xy, yy, x0, y0);
}
void cairo_move_to(cairo_t* cr, double x, double y) { CAIRO_CALL_VOID(cairo_move_to, cr, x, y); }
void cairo_new_sub_path(cairo_t* cr) { CAIRO_CALL_VOID(cairo_new_sub_path, cr); }
void cairo_paint(cairo_t* cr) { CAIRO_CALL_VOID(cairo_paint, cr); }
void cairo_paint_with_alpha(cairo_t* cr, double alpha) { CAIRO_CALL_VOID(cairo_paint_with_alpha, cr, alpha); }
void cairo_pattern_set_extend(cairo_pattern_t* pattern, cairo_extend_t extend) {
  CAIRO_CALL_VOID(cairo_pattern_set_extend, pattern, extend);
}
void cairo_pattern_set_filter(cairo_pattern_t* pattern, cairo_filter_t filter) {
  CAIRO_CALL_VOID(cairo_pattern_set_filter, pattern, filter);
}
// Ends what cairo_push_group began and leaves the group as the source. The two must be paired,
// since they also save and restore the drawing state.
void cairo_pop_group_to_source(cairo_t* cr) { CAIRO_CALL_VOID(cairo_pop_group_to_source, cr); }
void cairo_push_group(cairo_t* cr) { CAIRO_CALL_VOID(cairo_push_group, cr); }
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
  CAIRO_CALL_VOID(cairo_rectangle, cr, x, y, width, height);
}
void cairo_restore(cairo_t* cr) { CAIRO_CALL_VOID(cairo_restore, cr); }
void cairo_save(cairo_t* cr) { CAIRO_CALL_VOID(cairo_save, cr); }
void cairo_scale(cairo_t* cr, double sx, double sy) { CAIRO_CALL_VOID(cairo_scale, cr, sx, sy); }
void cairo_set_line_cap(cairo_t* cr, cairo_line_cap_t line_cap) { CAIRO_CALL_VOID(cairo_set_line_cap, cr, line_cap); }
void cairo_set_line_width(cairo_t* cr, double width) { CAIRO_CALL_VOID(cairo_set_line_width, cr, width); }
void cairo_set_operator(cairo_t* cr, cairo_operator_t op) { CAIRO_CALL_VOID(cairo_set_operator, cr, op); }
void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
  CAIRO_CALL_VOID(cairo_set_source_rgba, cr, red, green, blue, alpha);
}
void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
  CAIRO_CALL_VOID(cairo_set_source_surface, cr, surface, x, y);
}
void cairo_stroke(cairo_t* cr) { CAIRO_CALL_VOID(cairo_stroke, cr); }
void cairo_surface_destroy(cairo_surface_t* surface) { CAIRO_CALL_VOID(cairo_surface_destroy, surface); }
// Needed before pixels are read directly: Compositor::draw flushes before findUsedPart scans them.
void cairo_surface_flush(cairo_surface_t* surface) { CAIRO_CALL_VOID(cairo_surface_flush, surface); }
// The counterpart for writing: Cairo has to be told when pixels were changed without it.
void cairo_surface_mark_dirty(cairo_surface_t* surface) { CAIRO_CALL_VOID(cairo_surface_mark_dirty, surface); }
// The failure value is an error because 0 is CAIRO_STATUS_SUCCESS, and a caller that tests for
// success, as Compositor::draw does, would go on with a null surface.
cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  CAIRO_CALL(cairo_surface_status, CAIRO_STATUS_NO_MEMORY, surface);
}
void cairo_transform(cairo_t* cr, const cairo_matrix_t* matrix) { CAIRO_CALL_VOID(cairo_transform, cr, matrix); }
void cairo_translate(cairo_t* cr, double tx, double ty) { CAIRO_CALL_VOID(cairo_translate, cr, tx, ty); }
// dx and dy are both input and output. Being a distance, the pair is scaled and turned but not
// moved.
void cairo_user_to_device_distance(cairo_t* cr, double* dx, double* dy) {
  CAIRO_CALL_VOID(cairo_user_to_device_distance, cr, dx, dy);
}

}  // extern "C"
