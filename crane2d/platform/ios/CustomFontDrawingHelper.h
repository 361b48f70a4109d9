#ifndef CRANE2D_PLATFORM_IOS_CUSTOMFONTDRAWINGHELPER_H
#define CRANE2D_PLATFORM_IOS_CUSTOMFONTDRAWINGHELPER_H

#include <cstdint>

#include "crane2d/cocoa/CCGeometry.h"
#include "hostkit/media/TextFont.h"

namespace crane2d {

// An RGBA canvas that text is drawn into (premultiplied, rows top-down).
struct CCTextCanvas {
  std::uint8_t* pixels;
  int width;
  int height;
};

// Measures and draws text in a custom font, one registered by name with the
// custom-font manager rather than installed on the system.
class CustomFontDrawingHelper {
 public:
  // Word-wrapped within the size; sizes rounded up.
  static CCSize sizeWithCustomFontConstrainedToSize(const char* text, const hostkit::TextFont& font,
                                                    const CCSize& size);
  // Word-wrapped within the rectangle's width, first line at its top.
  static void drawInRectWithCustomFont(const char* text, const CCRect& rect,
                                       const hostkit::TextFont& font, hostkit::TextAlign alignment,
                                       const CCTextCanvas& canvas);
};

}  // namespace crane2d

#endif
