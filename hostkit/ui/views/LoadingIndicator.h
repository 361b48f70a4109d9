#ifndef HOSTKIT_UI_LOADINGINDICATOR_H
#define HOSTKIT_UI_LOADINGINDICATOR_H

#include <cstdint>

#include "hostkit/ui/views/View.h"

namespace hostkit {

// A busy spinner covering its host view. While shown it takes every touch
// aimed at the host. Starts hidden; delayed hides run on the main run loop's
// clock, and showing again cancels one that is pending.
class LoadingIndicator : public View {
 public:
  explicit LoadingIndicator(const Rect& hostBounds);
  ~LoadingIndicator() override;
  std::string className() const override { return "LoadingIndicator"; }

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double delay);
  bool isShown() const { return !isHidden(); }
  bool dimsBackground() const { return dim_; }
  void setDimsBackground(bool dim);
  // Whether the last show or hide was animated.
  bool lastChangeAnimated() const { return animated_; }
  void drawContent(Canvas& canvas) const override;

 private:
  void cancelPendingHide();

  bool dim_ = false;
  bool animated_ = false;
  std::uint64_t pendingHide_ = 0;
};

}  // namespace hostkit

#endif
