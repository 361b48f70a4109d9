/*
 * Follows one finger's drag and returns the pans and swipes it drives as a list for the caller to
 * fire. The constructor picks the recognisers, keepsDragFrom may thin them out, and moved, lifted
 * and cancelled then report the stages. panning_ links those calls: it is set when a pan begins,
 * and Changed, Ended and Cancelled are reported for pans only while it is set.
 */
#include "hostkit/ui/input/DragGestures.h"

#include <algorithm>
#include <cmath>

#include "hostkit/ui/views/View.h"

namespace hostkit {
namespace {

using State = GestureRecognizer::State;

void dropUnlessSimultaneous(std::vector<std::shared_ptr<GestureRecognizer>>& recognizers) {
  recognizers.erase(std::remove_if(recognizers.begin(), recognizers.end(),
                                   [](const auto& recognizer) { return !recognizer->recognizesSimultaneously(); }),
                    recognizers.end());
}

}  // namespace

DragGestures::DragGestures(View& touched) {
  for (View* view = &touched; view && !view_; view = view->superview()) {
    for (const auto& recognizer : view->gestureRecognizers()) {
      if (recognizer->kind() == GestureRecognizer::Kind::Pan) pans_.push_back(recognizer);
      if (recognizer->kind() == GestureRecognizer::Kind::Swipe) swipes_.push_back(recognizer);
    }
    if (!pans_.empty() || !swipes_.empty()) view_ = view->weak_from_this().lock();
  }
  // Recognisers are kept only together with their view, so a null view() also means that no pan or
  // swipe will be returned.
  if (!view_) {
    pans_.clear();
    swipes_.clear();
  }
}

bool DragGestures::keepsDragFrom(const View& scrolled) {
  // Recognisers on `scrolled` itself do not keep the drag; only those on another view within it
  // do.
  if (view_ && view_.get() != &scrolled && scrolled.contains(view_.get())) return true;
  dropUnlessSimultaneous(pans_);
  dropUnlessSimultaneous(swipes_);
  return false;
}

DragGestures::Recognitions DragGestures::moved(Point translation) {
  Recognitions made;
  if (!panning_) {
    // The straight distance counts: (6, 8) is exactly 10 and begins nothing, while (8, 8), about
    // 11.3, begins the pan.
    if (pans_.empty() || std::hypot(translation.x, translation.y) <= kTapSlop) return made;
    panning_ = true;
    // A pan of its own takes the drag from the swipes.
    if (std::any_of(pans_.begin(), pans_.end(), [](const auto& pan) { return !pan->recognizesSimultaneously(); }))
      swipes_.clear();
    for (const auto& pan : pans_) made.push_back({pan, State::Began, translation});
    return made;
  }
  for (const auto& pan : pans_) made.push_back({pan, State::Changed, translation});
  return made;
}

DragGestures::Recognitions DragGestures::lifted(Point translation, double seconds) {
  Recognitions made;
  if (panning_) {
    for (const auto& pan : pans_) made.push_back({pan, State::Ended, translation});
    panning_ = false;
  }
  // swipes_ was emptied if a pan of its own began, so one stroke can end a pan and make a swipe
  // only when the pans are simultaneous.
  if (const unsigned direction = swipeDirection(translation, seconds)) {
    for (const auto& swipe : swipes_)
      if (swipe->direction() & direction) made.push_back({swipe, State::Ended, {}});
  }
  return made;
}

DragGestures::Recognitions DragGestures::cancelled() {
  Recognitions made;
  if (panning_) {
    for (const auto& pan : pans_) made.push_back({pan, State::Cancelled, {}});
    panning_ = false;
  }
  return made;
}

// For example, (80, 30) in 0.3 seconds goes across with 80 along and 30 aside, within the 40
// allowed, and is a swipe to the right; (80, 50) is too slanted.
unsigned DragGestures::swipeDirection(Point translation, double seconds) {
  const bool across = std::fabs(translation.x) >= std::fabs(translation.y);
  const double along = std::fabs(across ? translation.x : translation.y);
  const double aside = std::fabs(across ? translation.y : translation.x);
  if (seconds > kSwipeMaxDuration || along < kSwipeMinDistance || aside > along * kSwipeMaxSlant) return 0;
  if (across) return translation.x > 0 ? GestureRecognizer::kRight : GestureRecognizer::kLeft;
  return translation.y > 0 ? GestureRecognizer::kDown : GestureRecognizer::kUp;
}

}  // namespace hostkit
