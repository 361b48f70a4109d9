/*
 * Starts a throwaway X server with its window manager for window tests, and finds and runs helper
 * programs. The constructor looks for the needed programs, spawns Xvfb, reads the display number
 * back through a pipe, points DISPLAY at it, then starts openbox and waits until a window really
 * gets mapped. A failed step leaves its reason in missing_ and pid_ at -1, which running() reports
 * as no server. DISPLAY belongs to the whole process, so stop() has to put the earlier value back.
 */
#include "tests/support/hostkit/window/XvfbServer.h"

#include <X11/Xlib.h>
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
  // Takes one byte at a time up to the newline, so "99\n" gives "99". End of file, an error or the
  // timeout returns what has arrived so far, which is empty if nothing has.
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

// Whether a window shown on the display is mapped within `waitMs`: the window
// manager (once one has the display) maps what is shown, and one still
// starting may drop the request, which a later probe sees.
bool probeMapsWithin(Display* display, int waitMs) {
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  // Selected before the map request, or the MapNotify could go unreported.
  XSelectInput(display, probe, StructureNotifyMask);
  XMapWindow(display, probe);
  XFlush(display);
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMs);
  bool mapped = false;
  XEvent event;
  while (!mapped && SteadyClock::now() < deadline) {
    if (XCheckTypedWindowEvent(display, probe, MapNotify, &event)) {
      mapped = true;
    } else {
      poll(nullptr, 0, 10);
    }
  }
  XDestroyWindow(display, probe);
  // Discards the events still queued for this probe, so they do not pile up for the next one.
  XSync(display, True);
  return mapped;
}

// Whether a window manager runs on the display and maps windows (within the start timeout).
bool waitForWindowManager(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  bool running = false;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (!running && SteadyClock::now() < deadline) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &left, &data) == Success) {
      // The call also succeeds when the property is absent; type None tells that case apart.
      running = type != None && count > 0;
      if (data) XFree(data);
    }
    if (!running) poll(nullptr, 0, 10);
  }
  // Both waits share one deadline. Each probe gets up to a second and a new window, so the last
  // one may run about a second past it.
  bool mapping = false;
  while (running && !mapping && SteadyClock::now() < deadline) mapping = probeMapsWithin(display, 1000);
  XCloseDisplay(display);
  return mapping;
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
  for (const char* program : {"Xvfb", "xdotool", "openbox"}) {
    if (!onPath(program)) {
      missing_ = std::string(program) + " is not installed (Debian packages xvfb, xdotool and openbox)";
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
  // The parent's copy of the write end must go, or an Xvfb that dies early would not show as end
  // of file and the read would wait out its timeout.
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
  // Openbox is given no display argument, so DISPLAY has to be set before it is spawned.
  setenv("DISPLAY", display_.c_str(), 1);
  startWindowManager();
}

void XvfbServer::startWindowManager() {
  windowManagerPid_ = spawnChild({"openbox", "--sm-disable"});
  if (windowManagerPid_ > 0 && waitForWindowManager(display_)) return;
  missing_ = "openbox did not start";
  stop();
}

void XvfbServer::stop() {
  // The window manager goes first, while its server still runs. Resetting both pids makes a second
  // call harmless, as when the destructor follows a failed start.
  if (windowManagerPid_ > 0) stopChild(windowManagerPid_);
  windowManagerPid_ = -1;
  if (pid_ <= 0) return;
  if (hadDisplay_) {
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  stopChild(pid_);
  pid_ = -1;
}

XvfbServer::~XvfbServer() { stop(); }

}  // namespace testsupport
