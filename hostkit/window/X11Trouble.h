#ifndef HOSTKIT_WINDOW_X11TROUBLE_H
#define HOSTKIT_WINDOW_X11TROUBLE_H

#include <string>

namespace hostkit {

// Xlib's own answer to an X error (a window destroyed from outside: BadWindow,
// BadDrawable) or to a lost server is to end the process from whichever
// thread met it, racing the game's own exit. Once the window's connection is
// open, these catch both instead: the window counts as lost and the game ends
// through its termination steps. `display` is the window's Xlib Display;
// called on the thread that uses it, once per window.
void catchX11Trouble(void* display);
// What went wrong with the window's X connection; empty while nothing did.
std::string x11Trouble();

}  // namespace hostkit

#endif
