#ifndef HOSTKIT_UI_TOUCHROUTER_H
#define HOSTKIT_UI_TOUCHROUTER_H

#include <map>
#include <memory>
#include <vector>

#include "hostkit/ui/input/Responder.h"

namespace hostkit {

class View;

// The screen's touches, as the platform delivers them (screen points), sent
// to the frontmost visible, interactive view under each finger where it
// went down: the top shown alert takes every finger while one is shown;
// otherwise the windows are asked from the front. The receiving view keeps
// the finger until it is lifted and gets a touch of its own, stable for the
// finger's life, located in its own points. Main thread only.
class TouchRouter : public Responder {
 public:
  static TouchRouter& shared();

  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

  // The view a screen touch went to, or null.
  View* receiver(const Touch* touch) const;

 private:
  friend void resetKitForFreshStart();  // lets go of every finger
  struct Route {
    std::shared_ptr<View> view;
    std::unique_ptr<Touch> local;
  };
  using Delivery = void (Responder::*)(const Touches&);

  void forward(const Touches& touches, TouchPhase phase, Delivery deliver);

  std::map<const Touch*, Route> routes_;
};

}  // namespace hostkit

#endif
