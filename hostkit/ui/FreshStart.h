#ifndef HOSTKIT_UI_FRESHSTART_H
#define HOSTKIT_UI_FRESHSTART_H

namespace hostkit {

// Takes the view kit back to how a new process finds it: no window shown or
// key, no root window, no alert shown (none answered: their callbacks do not
// run) or recorded, nothing focused, the keyboard down (the phone's, on the
// screen), no finger held, the pasteboard empty, no camera and the installed
// text metric. Objects that still hold views keep them; they are just no
// longer shown. The test programs run it between tests. Main thread only.
void resetKitForFreshStart();

}  // namespace hostkit

#endif
