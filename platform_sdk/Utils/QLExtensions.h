#ifndef PLATFORM_SDK_UTILS_QLEXTENSIONS_H
#define PLATFORM_SDK_UTILS_QLEXTENSIONS_H

#include <memory>
#include <string>

#include "hostkit/ui/views/Controls.h"

// Small additions to the view kit used across the SDK's screens.
namespace ql {

// "#ff6600", "0xFF6600" or "ff6600" (blanks around ignored); any other text
// gives the fallback colour (49, 186, 138).
hostkit::Color colorWithHexString(const std::string& text);
// A colour from 0-255 components.
inline hostkit::Color rgb(double red, double green, double blue, double alpha = 1) {
  return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

// Frame accessors, in points.
hostkit::Size size(const hostkit::View& view);
hostkit::Point origin(const hostkit::View& view);
// The frame's size (origin kept) or origin (size kept), as given.
void setSize(hostkit::View& view, const hostkit::Size& size);
void setOrigin(hostkit::View& view, const hostkit::Point& origin);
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
// Cuts the frame's origin and size to whole points (toward zero).
void roundOffFrame(hostkit::View& view);

// The size the text takes in the font on lines as long as it needs.
hostkit::Size textSize(const std::string& text, const hostkit::Font& font);

// A label at the rectangle's origin and width, as high as the text needs in
// the font (at most 1000 points), with as many lines as it takes.
std::shared_ptr<hostkit::Label> adjustLabel(const hostkit::Rect& rect, const std::string& text,
                                            const hostkit::Font& font);

// The SDK's standard buttons, stretching in width.
std::shared_ptr<hostkit::Button> getDefaultTitleButton(const hostkit::Rect& frame, const std::string& title);
std::shared_ptr<hostkit::Button> getOrangeTitleButton(const hostkit::Rect& frame, const std::string& title);
std::shared_ptr<hostkit::Button> getOrangeBackButton(const hostkit::Rect& frame, const std::string& title);
// A title button that acts only once its screen has input: an orange title
// while enabled, a grey one while not.
void setTitleButtonEnabled(hostkit::Button& button, bool enabled);

}  // namespace ql

#endif
