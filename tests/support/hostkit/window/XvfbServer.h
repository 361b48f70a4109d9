#ifndef TESTS_SUPPORT_HOSTKIT_WINDOW_XVFBSERVER_H
#define TESTS_SUPPORT_HOSTKIT_WINDOW_XVFBSERVER_H

#include <string>
#include <vector>

namespace testsupport {

// A private X server (Xvfb) on a free display number with a window manager
// (openbox) on it, as on a desktop, started for a test and stopped with it;
// DISPLAY points at it meanwhile. A machine without Xvfb, openbox or xdotool
// gets no server and a reason to skip with.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return pid_ > 0; }
  // Why there is no server; empty while running.
  const std::string& missing() const { return missing_; }
  const std::string& display() const { return display_; }

 private:
  void startWindowManager();
  // The window manager, then the server; DISPLAY back as it was.
  void stop();

  int pid_ = -1;
  int windowManagerPid_ = -1;
  std::string display_;
  std::string missing_;
  std::string previousDisplay_;
  bool hadDisplay_ = false;
};

// Whether a program of that name is on the PATH.
bool onPath(const std::string& program);
// Runs a program to its end (bounded: killed after `timeoutMs`); its exit status, -1 when it did not end.
int runProgram(const std::vector<std::string>& argv, int timeoutMs = 20000);

}  // namespace testsupport

// Skips the test, saying why, when the server could not start.
#define SKIP_WITHOUT_XVFB(server) \
  if (!(server).running()) GTEST_SKIP() << "no X server for window tests: " << (server).missing()

#endif
