#ifndef PLATFORM_SDK_VIEW_QLLEFTTITLEBUTTON_QLLEFTTITLEBUTTON_H
#define PLATFORM_SDK_VIEW_QLLEFTTITLEBUTTON_QLLEFTTITLEBUTTON_H

#include <memory>
#include <string>

#include "hostkit/ui/views/Controls.h"

// A menu row: white, its title `leftWith` points from the left edge and a
// detail arrow fixed to the right edge.
class QLLeftTitleButton : public hostkit::Button {
 public:
  static std::shared_ptr<QLLeftTitleButton> getButtonWithFrame(const hostkit::Rect& frame, const std::string& title);
  using hostkit::Button::Button;
  std::string className() const override { return "QLLeftTitleButton"; }
  double leftWith() const { return leftWith_; }
  void setLeftWith(double left);
  // Where the title's label starts: `leftWith` from the left edge.
  double titleLeft() const { return leftWith_; }
  hostkit::ImageView& detailIcon() const { return *icon_; }
  // The title stands at `leftWith`, not centred as a plain button's.
  void drawContent(hostkit::Canvas& canvas) const override;

 private:
  double leftWith_ = 10;
  std::shared_ptr<hostkit::ImageView> icon_;
};

#endif
