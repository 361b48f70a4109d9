#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/HostingView.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

// Content that is not a kit view: records where its touches are and that
// each finger keeps one touch object.
class Surface : public Responder {
 public:
  void touchesBegan(const Touches& touches) override {
    for (Touch* t : touches) {
      began.push_back(t->location());
      first = t;
    }
  }
  void touchesMoved(const Touches& touches) override {
    for (Touch* t : touches) {
      moved.push_back(t->location());
      EXPECT_EQ(t, first);
    }
  }
  void touchesEnded(const Touches& touches) override { ended += static_cast<int>(touches.size()); }
  std::vector<Point> began;
  std::vector<Point> moved;
  int ended = 0;
  const Touch* first = nullptr;
};

class TouchRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    // The surface is drawn twice its size, 100 points down.
    host = std::make_shared<HostingView>(Rect{0, 100, 320, 380}, &surface, 2);
    window->addSubview(host);
    button = std::make_shared<Button>(Rect{10, 10, 100, 40});
    button->addTarget([this](Button&) { ++taps; });
    window->addSubview(button);
  }
  void tap(double x, double y) {
    finger.began({{1, x, y}});
    finger.ended({{1, x, y}});
  }
  Surface surface;
  std::shared_ptr<Window> window;
  std::shared_ptr<HostingView> host;
  std::shared_ptr<Button> button;
  TouchDriver finger{TouchRouter::shared()};
  int taps = 0;
};

TEST_F(TouchRouterTest, FingersGoToTheFrontmostViewUnderThemInItsOwnPoints) {
  tap(20, 20);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(surface.began.empty());

  finger.began({{1, 40, 140}});
  EXPECT_EQ(TouchRouter::shared().receiver(finger.touch(1)), host.get());
  // The finger stays with the view it went down on, even over the button.
  finger.moved({{1, 20, 20}});
  finger.ended({{1, 20, 20}});
  EXPECT_EQ(taps, 1);
  ASSERT_EQ(surface.began.size(), 1u);
  EXPECT_EQ(surface.began[0].x, 20);
  EXPECT_EQ(surface.began[0].y, 20);
  ASSERT_EQ(surface.moved.size(), 1u);
  EXPECT_EQ(surface.moved[0].y, -40);
  EXPECT_EQ(surface.ended, 1);

  // A disabled button takes the finger but does nothing; one lifted outside is no tap.
  button->setEnabled(false);
  tap(20, 20);
  button->setEnabled(true);
  finger.began({{1, 20, 20}});
  finger.ended({{1, 200, 20}});
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(surface.began.size() == 1u);
}

TEST_F(TouchRouterTest, IndicatorsAndAlertsKeepFingersFromWhatIsBehind) {
  auto hud = std::make_shared<LoadingIndicator>(window->bounds());
  window->addSubview(hud);
  tap(40, 200);
  EXPECT_EQ(surface.began.size(), 1u) << "a hidden indicator takes nothing";
  hud->show(false);
  tap(40, 200);
  tap(20, 20);
  EXPECT_EQ(surface.began.size(), 1u);
  EXPECT_EQ(taps, 0);
  hud->hide(false);

  auto alert = std::make_shared<AlertView>(std::string("t"), std::nullopt, std::string("OK"));
  alert->show();
  tap(40, 200);
  tap(20, 20);
  EXPECT_EQ(surface.began.size(), 1u);
  EXPECT_EQ(taps, 0);
  alert->dismiss(0);
  tap(40, 200);
  EXPECT_EQ(surface.began.size(), 2u);

  // A window in front takes what it covers and lets the rest through.
  auto front = std::make_shared<Window>(Rect{0, 300, 320, 180});
  front->setWindowLevel(1);
  front->makeKeyAndVisible();
  tap(40, 350);
  EXPECT_EQ(surface.began.size(), 2u);
  tap(40, 200);
  EXPECT_EQ(surface.began.size(), 3u);
}

// A row is a button with labels and an icon over most of it, or a plain view
// with a tap recogniser: a finger anywhere on it reaches the row.
TEST_F(TouchRouterTest, LabelsAndIconsLetAFingerThroughToTheRowBehindThem) {
  auto row = std::make_shared<Button>(Rect{0, 60, 320, 44});
  int rowTaps = 0;
  row->addTarget([&rowTaps](Button&) { ++rowTaps; });
  row->addSubview(std::make_shared<Label>(Rect{10, 11, 200, 22}));
  row->addSubview(std::make_shared<ImageView>(Rect{290, 18, 20, 8}));
  window->addSubview(row);

  auto pane = std::make_shared<View>(Rect{0, 104, 320, 44});
  int paneTaps = 0;
  pane->addGestureRecognizer(GestureRecognizer::tap([&paneTaps](GestureRecognizer&) { ++paneTaps; }));
  pane->addSubview(std::make_shared<Label>(Rect{10, 0, 200, 44}));
  auto inner = std::make_shared<Button>(Rect{250, 5, 60, 34});
  int innerTaps = 0;
  inner->addTarget([&innerTaps](Button&) { ++innerTaps; });
  pane->addSubview(inner);
  window->addSubview(pane);

  tap(50, 71);   // the title label
  tap(300, 82);  // the icon
  EXPECT_EQ(rowTaps, 2);

  tap(50, 126);  // the pane's label
  EXPECT_EQ(paneTaps, 1);
  tap(280, 126);  // a button takes its own taps
  EXPECT_EQ(innerTaps, 1);
  EXPECT_EQ(paneTaps, 1);
  finger.began({{1, 50, 126}});
  finger.moved({{1, 90, 126}});
  finger.ended({{1, 90, 126}});
  EXPECT_EQ(paneTaps, 1) << "a drag is no tap";

  // Switched on, a label takes the finger itself.
  auto label = std::dynamic_pointer_cast<Label>(row->subviews()[0]);
  label->setUserInteractionEnabled(true);
  tap(50, 71);
  EXPECT_EQ(rowTaps, 2);
}

}  // namespace
