#include "hostkit/window/X11Trouble.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstddef>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(xlib, "libX11.so.6")

namespace hostkit {
namespace {

// The window connection's first trouble.
constexpr std::size_t kTroubleLength = 160;
char g_trouble[kTroubleLength] = {};
std::atomic<bool> g_troubled{false};

// Called on the one thread that uses the connection; read on any other.
void note(const char* what) {
  if (g_troubled.load(std::memory_order_acquire)) return;
  std::size_t i = 0;
  for (; what[i] && i + 1 < kTroubleLength; ++i) g_trouble[i] = what[i];
  g_trouble[i] = '\0';
  g_troubled.store(true, std::memory_order_release);
}

int onError(Display* display, XErrorEvent* error) {
  char text[96] = "an X error";
  if (auto* errorText = xlib().function<decltype(XGetErrorText)>("XGetErrorText")) {
    errorText(display, error->error_code, text, sizeof text);
  }
  note(text);
  return 0;
}

int onLostServer(Display*) {
  note("the X server went away");
  return 0;
}

// Returning instead of exiting leaves the connection dead: Xlib's calls on it
// return at once from then on.
void afterLostServer(Display*, void*) {}

}  // namespace

void catchX11Trouble(void* display) {
  auto* setError = xlib().function<decltype(XSetErrorHandler)>("XSetErrorHandler");
  auto* setLost = xlib().function<decltype(XSetIOErrorHandler)>("XSetIOErrorHandler");
  auto* setExit = xlib().function<decltype(XSetIOErrorExitHandler)>("XSetIOErrorExitHandler");
  if (!display || !setError || !setLost || !setExit) return;
  g_troubled.store(false);
  setError(&onError);
  setLost(&onLostServer);
  setExit(static_cast<Display*>(display), &afterLostServer, nullptr);
}

std::string x11Trouble() { return g_troubled.load(std::memory_order_acquire) ? std::string(g_trouble) : std::string(); }

}  // namespace hostkit
