#include "tests/support/hostkit/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace testsupport {
namespace {

// Closes every descriptor from 3 up but `kept`.
void closeDescriptorsBut(int kept) {
  if (kept < 3) {
    close_range(3, UINT_MAX, 0);
    return;
  }
  if (kept > 3) close_range(3, kept - 1, 0);
  close_range(kept + 1, UINT_MAX, 0);
}

}  // namespace

pid_t spawnChild(const std::vector<std::string>& argv, const ChildPipes& pipes) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // A test that blocks signals for itself must not pass the block on: the
  // child is stopped and ended by signals.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);  // the test ended before the signal was asked for
  if (pipes.output >= 0 && dup2(pipes.output, STDOUT_FILENO) < 0) _exit(127);
  closeDescriptorsBut(pipes.inherited);
  execvp(args[0], args.data());
  _exit(127);
}

int waitForChild(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0 && errno != EINTR) return -1;  // not a child of ours (any more)
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    poll(nullptr, 0, 5);
  }
}

void stopChild(pid_t pid, int graceMs) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitForChild(pid, std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs));
}

}  // namespace testsupport
