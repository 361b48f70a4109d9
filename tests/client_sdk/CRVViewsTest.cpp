// The framework's alert and web views: geometry, answers and teardown.
#include <gtest/gtest.h>

#include "ClientSdkFixture.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/view/CRVAlterView.h"
#include "client_sdk/view/CRVWebView.h"
#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/ViewController.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using hostkit::GestureRecognizer;
using hostkit::Rect;
using hostkit::UiDriver;

// An index of -1 with a count of 0 means that no alert has answered yet.
struct Answer {
  std::int64_t index = -1;
  bool checked = false;
  std::string text;
  int count = 0;
};

class Recorder : public CRVAlterViewDelegate {
 public:
  void CRVAlterView_clickButtonAtIndex(CRVAlterView&, std::int64_t index, bool checked,
                                       const std::string& text) override {
    // The new count is built from the old answer before it is replaced, so a second answer shows
    // as 2 instead of hiding behind equal fields.
    answer = Answer{index, checked, text, answer.count + 1};
  }
  Answer answer;
};

class CRVViewsTest : public ClientSdkTest {
 protected:
  // Builds an alert that reports to the recorder, without showing it, so a test can still change
  // settings that the layout depends on. An empty second title leaves one button across the full
  // width.
  std::shared_ptr<CRVAlterView> alert(const std::string& title, const std::string& other, std::int64_t style = 0) {
    auto view = CRVAlterView::initWithTitle(title, "message", &recorder, "First", other);
    view->setAlterStyle(style);
    return view;
  }
  // Finds a button by its visible title, or gives null. The pointer is borrowed from the alert, so
  // the caller must keep the alert alive while using it.
  hostkit::View* button(CRVAlterView& view, const std::string& title) {
    for (const auto& sub : view.subviews())
      if (sub->className() == "Button" && sub->displayedText() == title) return sub.get();
    return nullptr;
  }
  // Searches labels and text views alike, because the title and the message are different kinds of
  // view. A missing text records a failure and returns a default font, so the test goes on.
  hostkit::Font fontOf(CRVAlterView& view, const std::string& text) {
    for (const auto& sub : view.subviews()) {
      if (auto label = std::dynamic_pointer_cast<hostkit::Label>(sub); label && label->text() == text)
        return label->font();
      if (auto shown = std::dynamic_pointer_cast<hostkit::TextView>(sub); shown && shown->text() == text)
        return shown->font();
    }
    ADD_FAILURE() << "no text " << text;
    return {};
  }
  // The message's text view, or null.
  static hostkit::TextView* messageView(CRVAlterView& view) {
    for (const auto& sub : view.subviews())
      if (auto shown = std::dynamic_pointer_cast<hostkit::TextView>(sub)) return shown.get();
    return nullptr;
  }
  Recorder recorder;
};

// Compares the four sides separately, so a failure names each side that is off.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
}

TEST_F(CRVViewsTest, PanelSizeByDeviceAndOrientation) {
  struct Case {
    const char* device;
    hostkit::InterfaceOrientation orientation;
    double width, height;
  };
  // Either portrait direction uses the portrait size and either landscape direction the landscape
  // size; the cases take one of each per device.
  const Case cases[] = {
      {"iphone", hostkit::InterfaceOrientation::Portrait, 260, 200},
      {"iphone", hostkit::InterfaceOrientation::LandscapeLeft, 200, 180},
      {"ipad", hostkit::InterfaceOrientation::PortraitUpsideDown, 368, 260},
      {"ipad", hostkit::InterfaceOrientation::LandscapeRight, 524, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    // Device and orientation are set before the alert is built, since its size is checked before
    // it is shown.
    hostkit::Device::shared().usePreset(c.device);
    hostkit::Application::shared().setStatusBarOrientation(c.orientation);
    auto view = alert("Title", "Second");
    EXPECT_EQ(view->width, c.width);
    EXPECT_EQ(view->height, c.height);
    view->show();
    const Rect screen = view->alterWindows()->frame();
    // The panel is centred in the alert's own window: a 260 x 200 panel on a 320 x 480 screen
    // would start at 30, 140.
    expectRect(view->frame(), Rect{(screen.width - c.width) / 2, (screen.height - c.height) / 2, c.width, c.height});
    EXPECT_DOUBLE_EQ(view->backgound()->alpha(), 0.6);
    // Takes the alert down before the next case changes the device.
    view->hiddenAlterView(0);
  }
}

TEST_F(CRVViewsTest, LayoutsByStyle) {
  auto untitled = alert("", "");
  untitled->show();
  EXPECT_EQ(untitled->height, 160) << "style 0 without a title on a portrait phone";
  EXPECT_EQ(untitled->cornerRadius(), 8);
  EXPECT_TRUE(untitled->clipsToBounds());
  EXPECT_EQ(fontOf(*untitled, "message"), hostkit::Font::system(20));
  ASSERT_NE(button(*untitled, "First"), nullptr);
  // The button row starts 50 points above the panel's lower edge: 160 - 50 = 110 here, and 200 -
  // 50 = 150 for the titled alert below.
  expectRect(button(*untitled, "First")->frame(), Rect{0, 110, 260, 49});
  EXPECT_EQ(static_cast<hostkit::Button*>(button(*untitled, "First"))->titleColor(), (hostkit::Color{0, 0, 1, 1}));
  // The image is given as a path, so the check looks for the file name within it.
  EXPECT_NE(static_cast<hostkit::Button*>(button(*untitled, "First"))
                ->backgroundImage(hostkit::ControlState::Highlighted)
                .find("crv_highlight_but.png"),
            std::string::npos)
      << "the pressed button's background";
  hostkit::TextView* message = messageView(*untitled);
  ASSERT_NE(message, nullptr) << "the message is a text view";
  EXPECT_FALSE(message->isEditable());
  UiDriver::tap(*message);
  EXPECT_FALSE(message->isFirstResponder()) << "it only shows the text";
  ASSERT_TRUE(UiDriver::tap(*button(*untitled, "First")));
  EXPECT_EQ(recorder.answer.index, 0);
  EXPECT_EQ(recorder.answer.count, 1);

  auto two = alert("Title", "Second");
  two->show();
  EXPECT_EQ(fontOf(*two, "Title"), hostkit::Font::system(24));
  EXPECT_EQ(fontOf(*two, "message"), hostkit::Font::system(14));
  expectRect(button(*two, "First")->frame(), Rect{0, 150, 130, 49});
  // Two buttons share the width equally, 130 + 130 = 260, with the second starting where the first
  // ends.
  expectRect(button(*two, "Second")->frame(), Rect{130, 150, 130, 49});
  ASSERT_TRUE(UiDriver::tap(*button(*two, "Second")));
  EXPECT_EQ(recorder.answer.index, 1);

  auto check = alert("Title", "", CRVAlterView::kStyleCheckbox);
  // The style and this switch are both set before show, which lays out the checkbox.
  check->setIshaveCheckbox(true);
  check->show();
  ASSERT_NE(check->checkbox(), nullptr);
  // This text is the fixture's string table entry for crv_no_longer_remind.
  EXPECT_EQ(fontOf(*check, "Do not remind"), hostkit::Font::system(14));
  expectRect(check->checkbox()->frame(), Rect{15, 120, 20, 20});
  ASSERT_TRUE(UiDriver::tap(*check->checkbox()));
  EXPECT_TRUE(check->isSelected);
  EXPECT_NE(check->checkbox()->image().find("crv_checkbox_selected.png"), std::string::npos);
  ASSERT_TRUE(UiDriver::tap(*check->checkbox()));
  EXPECT_FALSE(check->isSelected);
  EXPECT_EQ(check->checkbox()->image().find("selected"), std::string::npos);
  // The third tap leaves the box ticked again (on, off, on), so the answer below has a true value
  // to carry.
  ASSERT_TRUE(UiDriver::tap(*check->checkbox()));
  ASSERT_TRUE(UiDriver::tap(*button(*check, "First")));
  EXPECT_TRUE(recorder.answer.checked);
}

TEST_F(CRVViewsTest, PhoneFieldChecksTheResultingText) {
  auto view = alert("Bind", "Cancel", CRVAlterView::kStylePhoneInput);
  view->show();
  hostkit::TextField& field = *view->inputTextField();
  expectRect(field.frame(), Rect{1, 40, 260, 40});
  EXPECT_EQ(field.placeholder(), "") << "a key the string table lacks reads as empty";
  // Twelve digits go in one at a time. Typing succeeds even for the refused one, so only the
  // field's text shows that it was dropped.
  for (char digit : std::string("138001380001")) ASSERT_TRUE(UiDriver::typeInto(field, std::string(1, digit)));
  EXPECT_EQ(field.text(), "13800138000") << "a twelfth character is refused";
  // The arguments are start, replaced length and new text: 11 characters, none replaced, plus one
  // would make 12.
  EXPECT_FALSE(view->shouldChangeInput(0, 0, "1"));
  ASSERT_TRUE(hostkit::KeyboardDriver::backspace());
  EXPECT_EQ(field.text(), "1380013800");
  // The text now has 10 characters, so this range starts at its very end; an empty replacement
  // passes even there.
  EXPECT_TRUE(view->shouldChangeInput(10, 1, "")) << "deleting is always allowed";
  // The replaced length may exceed the text, 11 against 10, and the short result is still
  // accepted.
  EXPECT_TRUE(view->shouldChangeInput(0, 11, "139"));
  field.setText("");
  EXPECT_FALSE(view->shouldChangeInput(0, 0, "123456789012345")) << "a paste cannot pass 11 characters";
  // Exactly 11 characters is the longest text that passes.
  EXPECT_TRUE(view->shouldChangeInput(0, 0, "12345678901"));
  field.setText("139");
  ASSERT_TRUE(UiDriver::tap(*button(*view, "First")));
  EXPECT_EQ(recorder.answer.text, "139");
}

TEST_F(CRVViewsTest, AlertGivesTheKeyBackAndCannotAnswerTwice) {
  // Checked first, because getting the key window back proves nothing unless the root window held
  // it before.
  ASSERT_TRUE(rootWindow->isKeyWindow());
  auto view = alert("Title", "Second");
  view->show();
  EXPECT_TRUE(view->alterWindows()->isKeyWindow());
  hostkit::View* first = button(*view, "First");
  ASSERT_TRUE(UiDriver::tap(*first));
  EXPECT_TRUE(rootWindow->isKeyWindow());
  EXPECT_EQ(view->alterWindows(), nullptr);
  EXPECT_EQ(view->superview(), nullptr);
  // The button's tap already closed the alert, so this second closing must neither crash nor reach
  // the delegate, and the count stays at 1.
  view->hiddenAlterView(1);
  EXPECT_EQ(recorder.answer.count, 1);
  EXPECT_TRUE(CRVAlterView::shownAlerts().empty());
}

TEST_F(CRVViewsTest, OverlayPagesAndSystemBrowser) {
  struct Case {
    std::int64_t type;
    Rect page;
    Rect close;
  };
  // Types 1 and 5 leave a margin of a twentieth on each side: 320 * 0.05 = 16 and 480 * 0.05 = 24.
  // Type 0 fills the screen. The close button sits flush right in each page: 288 - 27 = 261 and
  // 320 - 30 = 290.
  const Case cases[] = {{1, Rect{16, 24, 288, 432}, Rect{261, 0, 27, 27}},
                        {0, Rect{0, 0, 320, 480}, Rect{290, 0, 30, 30}},
                        {5, Rect{16, 24, 288, 432}, Rect{261, 0, 27, 27}}};
  hostkit::View* root = rootWindow->rootViewController()->view().get();
  for (const auto& c : cases) {
    CRVWebView::loadWebView().loadUrl("https://page.example/", c.type);
    ASSERT_EQ(root->subviews().size(), 1u);
    hostkit::View* page = root->subviews()[0].get();
    expectRect(page->frame(), c.page);
    ASSERT_EQ(page->subviews().size(), 1u);
    expectRect(page->subviews()[0]->frame(), c.close);
    // Closing removes the page from the root view, which lets the next case again expect exactly
    // one subview.
    ASSERT_TRUE(UiDriver::tap(*page->subviews()[0]));
    EXPECT_TRUE(root->subviews().empty());
  }
  CRVWebView::loadWebView().loadUrl("https://store.example/", 2);
  // The whole list is compared, so the overlay pages above must not have reached the system
  // browser; the fixture empties the list before each test.
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{"https://store.example/"});
}

TEST_F(CRVViewsTest, InAppBrowser) {
  testsupport::SteppedClock clock;
  CRVWebView& browser = CRVWebView::loadWebView();
  browser.loadUrl("https://first.example/", 3);
  hostkit::WebView* page = browser.crvWebView();
  ASSERT_NE(page, nullptr);
  // The page runs from under the header to the screen's end, 64 + 416 = 480, so the bottom bar at
  // 430 lies over its last 50 points.
  expectRect(page->frame(), Rect{0, 64, 320, 416});
  expectRect(browser.headView()->frame(), Rect{0, 0, 320, 64});
  expectRect(browser.bottomView()->frame(), Rect{0, 430, 320, 50});
  expectRect(browser.title()->frame(), Rect{85, 7, 150, 50});

  // The two flags say whether the page can go back and forward; only back is possible here.
  page->setPageState("Docs", true, false);
  page->fireDidStartLoad();
  EXPECT_EQ(hostkit::NotificationCenter::defaultCenter().posted().back().name, "beginLoading");
  page->fireDidFinishLoad();
  EXPECT_EQ(browser.title()->text(), "Docs");
  // Twelve refreshes are 0.2 s, at the rate that makes 48 refreshes 0.8 s; the arrow images are
  // read after that time.
  hostkit::RunLoop::main().stepRefreshes(12);
  EXPECT_NE(browser.goback()->image().find("crv_back_selected.png"), std::string::npos);
  EXPECT_EQ(browser.forward()->image().find("selected"), std::string::npos);

  UiDriver::recognizer(*page, GestureRecognizer::Kind::Swipe, GestureRecognizer::kRight)->fire();
  UiDriver::recognizer(*page, GestureRecognizer::Kind::Swipe, GestureRecognizer::kLeft)->fire();
  EXPECT_EQ(page->backCount(), 1);
  EXPECT_EQ(page->forwardCount(), 0) << "no page to go forward to";

  GestureRecognizer* pan = UiDriver::recognizer(*page, GestureRecognizer::Kind::Pan);
  ASSERT_NE(pan, nullptr);
  // A negative y is an upward drag. Hiding takes time, so the clock is stepped before the check.
  pan->fire(GestureRecognizer::State::Changed, hostkit::Point{0, -30});
  hostkit::RunLoop::main().stepRefreshes(48);
  EXPECT_TRUE(browser.bottomView()->isHidden()) << "dragging up hides the bar after 0.8 s";
  pan->fire(GestureRecognizer::State::Changed, hostkit::Point{0, 30});
  EXPECT_FALSE(browser.bottomView()->isHidden());
  // The bar shows at once on a downward drag; the extra 0.8 s proves that no delayed hiding
  // follows.
  hostkit::RunLoop::main().stepRefreshes(48);
  EXPECT_FALSE(browser.bottomView()->isHidden());

  // From here on the old page pointer must not be used, since it belonged to the first browser.
  browser.loadUrl("https://second.example/", 3);  // a second browser replaces the first
  EXPECT_EQ(rootWindow->subviews().size(), 4u) << "content, page, header and bar of one browser";
  EXPECT_TRUE(browser.isTimerRunning());
  // The label's text comes from the string table, where the fixture maps the key 返回 to "Back".
  auto back = UiDriver::findByText("Back");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(static_cast<hostkit::Label*>(back[0])->font(), hostkit::Font::named("Helvetica-Bold", 19));
  EXPECT_EQ(browser.title()->font(), hostkit::Font::system(19));
  // The tap goes to the view around the label. Leaving must stop the timer as well as remove the
  // views, so that only the window's content remains.
  ASSERT_TRUE(UiDriver::tap(*back[0]->superview()));
  EXPECT_FALSE(browser.isTimerRunning());
  EXPECT_EQ(browser.crvWebView(), nullptr);
  EXPECT_EQ(rootWindow->subviews().size(), 1u);
}

// A finger on the browser's page: a quick stroke to the right goes back, to
// the left forward; dragging the page up hides the bottom bar, down shows it,
// also while a long page scrolls; the bar's areas still take taps.
TEST_F(CRVViewsTest, InAppBrowserFollowsAFingerOnThePage) {
  testsupport::SteppedClock clock;
  CRVWebView& browser = CRVWebView::loadWebView();
  browser.loadUrl("https://first.example/", 3);
  hostkit::WebView* page = browser.crvWebView();
  ASSERT_NE(page, nullptr);
  page->setPageState("Docs", true, true);

  // 200 points in 0.2 s with a slight downward drift of 10 still counts as a swipe; the same
  // distance in 1.0 s below does not.
  testsupport::dragKit({40, 250}, {240, 260}, 0.2);
  EXPECT_EQ(page->backCount(), 1);
  testsupport::dragKit({280, 250}, {80, 250}, 0.2);
  EXPECT_EQ(page->forwardCount(), 1);
  testsupport::dragKit({40, 250}, {240, 250}, 1.0);
  EXPECT_EQ(page->backCount(), 1) << "a slow stroke is no swipe";

  testsupport::dragKit({160, 150}, {160, 300}, 0.4);
  EXPECT_FALSE(browser.bottomView()->isHidden()) << "dragging down keeps the bar shown";
  testsupport::dragKit({160, 400}, {160, 200}, 0.4);
  hostkit::RunLoop::main().stepRefreshes(48);
  EXPECT_TRUE(browser.bottomView()->isHidden()) << "dragging up hides it";
  testsupport::dragKit({160, 150}, {160, 300}, 0.4);
  EXPECT_FALSE(browser.bottomView()->isHidden());

  std::string lines;
  // 200 lines make the content taller than the 416-point page, so that it has room to scroll.
  for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + "\n";
  page->loadHTMLString("<p>" + lines + "</p>", "");
  testsupport::dragKit({160, 400}, {160, 200}, 0.4);
  hostkit::RunLoop::main().stepRefreshes(48);
  // The finger moves from 400 to 200, and the offset follows it point for point.
  EXPECT_EQ(page->contentOffsetY(), 200) << "the long page scrolls with the finger";
  EXPECT_TRUE(browser.bottomView()->isHidden()) << "and the pan still drives the bar";

  testsupport::dragKit({160, 150}, {160, 300}, 0.4);  // the bar back, over the page
  // The point lies inside the bar (430 to 480) and also over the page beneath, so the bar has to
  // receive the tap first.
  testsupport::tapKit(hostkit::Point{80, 455});
  EXPECT_EQ(page->backCount(), 2) << "the bar's back area takes a tap";
}

TEST_F(CRVViewsTest, BundleImagesNeedExactlyOneExtension) {
  EXPECT_EQ(Corvetta::frameworkBundle(), resources.path("CRVResourse.bundle"));
  EXPECT_EQ(Corvetta::imageInBundleWithName("crv_checkbox.png"), resources.path("CRVResourse.bundle/crv_checkbox.png"));
  // These names have two dots, none, a missing file, no base name and a path out of the bundle.
  // The fixture does write Localizable.strings one level up, so the last name is refused although
  // its file exists.
  for (const char* name : {"crv.checkbox.png", "crv_checkbox", "missing.png", ".png", "../Localizable.strings"})
    EXPECT_EQ(Corvetta::imageInBundleWithName(name), "") << name;
  // The browser looks in another bundle: the fixture puts this image in BasicSDK.bundle only.
  EXPECT_NE(CRVWebView::imageInBundleWithName("crv_close.png"), "");
}

}  // namespace
