#include "hostkit/app/LifeCycleSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/RunLoop.h"

namespace hostkit {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGTSTP, SIGCONT, SIGUSR1};
// Signal numbers end the reader's reads; this byte ends the reader.
constexpr unsigned char kStopReader = 0;

volatile sig_atomic_t g_writeEnd = -1;
std::function<void()> g_suspend;

extern "C" void onSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // Non-blocking: with the pipe full the signal is dropped, never waited on.
  [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
  errno = saved;
}

void suspend() {
  if (g_suspend) {
    g_suspend();
  } else {
    ::raise(SIGSTOP);
  }
}

void deliver(int number) {
  LifeCycle& cycle = LifeCycle::shared();
  switch (number) {
    case SIGTERM:
    case SIGINT: cycle.terminate(); break;
    case SIGTSTP:
      cycle.enterBackground();
      suspend();
      break;
    case SIGCONT: cycle.enterForeground(); break;
    case SIGUSR1: cycle.memoryWarning(); break;
    default: break;
  }
}

void readSignals(int readEnd) {
  unsigned char byte = kStopReader;
  while (true) {
    const ssize_t count = ::read(readEnd, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0 || byte == kStopReader) break;
    const int number = byte;
    RunLoop::main().post([number] { deliver(number); });
  }
  ::close(readEnd);
}

void setHandlers(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

}  // namespace

bool installLifeCycleSignals() {
  if (g_writeEnd >= 0) return true;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  g_writeEnd = ends[1];
  std::thread(readSignals, ends[0]).detach();
  setHandlers(onSignal);
  return true;
}

void uninstallLifeCycleSignals() {
  if (g_writeEnd < 0) return;
  setHandlers(SIG_DFL);
  const int writeEnd = g_writeEnd;
  g_writeEnd = -1;
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &kStopReader, 1);
  ::close(writeEnd);
}

void setSuspendForTests(std::function<void()> suspend) { g_suspend = std::move(suspend); }

}  // namespace hostkit
