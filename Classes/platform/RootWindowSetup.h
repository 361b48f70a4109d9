#ifndef CLASSES_PLATFORM_ROOTWINDOWSETUP_H
#define CLASSES_PLATFORM_ROOTWINDOWSETUP_H

#include <memory>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/views/View.h"
#include "hostkit/ui/views/ViewController.h"

// Makes the application's root window (key and visible) with a root
// controller (`controller`, or a plain one) whose view holds `content` (the
// view showing the game's GL view; none in tests of the screens alone), and
// hands window and view to the loading indicator as its hosts.
void makeRootWindow(const hostkit::Rect& frame, std::shared_ptr<hostkit::View> content = nullptr,
                    std::shared_ptr<hostkit::ViewController> controller = nullptr);
// Drops the indicator's hosts and the root window, at termination.
void clearRootWindow();

#endif
