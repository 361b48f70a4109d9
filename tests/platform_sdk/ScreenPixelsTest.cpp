// The SDK's screens as they appear in the frame, one table row a screen: the
// title across the top bar, a field being edited with its typed text in the
// field's own colour and the clear button beside it, and the main button's
// fill and title colours, each read back where the screen's views stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/UiDriver.h"
#include "hostkit/ui/Window.h"
#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLQueryOrderViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using testsupport::colourNear;
using testsupport::KitFrame;
using testsupport::KitRgb;

constexpr KitRgb kTitleInk{33, 33, 33};
constexpr KitRgb kWhite{255, 255, 255};
constexpr KitRgb kOrange{255, 102, 0};
constexpr KitRgb kClearGrey{153, 153, 158};

// A screen shown, with the field the row checks (null: none).
struct Shown {
  std::shared_ptr<QLBaseViewController> screen;
  hostkit::TextField* field = nullptr;
};

// The shown view with that text inside the screen's view, if any.
hostkit::View* findIn(const hostkit::View& screen, const std::string& text) {
  for (hostkit::View* view : hostkit::UiDriver::findByText(text))
    for (const hostkit::View* up = view; up; up = up->superview())
      if (up == &screen) return view;
  return nullptr;
}

// The screen's button with that title.
std::function<hostkit::View*(const Shown&)> titled(std::string title) {
  return [title](const Shown& shown) { return findIn(*shown.screen->view(), title); };
}

class ScreenPixels : public ScreenTest {
 public:
  using ScreenTest::showStack;
};

struct ScreenLook {
  const char* name;
  std::function<Shown(ScreenPixels&)> open;
  const char* typed;                                   // typed into the field
  int ink;                                             // the typed text's grey
  std::function<hostkit::View*(const Shown&)> button;  // the main button
  KitRgb buttonFill;
  KitRgb buttonTitle;
};

// The view's bounds in screen points.
hostkit::Rect onScreen(const hostkit::View& view) {
  hostkit::Rect rect = view.convertToWindow(view.bounds());
  if (const hostkit::Window* window = const_cast<hostkit::View&>(view).window()) {
    rect.x += window->frame().x;
    rect.y += window->frame().y;
  }
  return rect;
}

// The darkest grey along the row of points through the box's middle.
int darkestAlong(const KitFrame& frame, const hostkit::Rect& box) {
  int darkest = 255;
  for (double y = box.y + box.height / 2 - 3; y <= box.y + box.height / 2 + 3; y += 1)
    for (double x = box.x; x < box.x + box.width; x += 1) {
      const KitRgb p = frame.at(x, y);
      darkest = std::min(darkest, std::max({p[0], p[1], p[2]}));
    }
  return darkest;
}

// Shows the screen over the user centre; the field is the member's once built.
template <typename Screen>
Shown show(ScreenPixels& test, std::shared_ptr<Screen> screen, std::shared_ptr<hostkit::TextField> Screen::*field) {
  test.showStack({std::make_shared<QLUserCenterMainViewController>(), screen});
  return Shown{screen, ((*screen).*field).get()};
}

const ScreenLook kFieldScreens[] = {
    {"registration",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLRegisterViewController>();
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s, s->accountTextField.get()};
     },
     "HHHHHH", 33, titled("注册"), kOrange, kWhite},
    {"forgotten password",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLForgotPasswordViewController>();
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s, s->inputTextField.get()};
     },
     "HHHHHH", 51, titled("下一步"), kWhite, kOrange},
    {"password reset",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLChangePassWordViewController>();
       s->email = "bob@x.cn";
       t.showStack({std::make_shared<QLLoginViewController>(), s});
       return Shown{s, s->currentPasswordTextField.get()};
     },
     "abcdef", 51, titled("确定"), kWhite, kOrange},
    {"change password",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLUserCenterChangePasswordViewController>();
       return show(t, s, &QLUserCenterChangePasswordViewController::oldPasswordTextField);
     },
     "abcdef", 51, titled("确定"), kWhite, kOrange},
    {"personal details",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLUserDetailViewController>();
       return show(t, s, &QLUserDetailViewController::nameField);
     },
     "HHHH", 102,
     [](const Shown& shown) { return static_cast<QLUserDetailViewController&>(*shown.screen).emailBindButton.get(); },
     kWhite, kOrange},
    {"phone binding",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLBindPhoneViewController>();
       return show(t, s, &QLBindPhoneViewController::phoneTextField);
     },
     "1381111", 51, titled("下一步"), kWhite, kOrange},
    {"captcha entry",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLInputValidateCodeViewController>();
       s->validateType = 1;
       s->mobileNumber = "13800000002";
       t.showStack({std::make_shared<QLUserCenterMainViewController>(), s});
       return Shown{s, s->validateView->inputField.get()};
     },
     "111111", 51, titled("确定"), kWhite, kOrange},
    {"ticket progress",
     [](ScreenPixels& t) {
       auto s = std::make_shared<QLQueryOrderViewController>();
       return show(t, s, &QLQueryOrderViewController::orderTextFiedld);
     },
     "HHHHHH", 51, titled("查询"), kWhite, kOrange},
};

TEST_F(ScreenPixels, TitleEditedFieldAndMainButtonShowInTheirColours) {
  KitFrame frame = KitFrame::ofScreen();
  ASSERT_TRUE(frame.ready());
  signIn("amy@x.cn");
  for (const ScreenLook& c : kFieldScreens) {
    SCOPED_TRACE(c.name);
    const Shown shown = c.open(*this);
    ASSERT_NE(shown.field, nullptr);
    ASSERT_TRUE(shown.field->becomeFirstResponder());
    ASSERT_TRUE(hostkit::UiDriver::typeInto(*shown.field, c.typed));
    idle();
    frame.presentSettled();

    const hostkit::Rect title = onScreen(shown.screen->topBarView->centerTitleLabel());
    EXPECT_TRUE(frame.find(kTitleInk, {title.x, title.y + title.height / 2},
                           {title.x + title.width, title.y + title.height / 2}, 60))
        << "the title";

    const hostkit::Rect field = onScreen(*shown.field);
    const hostkit::Rect clear = shown.field->clearButtonRect();
    const hostkit::Rect text{field.x, field.y, clear.x - 4, field.height};
    const int darkest = darkestAlong(frame, text);
    EXPECT_GE(darkest, c.ink - 8) << "the text is no darker than its colour";
    EXPECT_LE(darkest, c.ink + 40) << "the text shows";
    EXPECT_TRUE(colourNear(frame.at(field.x + clear.x + 3, field.y + clear.y + clear.height / 2), kClearGrey, 24))
        << "the clear button";

    const hostkit::View* found = c.button(shown);
    ASSERT_NE(found, nullptr);
    const hostkit::Rect button = onScreen(*found);
    EXPECT_TRUE(colourNear(frame.at(button.x + 4, button.y + button.height / 2), c.buttonFill, 12)) << "its fill";
    EXPECT_TRUE(frame.find(c.buttonTitle, {button.x + 10, button.y + button.height / 2},
                           {button.x + button.width - 10, button.y + button.height / 2}, 60))
        << "its title";
  }
}

}  // namespace
