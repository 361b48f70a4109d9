/*
 * Builds a rule whose frame is one point high whatever height the caller passes, and redraws it
 * when its colour changes.
 */
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

QLOnePointLine::QLOnePointLine(const hostkit::Rect& frame)
    : hostkit::View(hostkit::Rect{frame.x, frame.y, frame.width, 1}) {
  setAutoresizingMask(hostkit::kFlexibleWidth);
}

void QLOnePointLine::setLineColor(const hostkit::Color& color) {
  lineColor_ = color;
  setNeedsDisplay();
}
