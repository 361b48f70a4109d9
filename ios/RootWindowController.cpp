/*
 * Forwards the view kit's rotation questions and events to the game's RootViewController, so the
 * rules live in one place; it holds only a reference, so that controller must outlive it.
 */
#include "ios/RootWindowController.h"

unsigned RootWindowController::supportedInterfaceOrientations() {
  return static_cast<unsigned>(game_.supportedInterfaceOrientations());
}

bool RootWindowController::shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) {
  return game_.shouldAutorotateToInterfaceOrientation(orientation);
}

void RootWindowController::willRotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation,
                                                            double /*duration*/) {
  game_.willRotateToInterfaceOrientation(orientation);
}

void RootWindowController::didRotateFromInterfaceOrientation(hostkit::InterfaceOrientation fromOrientation) {
  game_.didRotateFromInterfaceOrientation(fromOrientation);
}
