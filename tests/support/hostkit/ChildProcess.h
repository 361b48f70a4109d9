#ifndef TESTS_SUPPORT_HOSTKIT_CHILDPROCESS_H
#define TESTS_SUPPORT_HOSTKIT_CHILDPROCESS_H

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// What a started child inherits besides stdin and stderr.
struct ChildPipes {
  int output = -1;     // becomes its stdout (-1: the test's own)
  int inherited = -1;  // stays open under its own number (-1: none)
};

// Starts `argv` (a bare program name is looked up on the PATH) as a child
// that goes with the test, even one that crashes: a child left behind would
// hold the test's output open and keep the test runner waiting. No other
// descriptor of the test reaches it. -1 when it cannot be started.
pid_t spawnChild(const std::vector<std::string>& argv, const ChildPipes& pipes = {});

// Waits for the child to end, killing it at the deadline; its exit status,
// or -1 when it was killed or ended by a signal.
int waitForChild(pid_t pid, std::chrono::steady_clock::time_point deadline);

// Asks the child to end (SIGTERM) and waits for it, killing it after `graceMs`.
void stopChild(pid_t pid, int graceMs = 5000);

}  // namespace testsupport

#endif
