/*
 * Checks that alerts left open are answered and closed once a frame ends in another scene than the
 * one they were shown in. The tests call afterFrame by hand, once per imagined frame, with a
 * pointer for the current scene, and show() records the button index an alert is dismissed with.
 * The order of show() and afterFrame decides which scene an alert belongs to.
 */
#include "ios/SceneLeaveAlerts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace {

using hostkit::AlertView;

class SceneLeaveAlertsTest : public ::testing::Test {
 protected:
  void SetUp() override { hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(8, 20)); }
  // Shows an alert whose answer is recorded in `answers`.
  void show(std::optional<std::string> cancel, const std::vector<std::string>& others) {
    auto alert = std::make_shared<AlertView>("Title", "Message", cancel, others);
    alert->setDidDismiss([this](AlertView&, int index) { answers.push_back(index); });
    alert->show();
  }
  std::vector<int> answers;
  // Only the addresses serve, as two distinct scenes; the tests never compare the numbers.
  const int titleScene = 1, stopScene = 2;
};

TEST_F(SceneLeaveAlertsTest, AlertsStayWhileTheSceneStaysAndAreAnsweredWhenItChanges) {
  SceneLeaveAlerts leave;
  leave.afterFrame(&titleScene);
  show("OK", {});
  show(std::nullopt, {"Yes", "No"});
  leave.afterFrame(&titleScene);
  leave.afterFrame(&titleScene);
  EXPECT_EQ(AlertView::shownAlerts().size(), 2u);
  EXPECT_TRUE(answers.empty());

  leave.afterFrame(&stopScene);
  EXPECT_TRUE(AlertView::shownAlerts().empty());
  // The cancel button, or the first button of an alert without one.
  EXPECT_EQ(answers, (std::vector<int>{0, 0}));
}

TEST_F(SceneLeaveAlertsTest, AnAlertTheNewSceneOpensAsItComesStaysForIt) {
  SceneLeaveAlerts leave;
  leave.afterFrame(&titleScene);
  show("OK", {});
  // The alert came after the last title frame, so this call counts it as the new scene's; it goes
  // only at the next change.
  leave.afterFrame(&stopScene);
  EXPECT_EQ(AlertView::shownAlerts().size(), 1u);
  leave.afterFrame(&stopScene);
  leave.afterFrame(&titleScene);
  EXPECT_TRUE(AlertView::shownAlerts().empty());
  EXPECT_EQ(answers, (std::vector<int>{0}));
}

TEST_F(SceneLeaveAlertsTest, TheFirstSceneIsNoChange) {
  SceneLeaveAlerts leave;
  show("OK", {});
  // Neither null nor the first scene after it counts as leaving a scene.
  leave.afterFrame(nullptr);
  leave.afterFrame(&titleScene);
  EXPECT_EQ(AlertView::shownAlerts().size(), 1u);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
