#ifndef HOSTKIT_UI_SCROLLVIEW_H
#define HOSTKIT_UI_SCROLLVIEW_H

#include "hostkit/ui/containers/Scrollable.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

// A view showing a window onto a larger content area. The offset is the
// content point at the view's top left; subviews stand in content points.
class ScrollView : public View, public Scrollable {
 public:
  // Cuts its content to its bounds, as a window onto it does.
  ScrollView() { setClipsToBounds(true); }
  explicit ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }
  std::string className() const override { return "ScrollView"; }

  const Size& contentSize() const { return contentSize_; }
  void setContentSize(const Size& size) { contentSize_ = size; }
  const Point& contentOffset() const { return offset_; }
  // Any offset is taken; scrolling by a finger stays within the content.
  virtual void setContentOffset(const Point& offset, bool animated = false);
  // The largest offset that still shows content to the bottom edge.
  Point maximumOffset() const;
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  // Whether the view scrolls past its content and springs back.
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }

  // Test driver: scrolls as a finger would, within the content.
  void scrollBy(double dx, double dy);
  bool canScrollContent() const override;
  void scrollContentBy(double dx, double dy) override { scrollBy(dx, dy); }

 private:
  Size contentSize_;
  Point offset_;
  bool scrollEnabled_ = true;
  bool bounces_ = true;
};

}  // namespace hostkit

#endif
