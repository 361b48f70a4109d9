// The view kit taken back to a new process's state between tests.
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/FreshStart.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

// Fills each piece of shared state the kit keeps, resets once, and checks each piece again. The
// test holds on to its own objects throughout, so what is gone afterwards was let go by the reset
// and not by destruction.
TEST(FreshStartTest, NothingShownFocusedHeldOrRecordedRemainsAndNoAlertIsAnswered) {
  SystemLogCapture quiet;
  auto root = std::make_shared<Window>(Rect{0, 0, 320, 480});
  root->makeKeyAndVisible();
  setApplicationRootWindow(root);
  auto field = std::make_shared<TextField>(Rect{0, 0, 200, 32});
  root->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  // Covers the same area as the first window, so the reset has to deal with two shown windows and
  // not just the key one.
  auto front = std::make_shared<Window>(Rect{0, 0, 320, 480});
  front->makeKeyAndVisible();
  TouchDriver finger(TouchRouter::shared());
  // The finger is put down and not lifted, which leaves the router with a touch in progress.
  finger.began({{1, 100, 16}});
  // Shows that the touch did reach a view, so the null receiver after the reset means something.
  ASSERT_NE(TouchRouter::shared().receiver(finger.touch(1)), nullptr);
  int answers = 0;
  // Its use count tells whether the alert's handler still exists: 2 while the handler holds its
  // copy, 1 once the handler is gone.
  auto heldByTheAnswer = std::make_shared<int>(0);
  auto alert = std::make_shared<AlertView>("t", "m", "OK");
  alert->setDidDismiss([&answers, heldByTheAnswer](AlertView&, int) { ++answers; });
  alert->show();
  presentAlert(AlertRecord{"t", "m", {"OK"}});
  Pasteboard::generalPasteboard().setString("copied");
  ImagePickerController::setCameraAvailable(true);
  // A fixed advance measures text differently from how it is drawn, so measuresAsDrawn() can be
  // true below only if the reset removed this metric.
  TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(10, 20));

  resetKitForFreshStart();

  EXPECT_TRUE(Window::windows().empty());
  EXPECT_EQ(Window::keyWindow(), nullptr);
  EXPECT_EQ(applicationRootWindow(), nullptr);
  EXPECT_EQ(Responder::firstResponder(), nullptr);
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_EQ(TouchRouter::shared().receiver(finger.touch(1)), nullptr);
  EXPECT_TRUE(AlertView::shownAlerts().empty());
  EXPECT_FALSE(alert->isVisible());
  EXPECT_EQ(answers, 0) << "a dropped alert is not answered";
  // The alert itself is still alive here through the test's pointer, so a count of 1 means the
  // handler was cleared, not that the alert was destroyed.
  EXPECT_EQ(heldByTheAnswer.use_count(), 1) << "and lets go of what its answer held";
  EXPECT_TRUE(presentedAlerts().empty());
  EXPECT_FALSE(Pasteboard::generalPasteboard().string().has_value());
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSource::Camera));
  EXPECT_TRUE(TextMeasure::measuresAsDrawn());

  // What the last test still holds is shown again only when asked.
  front->makeKeyAndVisible();
  // The root window is also still held by the test but was not shown again, so it must not be in
  // the list.
  EXPECT_EQ(Window::windows(), std::vector<Window*>{front.get()});
  EXPECT_TRUE(front->isKeyWindow());
}

}  // namespace
