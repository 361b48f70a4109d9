// The in-app browser in a real window on a private X server, the host having
// opened it: mouse drags made with xdotool swipe the page back and forward
// and drag the bottom bar away and back, as a finger on the phone does.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientSdkFixture.h"
#include "client_sdk/BasicSDK/BasicSDK.h"
#include "client_sdk/view/CRVWebView.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/window/DesktopWindow.h"
#include "tests/support/hostkit/Eventually.h"
#include "tests/support/hostkit/SteppedClock.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"

namespace {

constexpr char kBrowserTitle[] = "gameshell browser test";

class CRVWebViewInAWindow : public ClientSdkTest {
 protected:
  void SetUp() override {
    ClientSdkTest::SetUp();
    if (HasFatalFailure()) return;
    SKIP_WITHOUT_XVFB(server);
    std::string error;
    window = hostkit::DesktopWindow::open(kBrowserTitle, 2, &error);
    ASSERT_TRUE(window) << error;
    id = window->x11Window();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(x.findWindow(kBrowserTitle), id);
    x.focus(id);
  }
  void TearDown() override {
    window.reset();
    ClientSdkTest::TearDown();
  }

  // Presses the left button at `from`, moves through `path` and lets go
  // (screen points, a pause between moves so that each is an event of its
  // own). The stepped clock stands still meanwhile: the stroke is quick.
  bool drag(hostkit::Point from, const std::vector<hostkit::Point>& path) {
    std::vector<std::string> command{"xdotool"};
    auto moveTo = [&](hostkit::Point at) {
      command.insert(command.end(),
                     {"mousemove", "--window", std::to_string(id), pixels(at.x), pixels(at.y), "sleep", "0.05"});
    };
    moveTo(from);
    command.insert(command.end(), {"mousedown", "1"});
    for (const hostkit::Point& at : path) moveTo(at);
    command.insert(command.end(), {"mouseup", "1"});
    return testsupport::runProgram(command) == 0;
  }
  std::string pixels(double points) const { return std::to_string(std::lround(points * window->scale())); }
  // Serves the window's events until `done` holds (at most ten seconds).
  bool until(const std::function<bool()>& done) {
    return testsupport::eventually(
        [&] {
          window->pumpEvents();
          return done();
        },
        std::chrono::seconds(10));
  }

  testsupport::SteppedClock clock;
  testsupport::XvfbServer server;
  testsupport::X11Display x{server.display()};
  std::unique_ptr<hostkit::DesktopWindow> window;
  unsigned long id = 0;
};

TEST_F(CRVWebViewInAWindow, MouseDragsOnThePageSwipeItBackAndForwardAndMoveTheBottomBar) {
  BasicSDK::sharedInstance().loadUrl("https://docs.example/", 3);  // as the host opens an address
  CRVWebView& browser = CRVWebView::loadWebView();
  hostkit::WebView* page = browser.crvWebView();
  ASSERT_NE(page, nullptr);
  page->setPageState("Docs", true, true);
  hostkit::View* bar = browser.bottomView();
  auto barShown = [bar] { return !bar->isHidden() && bar->alpha() == 1; };

  ASSERT_TRUE(drag({40, 250}, {{140, 250}, {240, 250}}));
  EXPECT_TRUE(until([page] { return page->backCount() == 1; })) << "a quick stroke to the right goes back";
  ASSERT_TRUE(drag({280, 250}, {{180, 250}, {80, 250}}));
  EXPECT_TRUE(until([page] { return page->forwardCount() == 1; })) << "one to the left goes forward";

  ASSERT_TRUE(drag({160, 150}, {{160, 220}, {160, 300}}));
  EXPECT_TRUE(until(barShown)) << "dragging down keeps the bar shown";
  ASSERT_TRUE(drag({160, 400}, {{160, 300}, {160, 200}}));
  ASSERT_TRUE(until([bar] { return bar->alpha() == 0; })) << "dragging up sends it away";
  hostkit::RunLoop::main().stepRefreshes(48);
  EXPECT_TRUE(bar->isHidden());
  ASSERT_TRUE(drag({160, 150}, {{160, 220}, {160, 300}}));
  EXPECT_TRUE(until(barShown)) << "and down brings it back";
  EXPECT_EQ(page->backCount(), 1);
  EXPECT_EQ(page->forwardCount(), 1);
}

}  // namespace
