#ifndef HOSTKIT_UI_KITSTATE_H
#define HOSTKIT_UI_KITSTATE_H

#include <memory>
#include <vector>

namespace hostkit {

class AlertView;
class Responder;
class Window;

// What the view kit keeps for the whole process beside its shared objects,
// held in one place so a fresh start (FreshStart.h) empties all of it. The
// kit's classes read and change it through their own calls. Main thread only.
struct KitState {
  std::vector<Window*> windows;  // made visible, back to front
  Window* keyWindow = nullptr;
  std::vector<std::shared_ptr<AlertView>> alerts;  // shown, oldest first
  Responder* firstResponder = nullptr;
};

KitState& kitState();

}  // namespace hostkit

#endif
