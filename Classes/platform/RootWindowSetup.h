#ifndef CLASSES_PLATFORM_ROOTWINDOWSETUP_H
#define CLASSES_PLATFORM_ROOTWINDOWSETUP_H

#include "hostkit/foundation/Geometry.h"

// Makes the application's root window (key and visible) with a root
// controller whose view stands for the game's GL view, and hands both to the
// loading indicator as its hosts.
void makeRootWindow(const hostkit::Rect& frame);
// Drops the indicator's hosts and the root window, at termination.
void clearRootWindow();

#endif
