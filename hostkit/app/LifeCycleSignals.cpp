#include "hostkit/app/LifeCycleSignals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <thread>

#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/RunLoop.h"

namespace hostkit {
namespace {

// SIGHUP: the terminal that started the game closed, or its ssh session was lost.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGTSTP, SIGCONT, SIGUSR1};

struct SignalThread {
  int signals = -1;  // the signal descriptor
  int stop = -1;     // an event descriptor that ends the thread
  std::thread thread;
};

SignalThread* g_signalThread = nullptr;
std::function<void()> g_suspend;

// The life-cycle signals but those the process was started with ignored
// (SIGHUP under nohup, SIGINT in a script's background job): a blocked signal
// is kept pending even when ignored, so the descriptor would read it.
sigset_t lifeCycleSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kSignals) {
    struct sigaction action {};
    if (::sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    sigaddset(&set, number);
  }
  return set;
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
    case SIGINT:
    case SIGHUP: cycle.terminate(); break;
    case SIGTSTP:
      cycle.enterBackground();
      suspend();
      break;
    case SIGCONT: cycle.enterForeground(); break;
    case SIGUSR1: cycle.memoryWarning(); break;
    default: break;
  }
}

void readSignals(int signals, int stop) {
  pollfd watched[] = {{signals, POLLIN, 0}, {stop, POLLIN, 0}};
  while (true) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    signalfd_siginfo info;
    const ssize_t count = ::read(signals, &info, sizeof info);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count != static_cast<ssize_t>(sizeof info)) return;
    const int number = static_cast<int>(info.ssi_signo);
    RunLoop::main().post([number] { deliver(number); });
  }
}

}  // namespace

void blockLifeCycleSignals() {
  const sigset_t set = lifeCycleSet();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool installLifeCycleSignals() {
  if (g_signalThread) return true;
  blockLifeCycleSignals();
  const sigset_t set = lifeCycleSet();
  const int signals = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signals < 0) return false;
  const int stop = ::eventfd(0, EFD_CLOEXEC);
  if (stop < 0) {
    ::close(signals);
    return false;
  }
  g_signalThread = new SignalThread{signals, stop, std::thread(readSignals, signals, stop)};
  return true;
}

void uninstallLifeCycleSignals() {
  if (!g_signalThread) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalThread->stop, &one, sizeof one);
  g_signalThread->thread.join();
  ::close(g_signalThread->signals);
  ::close(g_signalThread->stop);
  delete g_signalThread;
  g_signalThread = nullptr;
}

void setSuspendForTests(std::function<void()> suspend) { g_suspend = std::move(suspend); }

}  // namespace hostkit
