// The window tests' own X connection: a window that is gone by the time it
// is asked about answers nothing, where Xlib's own answer to the error would
// end the test's process.
#include "tests/support/hostkit/window/X11Display.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include "tests/support/hostkit/window/XvfbServer.h"

namespace {

TEST(X11Display, AWindowThatIsGoneAnswersNothingAndTheConnectionLivesOn) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  ASSERT_TRUE(x.isOpen());
  // Another program's windows, one of which it destroys.
  Display* owner = XOpenDisplay(server.display().c_str());
  ASSERT_NE(owner, nullptr);
  auto open = [owner](const char* title) {
    const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 40, 30, 0, 0, 0);
    XStoreName(owner, window, title);
    XMapWindow(owner, window);
    XSync(owner, False);
    return window;
  };
  const Window kept = open("kept");
  const Window gone = open("gone");
  ASSERT_EQ(x.findWindow("gone"), gone);
  XDestroyWindow(owner, gone);
  XSync(owner, False);

  EXPECT_EQ(x.size(gone).width, 0);
  EXPECT_TRUE(x.read(gone).rgba.empty());
  x.focus(gone);
  x.requestClose(gone);
  x.destroy(gone);
  EXPECT_EQ(x.findWindow("gone"), 0u);
  EXPECT_EQ(x.findWindow("kept"), kept) << "the connection lives on";
  EXPECT_GT(x.size(kept).width, 0);
  XCloseDisplay(owner);
}

}  // namespace
