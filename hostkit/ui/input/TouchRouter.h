#ifndef HOSTKIT_UI_TOUCHROUTER_H
#define HOSTKIT_UI_TOUCHROUTER_H

#include <map>
#include <memory>
#include <vector>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/input/DragGestures.h"
#include "hostkit/ui/input/Responder.h"

namespace hostkit {

class GestureRecognizer;
class View;

// The screen's touches, as the platform delivers them (screen points), sent
// to the frontmost visible, interactive view under each finger where it
// went down: the top shown alert takes every finger while one is shown;
// otherwise the windows are asked from the front. The receiving view keeps
// the finger until it is lifted and gets a touch of its own, stable for the
// finger's life, located in its own points. A finger that moves further than
// a tap would drags: it drives the swipe and pan recognisers of the nearest
// view that has any (DragGestures, timed on hostkit's clock), and over
// content that scrolls it scrolls that instead when the innermost
// scrollable view under it is as near or nearer (the part of it where the
// finger went down follows the finger); recognisers recognised
// simultaneously still run beside the scrolling. The receiving view's touch
// is cancelled once the finger scrolls, a pan begins or a swipe is made. A
// finger lifted where a tap would be also fires the single-tap recognisers
// of the nearest view, from the receiver outwards, that has any, unless a
// view that takes taps itself (a control, a text input, a table cell) comes
// first. Main thread only.
class TouchRouter : public Responder {
 public:
  static TouchRouter& shared();

  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

  // The view a screen touch went to, or null.
  View* receiver(const Touch* touch) const;
  // The mouse wheel turned whole notches at a screen point (down and right
  // the content positive): the innermost view there that can scroll takes
  // them (Scrollable::scrollNotchesAt); false when none can.
  bool scrollWheel(const Point& screen, int dx, int dy);

 private:
  friend void resetKitForFreshStart();  // lets go of every finger
  struct Route {
    std::shared_ptr<View> view;
    std::unique_ptr<Touch> local;
    Point start;       // screen points
    double startTime;  // hostkit's clock
    DragGestures gestures;
    bool dragging = false;  // moved further than a tap
    bool letGo = false;     // the receiving view's touch was cancelled
    // Once the finger scrolls: the view it scrolls, and where it was last.
    std::shared_ptr<View> scrolled{};
    Point last{};
  };
  using Delivery = void (Responder::*)(const Touches&);

  void forward(const Touches& touches, TouchPhase phase, Delivery deliver);
  // Drags with the fingers that moved further than a tap: scrolls content
  // and drives recognisers, collecting what they make into `made`, taking
  // the fingers over from their views; the rest are left to deliver.
  Touches dragWith(const Touches& touches, TouchPhase phase, DragGestures::Recognitions& made);
  // The route's translation in its recognisers' view's points.
  static Point translation(const Route& route, Point screen);
  // The receiving view lets the finger go.
  static void letGo(Route& route, Point screen);
  // The tap recognisers the lifting fingers fire.
  std::vector<std::shared_ptr<GestureRecognizer>> tapRecognizers(const Touches& touches) const;

  std::map<const Touch*, Route> routes_;
};

}  // namespace hostkit

#endif
