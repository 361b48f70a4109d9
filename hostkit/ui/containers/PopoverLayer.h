#ifndef HOSTKIT_UI_POPOVERLAYER_H
#define HOSTKIT_UI_POPOVERLAYER_H

#include <functional>
#include <string>

#include "hostkit/ui/views/View.h"

namespace hostkit {

// The clear layer a popover lays over its window: it holds the panel, draws
// its frame and the arrow to the anchor, and a touch that reaches it fell
// outside the panel.
class PopoverLayer : public View {
 public:
  PopoverLayer(const Rect& frame, std::function<void()> outside) : View(frame), outside_(std::move(outside)) {}
  std::string className() const override { return "PopoverLayer"; }
  void tapped() override;
  void drawContent(Canvas& canvas) const override;

  // Where the panel points (this layer's points) and from which side.
  void setAnchor(const Rect& anchor, unsigned arrow);

 private:
  std::function<void()> outside_;
  Rect anchor_;
  unsigned arrow_ = 0;
};

}  // namespace hostkit

#endif
