#include "hostkit/ui/views/Control.h"

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/drawing/KitPalette.h"

namespace hostkit {
namespace {

// The system's switch has one size whatever its frame.
constexpr double kTrackWidth = 51;
constexpr double kTrackHeight = 31;
constexpr double kKnobInset = 2;
constexpr Color kKnobEdge{0, 0, 0, 0.15};

}  // namespace

// A rounded track, filled with the on tint when on and white with a grey
// edge when off, and a white knob at the end the value names.
void Switch::drawContent(Canvas& canvas) const {
  const Rect track{0, 0, kTrackWidth, kTrackHeight};
  const double radius = kTrackHeight / 2;
  if (!isEnabled()) canvas.beginGroup();
  if (isOn()) {
    canvas.fillRect(track, onTintColor(), radius);
  } else {
    canvas.fillRect(track, palette::kWhite, radius);
    canvas.strokeRect(track, palette::kSwitchOffBorder, 1.5, radius);
  }
  const double knob = kTrackHeight - 2 * kKnobInset;
  const double x = isOn() ? kTrackWidth - kKnobInset - knob : kKnobInset;
  const Rect knobRect{x, kKnobInset, knob, knob};
  canvas.fillRect(knobRect, palette::kWhite, knob / 2);
  canvas.strokeRect(knobRect, kKnobEdge, 0.5, knob / 2);
  if (!isEnabled()) canvas.endGroup(0.5);
}

}  // namespace hostkit
