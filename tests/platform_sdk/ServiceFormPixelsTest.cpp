// The customer-service form with its dropdown sheet open, as it appears in
// the frame: the form dimmed by the sheet's backdrop, the white panel with
// its orange title bar and the options, where the sheet's frame puts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Utils/QLBase.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using testsupport::colourNear;
using testsupport::KitRgb;

constexpr KitRgb kSheetOrange{255, 102, 0};
constexpr KitRgb kSheetWhite{255, 255, 255};
constexpr KitRgb kOptionText{0, 0, 0};

class ServiceFormPixels : public ScreenTest {
 protected:
  // The form of that id as the service centre opens it.
  std::shared_ptr<QLServiceFormViewController> openForm(const std::string& id) {
    QLDict reply;
    QLBase::sharedInstance().sendRequestWithURL(platform.serviceCenterServer + "/api/getFormDetails",
                                                QLDict{{"id", id}}, quorlaPlatform::createHTTPHeader(),
                                                [&reply](QLHttpRequest& request) { reply = request.result(); });
    EXPECT_TRUE(settle());
    auto screen = std::make_shared<QLServiceFormViewController>();
    screen->formFields = reply.value("form_fields", QLDict::array());
    screen->gameServers = reply.value("game_servers", QLDict::array());
    screen->topTitle = QLServiceFormViewController::titleForFormType(id);
    screen->backTitle = "返回";
    screen->formType = id;
    showStack({std::make_shared<QLBaseViewController>(), screen});
    return screen;
  }
};

TEST_F(ServiceFormPixels, TheOpenDropdownShowsItsTitleBarAndOptionsOverTheDimmedForm) {
  testsupport::KitFrame screen = testsupport::KitFrame::ofScreen();
  ASSERT_TRUE(screen.ready());
  auto form = openForm("5");
  screen.presentSettled();
  const KitRgb formBehind = screen.at(10, 240);

  ASSERT_TRUE(form->formTable->tapRow(hostkit::IndexPath{0, 0}));
  idle();
  ASSERT_TRUE(form->dropdownSelector && form->dropdownSelector->backControl->superview());
  screen.presentSettled();
  // The sheet's frame is in the panel (from y 10 on the phone).
  const hostkit::Rect sheet = form->dropdownSelector->frame;
  const double top = 10 + sheet.y;
  EXPECT_EQ(sheet.x, 20);
  EXPECT_TRUE(colourNear(screen.at(10, 240), {formBehind[0] / 2, formBehind[1] / 2, formBehind[2] / 2}))
      << "the form behind the backdrop, half dimmed";
  EXPECT_TRUE(colourNear(screen.at(sheet.x + 4, top + 4), kSheetOrange)) << "the title bar";
  EXPECT_TRUE(colourNear(screen.at(sheet.x + sheet.width - 4, top + 40), kSheetOrange));
  EXPECT_TRUE(screen.find(kSheetWhite, {sheet.x + sheet.width / 2 - 50, top + 22},
                          {sheet.x + sheet.width / 2 + 50, top + 22}, 60))
      << "the white title";
  EXPECT_TRUE(colourNear(screen.at(sheet.x + 4, top + 44 + 22), kSheetWhite)) << "the first option's row";
  EXPECT_TRUE(screen.find(kOptionText, {sheet.x + 44, top + 44 + 22}, {sheet.x + 120, top + 44 + 22}, 90))
      << "its text from x 44";
  EXPECT_TRUE(colourNear(screen.at(sheet.x + 4, top + sheet.height - 4), kSheetWhite)) << "the panel's foot";
  EXPECT_FALSE(colourNear(screen.at(sheet.x - 4, top + 100), kSheetWhite)) << "left of the panel";
}

}  // namespace
