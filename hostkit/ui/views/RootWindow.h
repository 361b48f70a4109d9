#ifndef HOSTKIT_UI_ROOTWINDOW_H
#define HOSTKIT_UI_ROOTWINDOW_H

#include <memory>

#include "hostkit/ui/views/Window.h"

namespace hostkit {

// The application's root window, kept by the application controller
// (null before launch and after it is cleared).
Window* applicationRootWindow();
void setApplicationRootWindow(std::shared_ptr<Window> window);

}  // namespace hostkit

#endif
