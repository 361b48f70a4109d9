/*
 * Adapts the engine's float boxes to the whole-number measuring and drawing calls of a text font.
 * Both directions round widths through the same helper, so equally wide boxes give the font the
 * same wrap width.
 */
#include "crane2d/platform/ios/CustomFontDrawingHelper.h"

#include <algorithm>
#include <cmath>

#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {
namespace {

// Rounding down keeps a box from counting as wider than it is: 10.9 becomes 10, and negative sides
// become 0.
int64_t wholePoints(float value) { return std::max(0, hostkit::clampedFromDouble<int32_t>(std::floor(value))); }

}  // namespace

CCSize CustomFontDrawingHelper::sizeWithCustomFontConstrainedToSize(const char* text,
                                                                   const hostkit::TextFont& font,
                                                                   const CCSize& size) {
  const hostkit::TextExtent extent =
      font.measure(text != nullptr ? text : "", wholePoints(size.width), wholePoints(size.height));
  return CCSize(static_cast<float>(extent.width), static_cast<float>(extent.height));
}

void CustomFontDrawingHelper::drawInRectWithCustomFont(const char* text, const CCRect& rect,
                                                       const hostkit::TextFont& font,
                                                       hostkit::TextAlign alignment,
                                                       const CCTextCanvas& canvas) {
  if (text == nullptr || canvas.pixels == nullptr) return;
  // Only the rectangle's origin and width are passed on; its height does not limit the text.
  font.draw(text, canvas.pixels, canvas.width, canvas.height, hostkit::clampedFromDouble<int>(rect.origin.x),
            hostkit::clampedFromDouble<int>(rect.origin.y), static_cast<int>(wholePoints(rect.size.width)), alignment);
}

}  // namespace crane2d
