#ifndef HOSTKIT_FOUNDATION_TERMINATE_H
#define HOSTKIT_FOUNDATION_TERMINATE_H

#include <functional>

namespace hostkit {

// Ends the process with `code`: the one way native code quits. While a test
// hook is set the hook is called instead and terminate returns, so tests
// see the exit and the process goes on.
void terminate(int code);

using TerminateHook = std::function<void(int code)>;
// Sets (or, with an empty hook, clears) the test hook.
void setTerminateHook(TerminateHook hook);

// The application's ordered shutdown, run once, by terminate (not while a
// test hook is set) or by a program ending its main, before the process's
// static objects are destroyed. A terminate called while it runs returns.
using ExitSequence = std::function<void()>;
void setExitSequence(ExitSequence sequence);
void runExitSequence();

}  // namespace hostkit

#endif
