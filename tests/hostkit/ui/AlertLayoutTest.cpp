/*
 * Checks where alerts and action sheets put their texts, fields and buttons, and that a finger on
 * a laid-out part does what that part is for. A fixed text metric and a fixed screen size make the
 * expected positions plain sums. Each test shows an alert through the fixture, reads its layout in
 * the panel's own points, then adds the panel's frame to reach screen points for a tap. The
 * dismissal callback collects the pressed button indices in the fixture, where the tests compare
 * them.
 */
#include "hostkit/ui/alerts/AlertLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/device/Device.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using namespace hostkit;

// Every character 8 points wide, lines 20 high, on a 320 x 480 screen.
class AlertLayoutTest : public ::testing::Test {
 protected:
  // The preset and the metric must be in place before an alert is shown, as the expected numbers
  // rest on both.
  void SetUp() override {
    Device::shared().usePreset("iphone");
    TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(8, 20));
  }
  // The device is shared by the whole process, so the preset is put back for later tests.
  void TearDown() override { Device::shared().usePreset(Device::kDefaultClass); }
  // A finger taps the screen at the middle of the rectangle (the panel's points).
  static void tapPanel(const AlertView& alert, const Rect& part) {
    // The part is relative to the panel and the tap is in screen points, hence the sum of both
    // origins.
    const Rect& panel = alert.frame();
    testsupport::tapKit({panel.x + part.x + part.width / 2, panel.y + part.y + part.height / 2});
  }
  // The callback is set before the alert shows, so no dismissal is missed. It captures the
  // fixture, whose list must still exist when the alert goes.
  std::shared_ptr<AlertView> show(std::shared_ptr<AlertView> alert) {
    alert->setDidDismiss([this](AlertView&, int index) { pressed.push_back(index); });
    alert->show();
    return alert;
  }
  // Indices in the order of the presses: 0 is the cancel button, the others count from 1.
  std::vector<int> pressed;
};

TEST_F(AlertLayoutTest, TwoButtonsStandSideBySideUnderTheTextsAndAFingerOnOnePressesIt) {
  auto alert = show(std::make_shared<AlertView>(std::string("Title"), std::string("Message"), std::string("No"),
                                                std::vector<std::string>{"Yes"}));
  const AlertLayout& layout = alert->layout();
  // 20 above the title, 6 between, 20 under the message, then the 44-point buttons.
  EXPECT_EQ(layout.title.y, 20);
  // The title's single 20-point line ends at 40, and the 6-point gap gives 46.
  EXPECT_EQ(layout.message.y, 46);
  ASSERT_EQ(layout.buttons.size(), 2u);
  // 46, plus one 20-point message line, plus 20 below it.
  EXPECT_EQ(layout.buttons[0].y, 86);
  EXPECT_EQ(layout.buttons[0].x, 0);
  // Two buttons share the 284-point panel, so the second starts at half of it.
  EXPECT_EQ(layout.buttons[1].x, 142);
  EXPECT_EQ(layout.buttons[1].width, 142);
  // The panel is in the middle of the screen.
  EXPECT_EQ(alert->frame().x, 18);
  EXPECT_EQ(alert->frame().width, 284);
  // The buttons start at 86 and are 44 high, which makes 130; centred on 480 points that puts the
  // panel at (480 - 130) / 2 = 175.
  EXPECT_EQ(alert->frame().height, 130);
  EXPECT_EQ(alert->frame().y, 175);

  tapPanel(*alert, layout.message);
  EXPECT_TRUE(alert->isVisible()) << "the texts are no button";
  tapPanel(*alert, layout.buttons[1]);
  EXPECT_FALSE(alert->isVisible());
  EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(AlertLayoutTest, ThreeButtonsAreStackedWithTheCancelButtonLast) {
  auto alert = show(std::make_shared<AlertView>(std::nullopt, std::string("M"), std::string("Cancel"),
                                                std::vector<std::string>{"A", "B"}));
  const AlertLayout& layout = alert->layout();
  EXPECT_EQ(layout.title.height, 0) << "no title, no room for one";
  EXPECT_EQ(layout.message.y, 20);
  // The list stays in index order with cancel at 0, while the positions run 1, 2, 0 from top to
  // bottom. Code that reads the layout must not take list order for screen order.
  EXPECT_LT(layout.buttons[1].y, layout.buttons[2].y);
  EXPECT_LT(layout.buttons[2].y, layout.buttons[0].y);
  EXPECT_EQ(layout.buttons[0].y + 44, alert->frame().height);
  tapPanel(*alert, layout.buttons[0]);
  EXPECT_EQ(pressed, std::vector<int>{0});
}

TEST_F(AlertLayoutTest, FieldsStandUnderTheMessageAndLabelsBesideThem) {
  auto alert = std::make_shared<TextFieldAlertView>(std::string("T"), std::string("M"), std::string("OK"));
  alert->addTextField("Name", "amy");
  alert->addTextField("", "");
  // Shown after both fields are added, so that the layout has room for them.
  show(alert);
  const AlertLayout& layout = alert->layout();
  ASSERT_EQ(layout.fields.size(), 2u);
  // One 20-point message line and a 12-point gap. A labelled field starts 80 points further in
  // than one with an empty label, and the rows are 42 apart.
  EXPECT_EQ(alert->textField(0)->frame().y, layout.message.y + 20 + 12);
  EXPECT_EQ(alert->textField(0)->frame().x, 16 + 80) << "after its label";
  EXPECT_EQ(alert->textField(1)->frame().x, 16);
  EXPECT_EQ(alert->textField(1)->frame().y, alert->textField(0)->frame().y + 42);
  // A finger on a field reaches the field, not a button.
  tapPanel(*alert, layout.fields[1]);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(alert->textField(1)->isFirstResponder());
}

TEST_F(AlertLayoutTest, AnActionSheetSpansTheFootOfTheScreen) {
  auto sheet = show(std::make_shared<ActionSheet>(std::string("Pick"), std::nullopt, std::string("Cancel"),
                                                  std::vector<std::string>{"Camera", "Album"}));
  const AlertLayout& layout = sheet->layout();
  EXPECT_EQ(sheet->frame().width, 320);
  // The sheet's lower edge meets the screen's, unlike an alert, which is centred.
  EXPECT_EQ(sheet->frame().y + sheet->frame().height, 480);
  EXPECT_EQ(layout.buttons[2].y, layout.buttons[1].y + 44);
  EXPECT_EQ(layout.buttons[0].y, layout.buttons[2].y + 44 + 8) << "the cancel button set apart";
  tapPanel(*sheet, layout.buttons[2]);
  EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST_F(AlertLayoutTest, TextsTallerThanTheScreenKeepThePanelOnItAndLeaveTheirOtherLinesOut) {
  std::string lines;
  // 400 lines at 20 points need about 8000, far more than the screen has, in the title and in the
  // message alike.
  for (int i = 0; i < 400; ++i) lines += "line " + std::to_string(i) + "\n";
  auto alert = show(std::make_shared<AlertView>(lines, lines, std::string("OK")));
  const AlertLayout& layout = alert->layout();
  // 480 less 10 above and below, 20 + 6 + 20 around the texts and the button:
  // 370 points, the title at most half of them, in whole 20-point lines.
  EXPECT_EQ(layout.title.height, 180);
  // Half of 370 is 185, which holds nine whole lines, or 180. The title leaves 190 for the
  // message, again nine whole lines.
  EXPECT_EQ(layout.message.height, 180);
  EXPECT_GE(alert->frame().y, 10);
  EXPECT_LE(alert->frame().y + alert->frame().height, 470);
  // Lines are kept from the start of the text and cut at its end.
  EXPECT_EQ(layout.shownMessage.substr(0, 14), "line 0\nline 1\n");
  EXPECT_LT(layout.shownMessage.size(), lines.size()) << "the lines that cannot show are left out";

  auto sheet = show(
      std::make_shared<ActionSheet>(lines, std::nullopt, std::string("Cancel"), std::vector<std::string>{"Camera"}));
  EXPECT_GE(sheet->frame().y, 10) << "a sheet's title leaves it on the screen too";
}

}  // namespace
