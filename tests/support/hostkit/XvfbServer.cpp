/*
 * Starts a virtual X server for a test and points DISPLAY at it, then puts the old value back and
 * stops the server. The constructor checks for the programs, starts Xvfb and waits for its display
 * number; pid_ is set only after that, so the destructor does nothing when a step failed, and
 * missing_ holds the reason. The same spawn and bounded wait serve runProgram().
 */
#include "tests/support/hostkit/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testsupport {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kStartTimeoutMs = 20000;

// Starts a child that dies with the test; -1 when fork fails.
pid_t spawn(const std::vector<std::string>& argv, int keepFd = -1) {
  // Built before the fork, so the child has nothing to allocate before it runs the program.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before the prctl() call would send no signal, so the child checks that it
    // still has the same one.
    if (getppid() != parent) _exit(127);
    // Keeps the test's own pipes and sockets out of the child; standard input, output and error
    // stay shared.
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keepFd) close(fd);
    }
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits for the child to end until the deadline; its status, or -1.
int waitUntil(pid_t pid, SteadyClock::time_point deadline) {
  int status = 0;
  // A result of 0 means the child is still running. Both ways out reap it, so no zombie is left,
  // and a child ended by a signal gives -1 just as a timeout does.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (SteadyClock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    // With no descriptors to watch, this is a 5 ms sleep.
    poll(nullptr, 0, 5);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The display number Xvfb writes once it accepts connections.
std::string readDisplayNumber(int fd) {
  std::string number;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (SteadyClock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

}  // namespace

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A status of 127 can mean that the program could not be run, as the child exits with it when
// execvp() fails.
int runProgram(const std::vector<std::string>& argv, int timeoutMs) {
  const pid_t pid = spawn(argv);
  if (pid < 0) return -1;
  return waitUntil(pid, SteadyClock::now() + std::chrono::milliseconds(timeoutMs));
}

XvfbServer::XvfbServer() {
  for (const char* program : {"Xvfb", "xdotool"}) {
    if (!onPath(program)) {
      missing_ = std::string(program) + " is not installed (Debian packages xvfb and xdotool)";
      return;
    }
  }
  int ends[2];
  if (pipe(ends) != 0) {
    missing_ = "no pipe for Xvfb";
    return;
  }
  // Xvfb picks a free display by itself and writes its number to the descriptor named here, so
  // that one has to stay open in the child.
  const pid_t pid = spawn(
      {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
      ends[1]);
  // Without this the read would not see the end of the pipe if Xvfb exits early, and would wait
  // out the whole timeout.
  close(ends[1]);
  const std::string number = pid > 0 ? readDisplayNumber(ends[0]) : "";
  close(ends[0]);
  if (number.empty()) {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitUntil(pid, SteadyClock::now() + std::chrono::seconds(5));
    }
    missing_ = "Xvfb did not start";
    return;
  }
  pid_ = pid;
  display_ = ":" + number;
  if (const char* previous = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    previousDisplay_ = previous;
  }
  setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  if (hadDisplay_) {
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  kill(pid_, SIGTERM);
  waitUntil(pid_, SteadyClock::now() + std::chrono::seconds(5));
}

}  // namespace testsupport
