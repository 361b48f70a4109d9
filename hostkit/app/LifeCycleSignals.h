#ifndef HOSTKIT_APP_LIFECYCLESIGNALS_H
#define HOSTKIT_APP_LIFECYCLESIGNALS_H

#include <functional>

namespace hostkit {

// Process signals as life-cycle steps on the main run loop: SIGTERM, SIGINT
// and SIGHUP (a closed terminal) terminate, SIGTSTP sends the application to
// the background and then stops the process, SIGCONT brings it back to the
// foreground, SIGUSR1 is a memory warning. A signal the process was started
// with ignored (SIGHUP under nohup) stays ignored.
//
// No handler runs for them: every thread blocks the six signals and one
// signal thread reads them from a signal descriptor, so a signal cannot land
// on a thread that never gets to handle it. Call this first in `main`, before
// any thread starts: threads inherit the calling thread's mask.
void blockLifeCycleSignals();
// Starts the signal thread (blocking the signals in the calling thread too);
// it posts each step to the main run loop.
bool installLifeCycleSignals();
// Ends the signal thread (tests). The signals stay blocked: one sent later
// waits for the next install.
void uninstallLifeCycleSignals();

// Test driver: what SIGTSTP does after the background step instead of
// stopping the process (null restores the stop).
void setSuspendForTests(std::function<void()> suspend);

}  // namespace hostkit

#endif
