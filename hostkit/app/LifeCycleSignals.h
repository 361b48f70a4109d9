#ifndef HOSTKIT_APP_LIFECYCLESIGNALS_H
#define HOSTKIT_APP_LIFECYCLESIGNALS_H

#include <functional>

namespace hostkit {

// Process signals as life-cycle steps on the main run loop: SIGTERM and
// SIGINT terminate, SIGTSTP sends the application to the background and then
// stops the process, SIGCONT brings it back to the foreground, SIGUSR1 is a
// memory warning. The handlers only write the signal's number to a pipe; a
// reader thread posts the step to the main run loop.
bool installLifeCycleSignals();
// Default handlers again; the reader thread ends (tests).
void uninstallLifeCycleSignals();

// Test driver: what SIGTSTP does after the background step instead of
// stopping the process (null restores the stop).
void setSuspendForTests(std::function<void()> suspend);

}  // namespace hostkit

#endif
