#ifndef HOSTKIT_UI_ACTIVITYINDICATOR_H
#define HOSTKIT_UI_ACTIVITYINDICATOR_H

#include "hostkit/ui/views/View.h"

namespace hostkit {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// A small spinner inside a row or a bar (20 points square, 37 when large).
// It spins between start and stop; stopped, it hides unless told not to.
class ActivityIndicator : public View {
 public:
  explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
  std::string className() const override { return "ActivityIndicator"; }

  ActivityIndicatorStyle style() const { return style_; }
  // Takes the style's size, keeping the centre.
  void setStyle(ActivityIndicatorStyle style);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // Test driver: how many times a stopped spinner was started.
  int startCount() const { return starts_; }
  void drawContent(Canvas& canvas) const override;

 private:
  ActivityIndicatorStyle style_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
  int starts_ = 0;
};

}  // namespace hostkit

#endif
