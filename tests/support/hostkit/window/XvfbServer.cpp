#include "tests/support/hostkit/window/XvfbServer.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/hostkit/ChildProcess.h"

namespace testsupport {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kStartTimeoutMs = 20000;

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

int runProgram(const std::vector<std::string>& argv, int timeoutMs) {
  const pid_t pid = spawnChild(argv);
  if (pid < 0) return -1;
  return waitForChild(pid, SteadyClock::now() + std::chrono::milliseconds(timeoutMs));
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
  const pid_t pid = spawnChild(
      {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
      ChildPipes{-1, ends[1]});
  close(ends[1]);
  const std::string number = pid > 0 ? readDisplayNumber(ends[0]) : "";
  close(ends[0]);
  if (number.empty()) {
    stopChild(pid);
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
  stopChild(pid_);
}

}  // namespace testsupport
