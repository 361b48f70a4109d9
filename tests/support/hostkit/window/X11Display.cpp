#include "tests/support/hostkit/window/X11Display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>

namespace testsupport {
namespace {

Display* xlib(void* display) { return static_cast<Display*>(display); }

// Xlib's default answer to an X error ends the process. A window may go
// between two questions about it (a window closing while the tree is walked,
// a test asking after a window it has lost): for the length of one question,
// an error on this connection makes Xlib's call answer nothing instead.
// Errors on any other connection go to the handler that was in place.
std::atomic<Display*> g_asking{nullptr};
std::atomic<XErrorHandler> g_previous{nullptr};

int onError(Display* display, XErrorEvent* error) {
  if (display == g_asking.load()) return 0;
  XErrorHandler previous = g_previous.load();
  return previous ? previous(display, error) : 0;
}

class ErrorsAnswerNothing {
 public:
  explicit ErrorsAnswerNothing(Display* display) : display_(display) {
    XSync(display_, False);  // what was asked before is answered before
    g_asking.store(display_);
    g_previous.store(XSetErrorHandler(&onError));
  }
  ~ErrorsAnswerNothing() {
    XSync(display_, False);  // the errors of requests without a reply come now
    XSetErrorHandler(g_previous.load());
    g_asking.store(nullptr);
  }
  ErrorsAnswerNothing(const ErrorsAnswerNothing&) = delete;
  ErrorsAnswerNothing& operator=(const ErrorsAnswerNothing&) = delete;

 private:
  Display* display_;
};

// The colour of one channel given its mask, as eight bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = mask >> shift;
  return static_cast<std::uint8_t>(value * 255 / top);
}

}  // namespace

X11Display::X11Display(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}

X11Display::~X11Display() {
  if (display_) XCloseDisplay(xlib(display_));
}

unsigned long X11Display::findWindow(const std::string& title) const {
  if (!display_) return 0;
  ErrorsAnswerNothing guard(xlib(display_));
  return findBelow(DefaultRootWindow(xlib(display_)), title);
}

unsigned long X11Display::findBelow(unsigned long window, const std::string& title) const {
  Display* d = xlib(display_);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  unsigned long found = 0;
  if (!XQueryTree(d, window, &root, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(d, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    // A window manager's frame holds the application's window.
    if (!found) found = findBelow(children[i], title);
  }
  if (children) XFree(children);
  return found;
}

hostkit::Size X11Display::size(unsigned long window) const {
  if (!display_ || !window) return {};
  ErrorsAnswerNothing guard(xlib(display_));
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(xlib(display_), window, &attributes)) return {};
  return {static_cast<double>(attributes.width), static_cast<double>(attributes.height)};
}

void X11Display::destroy(unsigned long window) const {
  if (!display_ || !window) return;
  ErrorsAnswerNothing guard(xlib(display_));
  XDestroyWindow(xlib(display_), window);
}

void X11Display::disconnectOwner(unsigned long window) const {
  if (!display_ || !window) return;
  ErrorsAnswerNothing guard(xlib(display_));
  XKillClient(xlib(display_), window);
}

hostkit::Frame X11Display::read(unsigned long window) const {
  hostkit::Frame frame;
  if (!display_ || !window) return frame;
  Display* d = xlib(display_);
  ErrorsAnswerNothing guard(d);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, window, &attributes)) return frame;
  XImage* image = XGetImage(d, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return frame;
  frame.width = attributes.width;
  frame.height = attributes.height;
  frame.rgba.resize(static_cast<size_t>(frame.width) * frame.height * 4);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      std::uint8_t* out = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
      out[0] = channel(pixel, image->red_mask);
      out[1] = channel(pixel, image->green_mask);
      out[2] = channel(pixel, image->blue_mask);
      out[3] = 255;
    }
  }
  XDestroyImage(image);
  return frame;
}

void X11Display::focus(unsigned long window) const {
  if (!display_) return;
  ErrorsAnswerNothing guard(xlib(display_));
  XSetInputFocus(xlib(display_), window, RevertToParent, CurrentTime);
}

void X11Display::unfocus() const {
  if (!display_) return;
  XSetInputFocus(xlib(display_), None, RevertToNone, CurrentTime);
  XSync(xlib(display_), False);
}

void X11Display::requestClose(unsigned long window) const {
  if (!display_ || !window) return;
  Display* d = xlib(display_);
  ErrorsAnswerNothing guard(d);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &event);
}

}  // namespace testsupport
