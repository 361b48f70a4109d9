// A message longer than the framework's alert can show is read by scrolling
// it: dragged, or turned by the wheel, to its end it shows its last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ClientSdkFixture.h"
#include "client_sdk/view/CRVAlterView.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using hostkit::Rect;

class Silent : public CRVAlterViewDelegate {
 public:
  void CRVAlterView_clickButtonAtIndex(CRVAlterView&, std::int64_t, bool, const std::string&) override {}
};

// Dots on every line but the last, a row of solid blocks: only the last
// line makes a long run of dark pixels.
std::string longMessage() {
  std::string text;
  for (int i = 0; i < 30; ++i) text += ".\n";
  return text + "\u2588\u2588\u2588\u2588\u2588\u2588";
}

// The longest run of dark pixels along one row of the box.
int longestDarkRun(const testsupport::KitFrame& screen, const Rect& box) {
  int longest = 0;
  for (double y = box.y; y < box.y + box.height; y += 1) {
    int run = 0;
    for (double x = box.x; x < box.x + box.width; x += 1) {
      const testsupport::KitRgb pixel = screen.at(x, y);
      run = (pixel[0] < 80 && pixel[1] < 80 && pixel[2] < 80) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

class CRVAlterViewScroll : public ClientSdkTest {
 protected:
  hostkit::TextView* messageView(CRVAlterView& alert) {
    for (const auto& sub : alert.subviews())
      if (auto shown = std::dynamic_pointer_cast<hostkit::TextView>(sub)) return shown.get();
    return nullptr;
  }

  testsupport::SteppedClock clock;
  testsupport::KitFrame screen = testsupport::KitFrame::ofScreen();
  Silent delegate;
};

TEST_F(CRVAlterViewScroll, ALongMessageScrolledToItsEndShowsItsLastLine) {
  ASSERT_TRUE(screen.ready());
  for (const bool byWheel : {false, true}) {
    auto alert = CRVAlterView::initWithTitle("", longMessage(), &delegate, "OK", "");
    alert->show();
    screen.presentSettled({255, 255, 255});
    hostkit::TextView* message = messageView(*alert);
    ASSERT_NE(message, nullptr);
    const Rect box = message->frameInWindow();
    EXPECT_LT(longestDarkRun(screen, box), 20) << "the first lines show, the last is out of sight";

    const hostkit::Point middle{box.x + box.width / 2, box.y + box.height / 2};
    if (byWheel) {
      for (int turn = 0; turn < 40; ++turn) hostkit::TouchRouter::shared().scrollWheel(middle, 0, 1);
    } else {
      for (int stroke = 0; stroke < 20; ++stroke) {
        hostkit::TouchDriver finger(hostkit::TouchRouter::shared());
        finger.began({{1, middle.x, box.y + box.height - 2}});
        finger.moved({{1, middle.x, box.y + box.height / 2}});
        finger.moved({{1, middle.x, box.y + 2}});
        finger.ended({{1, middle.x, box.y + 2}});
      }
    }
    screen.present({255, 255, 255});
    EXPECT_GT(longestDarkRun(screen, box), 60) << (byWheel ? "wheel" : "drag") << ": the blocks of the last line show";
    alert->hiddenAlterView(0);
    screen.presentSettled({255, 255, 255});
  }
}

}  // namespace
