#ifndef PLATFORM_SDK_VIEW_QLONEPOINTLINE_QLONEPOINTLINE_H
#define PLATFORM_SDK_VIEW_QLONEPOINTLINE_QLONEPOINTLINE_H

#include "hostkit/ui/views/View.h"

// A rule one point high along the top edge of its frame, stretching in width.
class QLOnePointLine : public hostkit::View {
 public:
  explicit QLOnePointLine(const hostkit::Rect& frame);
  std::string className() const override { return "QLOnePointLine"; }
  const hostkit::Color& lineColor() const { return lineColor_; }
  void setLineColor(const hostkit::Color& color);
  void drawContent(hostkit::Canvas& canvas) const override;

 private:
  hostkit::Color lineColor_{200 / 255.0, 200 / 255.0, 200 / 255.0, 1};
};

// Two dashed rules (3 on, 3 off, phase 1) across the full width: white at
// y 1, then RGB (231, 204, 159) at y 0.5.
class QLHorizontalDashedLine : public hostkit::View {
 public:
  explicit QLHorizontalDashedLine(const hostkit::Rect& frame) : hostkit::View(frame) {}
  std::string className() const override { return "QLHorizontalDashedLine"; }
  void drawContent(hostkit::Canvas& canvas) const override;
};

#endif
