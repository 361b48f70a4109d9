#ifndef PLATFORM_SDK_UTILS_QLEXTENSIONS_H
#define PLATFORM_SDK_UTILS_QLEXTENSIONS_H

#include <string>

#include "hostkit/ui/View.h"

// Small additions to the view kit used across the SDK's screens.
namespace ql {

// "#ff6600", "0xFF6600" or "ff6600" (blanks around ignored); any other text
// gives the fallback colour (49, 186, 138).
hostkit::Color colorWithHexString(const std::string& text);

// Frame accessors, in points.
double left(const hostkit::View& view);
double top(const hostkit::View& view);
double right(const hostkit::View& view);
double bottom(const hostkit::View& view);
double width(const hostkit::View& view);
double height(const hostkit::View& view);
double centerX(const hostkit::View& view);
double centerY(const hostkit::View& view);
void setLeft(hostkit::View& view, double x);
void setTop(hostkit::View& view, double y);
// Moves the view so its right (bottom) edge lands there.
void setRight(hostkit::View& view, double right);
void setBottom(hostkit::View& view, double bottom);
void setCenterX(hostkit::View& view, double x);
void setCenterY(hostkit::View& view, double y);
// A negative size flips the edge: the frame is standardised.
void setWidth(hostkit::View& view, double width);
void setHeight(hostkit::View& view, double height);
// The centre in the view's own coordinates.
hostkit::Point centerPosition(const hostkit::View& view);

}  // namespace ql

#endif
