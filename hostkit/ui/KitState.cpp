#include "hostkit/ui/KitState.h"

namespace hostkit {

KitState& kitState() {
  // Never destroyed: windows and responders may go while statics go at exit.
  static auto* state = new KitState;
  return *state;
}

}  // namespace hostkit
