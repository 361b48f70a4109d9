// The sample in a real window on a private X server: a click and typing made
// with xdotool reach the game, and the window shows exactly the frame the
// capture sink holds (what a headless run captures); the kit's text fields
// edit as a desktop's do, with no keyboard on the screen; a picker's wheel
// turns a row a wheel notch; the microblog's sign-in page is left with Escape
// or its cancel control.
#include "hostkit/window/DesktopWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/text/TextLayout.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/ColourNear.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

namespace tour = testsupport::tour;
using tour::Spot;

// Window pixels per point: the retina phone's frame pixel for pixel.
constexpr double kWindowScale = 2;
// SetUp finds the window by this title and compares its id with the one the window reports, so no
// other window on the server may carry it.
constexpr char kTitle[] = "gameshell window test";

// Runs the sample with a real window on a private X server. Input sent with xdotool is taken in
// when `until` pumps the window's events and steps the app, so a test sends input and then waits
// for its effect; checking straight after sending would see the old state.
class SampleInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_XVFB(server);
    std::string error;
    window = hostkit::DesktopWindow::open(kTitle, kWindowScale, &error);
    ASSERT_TRUE(window) << error;
    app.launch();
    app.stepFrames(2);
    id = window->x11Window();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(x.findWindow(kTitle), id);
    // The tests send keys without naming a window, so they go to whichever window has the X focus.
    x.focus(id);
  }
  // Closes the window while the app, the display connection and the server are still there. After
  // a skipped set-up the pointer is null and this does nothing.
  void TearDown() override { window.reset(); }

  // Serves the window a frame at a time until `done` holds (at most ten seconds).
  bool until(const std::function<bool()>& done) {
    // The limit is real time and not a number of frames, because the input comes from another
    // process that runs at its own pace.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // Events first, then a frame, then the question, so `done` sees what the input led to. Even
      // a condition that already holds costs one frame.
      window->pumpEvents();
      app.stepFrames(1);
      if (done()) return true;
    }
    return false;
  }

  // Zero means that xdotool ran and sent its input, not that the app has handled it.
  int xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return testsupport::runProgram(arguments);
  }

  // Clicks a spot given from the upper left.
  int click(Spot at) {
    // Points are doubled into window pixels: Spot{280, 120} becomes pixel (560, 240), counted from
    // the window's own corner.
    return xdotool({"mousemove", "--window", std::to_string(id), std::to_string(std::lround(at.x * kWindowScale)),
                    std::to_string(std::lround(at.y * kWindowScale)), "click", "1"});
  }

  // Declared first because the display below is built from its name; members are destroyed in
  // reverse, so the server also goes last.
  testsupport::XvfbServer server;
  testsupport::X11Display x{server.display()};
  std::unique_ptr<hostkit::DesktopWindow> window;
  testsupport::LaunchFixture app{"iphone-retina", SHELL_SOURCE_DIR "/samples/hello"};
  unsigned long id = 0;
};

std::array<int, 3> colourAt(const hostkit::Frame& frame, Spot at) {
  // The right edge itself would fall one past the last pixel: on a frame 640 wide, x = 320 gives
  // 640 and is held to 639.
  const int px = std::min(frame.width - 1, static_cast<int>(at.x * kWindowScale));
  const int py = std::min(frame.height - 1, static_cast<int>(at.y * kWindowScale));
  const auto pixel = frame.pixel(px, py);
  return {pixel[0], pixel[1], pixel[2]};
}

// Places of a grid where the two frames differ by more than a rounding.
int differingPlaces(const hostkit::Frame& shown, const hostkit::Frame& captured) {
  // Looks at one pixel in 16 each way, which on a 640 by 960 frame is 40 x 60 = 2400 places. The
  // walk follows the captured frame's size, so the shown one must be at least as large.
  int differing = 0;
  for (int y = 0; y < captured.height; y += 16) {
    for (int x = 0; x < captured.width; x += 16) {
      const auto a = shown.pixel(x, y), b = captured.pixel(x, y);
      differing += !testsupport::colourNear({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, 2);
    }
  }
  return differing;
}

TEST_F(SampleInAWindow, AClickAndTypingReachTheGameAndTheWindowShowsTheCapturedFrame) {
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  const Spot low = tour::fromTop(tour::kBackdropLow);
  // The backdrop has to be cool beforehand, or the warm colour awaited below would prove nothing
  // about the click.
  ASSERT_TRUE(testsupport::colourNear(colourAt(sink.lastFrame(), low), tour::kBackdropCool, 3));
  ASSERT_EQ(click(tour::fromTop(tour::kBackdrop)), 0);
  EXPECT_TRUE(until([&] { return testsupport::colourNear(colourAt(sink.lastFrame(), low), tour::kBackdropWarm, 3); }))
      << "the click is a tap on the backdrop";

  // The sink can hold the new frame before the X server shows it; reading the window without this
  // wait could catch an older picture.
  window->waitUntilShown();
  const hostkit::Frame shown = x.read(id);
  ASSERT_EQ(shown.width, sink.lastFrame().width);
  ASSERT_EQ(shown.height, sink.lastFrame().height);
  EXPECT_EQ(differingPlaces(shown, sink.lastFrame()), 0) << "the window shows the captured frame";
  // Two frames can agree and both be old; this makes sure the picture they agree on is the warm
  // one.
  EXPECT_TRUE(testsupport::colourNear(colourAt(shown, low), tour::kBackdropWarm, 3));

  ASSERT_EQ(click(tour::fromTop(tour::menuItem(tour::Stop::LabelsAndTextInput))), 0);
  // The name field belongs to this stop, so the click on it has to wait until the game's Lua side
  // reports the stop open.
  ASSERT_TRUE(until([&] { return app.number("require('bootstrap.Tour').openIndex") == 2; }))
      << "the menu's second item opened its stop";
  ASSERT_EQ(click(tour::fromTop(tour::kNameField)), 0);
  // Keys sent before the field has the focus would not be typed into it.
  ASSERT_TRUE(until([] { return hostkit::Responder::firstResponder() != nullptr; })) << "the field took the keyboard";
  EXPECT_FALSE(hostkit::Keyboard::shared().isVisible()) << "the desktop's keyboard types: none is on the screen";
  ASSERT_EQ(xdotool({"type", "--delay", "1", "Ada"}), 0);
  EXPECT_TRUE(until([&] { return app.text(tour::kNameFieldText) == "Ada"; })) << app.text(tour::kNameFieldText);
  // Both keys go out in one run and arrive in order, so once Return has closed the field the
  // BackSpace is done too, and "Ad" can be checked without another wait.
  ASSERT_EQ(xdotool({"key", "BackSpace", "Return"}), 0);
  EXPECT_TRUE(until([] { return hostkit::Responder::firstResponder() == nullptr; })) << "Return closed the field";
  EXPECT_EQ(app.text(tour::kNameFieldText), "Ad");
}

// Two of the kit's text fields on a window of the kit's own, over the game.
class KitFieldsInAWindow : public SampleInAWindow {
 protected:
  void SetUp() override {
    SampleInAWindow::SetUp();
    // A skip or failed ASSERT in the base only returns from the base's SetUp; without this line
    // the code below would go on with an app that may never have launched.
    if (IsSkipped() || HasFatalFailure()) return;
    kit = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
    top = addField(hostkit::Rect{20, 100, 280, 40});
    bottom = addField(hostkit::Rect{20, 160, 280, 40});
    kit->makeKeyAndVisible();
    app.stepFrames(1);
  }
  void TearDown() override {
    // The first responder and the pasteboard are shared by the whole process, so neither may carry
    // over into the next test. The field gives up the focus while its window still exists, and the
    // desktop window closes last.
    if (hostkit::Responder* focused = hostkit::Responder::firstResponder()) focused->resignFirstResponder();
    kit.reset();
    hostkit::Pasteboard::generalPasteboard().resetForTests();
    SampleInAWindow::TearDown();
  }
  std::shared_ptr<hostkit::TextField> addField(const hostkit::Rect& frame) {
    auto field = std::make_shared<hostkit::TextField>(frame);
    field->setBackgroundColor(hostkit::Color{1, 1, 1, 1});
    kit->addSubview(field);
    return field;
  }
  // A point on the field's line just right of the caret place before byte `offset`.
  Spot onText(const hostkit::TextField& field, size_t offset) {
    // Lays the text out again as one clipped line in the field's own font and width, to learn
    // where the caret would stand.
    hostkit::TextLayout::Options line;
    line.lines = 1;
    line.mode = hostkit::LineBreak::Clip;
    const double x = hostkit::TextLayout(field.text(), field.font(), line)
                         .caretAt(offset, field.frame().width, hostkit::TextAlignment::Left)
                         .x;
    // The layout's x starts at the field's left edge, so the frame's origin is added. The extra
    // point puts the click just past the caret place, still nearest to it; y is the field's
    // middle, for the top field 100 + 40 / 2 = 120.
    return Spot{field.frame().x + x + 1, field.frame().y + field.frame().height / 2};
  }
  bool textBecomes(const hostkit::TextField& field, const std::string& text) {
    return until([&] { return field.text() == text; });
  }

  std::shared_ptr<hostkit::Window> kit;
  std::shared_ptr<hostkit::TextField> top;
  std::shared_ptr<hostkit::TextField> bottom;
};

TEST_F(KitFieldsInAWindow, AFieldIsEditedInItsMiddleWithHomeLeftAndAClick) {
  // Inside the top field, which spans 20 to 300 across and 100 to 140 down; the bottom field is
  // clicked at y = 180.
  ASSERT_EQ(click(Spot{280, 120}), 0);
  ASSERT_TRUE(until([&] { return top->isFirstResponder(); }));
  EXPECT_FALSE(hostkit::Keyboard::shared().isVisible());
  ASSERT_EQ(xdotool({"type", "--delay", "1", "Lovelace"}), 0);
  ASSERT_TRUE(textBecomes(*top, "Lovelace"));
  ASSERT_EQ(xdotool({"key", "Home"}), 0);
  ASSERT_EQ(xdotool({"type", "--delay", "1", "Ada "}), 0);
  EXPECT_TRUE(textBecomes(*top, "Ada Lovelace")) << top->text();
  // End puts the caret at 12, after "Ada Lovelace"; four steps left bring it to 8, between "Love"
  // and "lace".
  ASSERT_EQ(xdotool({"key", "End", "Left", "Left", "Left", "Left"}), 0);
  ASSERT_EQ(xdotool({"type", "--delay", "1", "_"}), 0);
  EXPECT_TRUE(textBecomes(*top, "Ada Love_lace")) << top->text();
  // The caret stands just after the "_": Delete takes the "l" ahead of it and BackSpace the "_"
  // behind it, leaving "Ada Love" and "ace".
  ASSERT_EQ(xdotool({"key", "Delete", "BackSpace"}), 0);
  EXPECT_TRUE(textBecomes(*top, "Ada Loveace")) << top->text();

  ASSERT_EQ(click(onText(*top, 3)), 0);  // just after "Ada"
  // A click changes no text, so the caret is what to wait for; a comma typed too early would land
  // at 8, where the last edit left it.
  ASSERT_TRUE(until([&] { return top->caret() == 3; })) << top->caret();
  ASSERT_EQ(xdotool({"type", "--delay", "1", ","}), 0);
  EXPECT_TRUE(textBecomes(*top, "Ada, Loveace")) << top->text();
}

TEST_F(KitFieldsInAWindow, TabMovesBetweenTheTwoFieldsEscapeEndsAndTheClipboardCarriesText) {
  ASSERT_EQ(click(Spot{280, 120}), 0);
  ASSERT_TRUE(until([&] { return top->isFirstResponder(); }));
  ASSERT_EQ(xdotool({"key", "Tab"}), 0);
  ASSERT_TRUE(until([&] { return bottom->isFirstResponder(); })) << "Tab went to the next field";
  ASSERT_EQ(xdotool({"type", "--delay", "1", "copied"}), 0);
  ASSERT_TRUE(textBecomes(*bottom, "copied"));
  // The copy goes out ahead of Shift+Tab in the same run, so the focus reaching the top field
  // shows that the copy is done. Only then may the kit's own pasteboard be emptied.
  ASSERT_EQ(xdotool({"key", "ctrl+c", "shift+Tab"}), 0);
  ASSERT_TRUE(until([&] { return top->isFirstResponder(); })) << "Shift+Tab came back";
  // The kit forgets its own copy: what is pasted comes from the desktop.
  hostkit::Pasteboard::generalPasteboard().resetForTests();
  ASSERT_EQ(xdotool({"key", "ctrl+v"}), 0);
  EXPECT_TRUE(textBecomes(*top, "copied")) << top->text();
  // The text was copied and not cut, so the field it came from keeps it.
  EXPECT_EQ(bottom->text(), "copied");
  ASSERT_EQ(xdotool({"key", "Escape"}), 0);
  EXPECT_TRUE(until([] { return hostkit::Responder::firstResponder() == nullptr; })) << "Escape ended editing";
}

TEST_F(KitFieldsInAWindow, ATextTheGameCopiesReachesTheDesktopClipboard) {
  ASSERT_EQ(click(Spot{280, 180}), 0);
  ASSERT_TRUE(until([&] { return bottom->isFirstResponder(); }));
  // Gives the desktop an earlier text, so that a paste of "older" would reveal that the game's
  // newer copy never got there.
  ASSERT_EQ(xdotool({"type", "--delay", "1", "older"}), 0);
  ASSERT_TRUE(textBecomes(*bottom, "older"));
  ASSERT_EQ(xdotool({"key", "ctrl+c"}), 0);  // the desktop holds "older"
  // Without this wait a late ctrl+c could put "older" over the text that is set next.
  ASSERT_TRUE(until([] { return hostkit::Pasteboard::generalPasteboard().string() == std::string("older"); }));
  // As a screen's copy button does.
  hostkit::Pasteboard::generalPasteboard().setString("KF20261217");
  // The kit forgets its own copy: what is pasted comes from the desktop.
  hostkit::Pasteboard::generalPasteboard().resetForTests();
  ASSERT_EQ(click(Spot{280, 120}), 0);
  ASSERT_TRUE(until([&] { return top->isFirstResponder(); }));
  ASSERT_EQ(xdotool({"key", "ctrl+v"}), 0);
  EXPECT_TRUE(textBecomes(*top, "KF20261217")) << top->text();
}

// A picker's wheel on a window of the kit's own, over the game, with a
// button under it whose tap comes after whatever the wheel sent before it.
class PickerInAWindow : public SampleInAWindow {
 protected:
  void SetUp() override {
    SampleInAWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    kit = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
    picker = std::make_shared<hostkit::PickerView>(hostkit::Rect{0, 200, 320, 216});
    // Thirty rows keep ten notches from row 0 well clear of the last row, 29.
    picker->setDataSource({[] { return 30L; }, [](long row) { return std::to_string(row); }});
    picker->setDidSelectRow([this](hostkit::PickerView&, long row) { told.push_back(row); });
    kit->addSubview(picker);
    auto button = std::make_shared<hostkit::Button>(hostkit::Rect{0, 430, 320, 40});
    button->addTarget([this](hostkit::Button&) { ++taps; });
    kit->addSubview(button);
    kit->makeKeyAndVisible();
    app.stepFrames(1);
  }
  void TearDown() override {
    kit.reset();
    SampleInAWindow::TearDown();
  }
  // Wheel notches over the picker, `delayMs` apart (X's button 5 turns the
  // wheel towards the person, 4 away), then a click on the button; true once
  // the click came.
  bool notches(int count, const char* button, int delayMs) {
    // One test calls this several times, so the count is compared with its value on entry and not
    // with zero.
    const int tapsBefore = taps;
    const std::string window = std::to_string(id);
    // One xdotool run sends the notches and then the click, so when the tap is counted the notches
    // have been handled and the picker can be read at once. The point (160, 300) lies on the
    // picker, which spans 200 to 416 down, and (160, 450) on the button, 430 to 470.
    const int sent = xdotool({"mousemove", "--window", window, pixels(160), pixels(300), "click", "--repeat",
                              std::to_string(count), "--delay", std::to_string(delayMs), button, "mousemove",
                              "--window", window, pixels(160), pixels(450), "click", "1"});
    return sent == 0 && until([&] { return taps > tapsBefore; });
  }
  static std::string pixels(double points) { return std::to_string(std::lround(points * kWindowScale)); }

  std::shared_ptr<hostkit::Window> kit;
  std::shared_ptr<hostkit::PickerView> picker;
  std::vector<long> told;
  int taps = 0;
};

TEST_F(PickerInAWindow, TenWheelNotchesTurnTenRowsQuickOrSpreadOutAndStopAtTheEnd) {
  ASSERT_TRUE(notches(10, "5", 30));
  EXPECT_EQ(picker->selectedRow(), 10) << "ten notches 30 ms apart towards the person";
  EXPECT_EQ(told, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "a row a notch";
  // With no delay the notches come in a burst, and each must still count: 10 - 10 = 0.
  ASSERT_TRUE(notches(10, "4", 0));
  EXPECT_EQ(picker->selectedRow(), 0) << "ten notches at once away from the person";
  // Forgets the rows told on the way out and back, so an empty list means that the next three
  // notches told nothing.
  told.clear();
  ASSERT_TRUE(notches(3, "4", 0));
  EXPECT_EQ(picker->selectedRow(), 0);
  EXPECT_TRUE(told.empty()) << "at its first row the wheel stops";
}

// How a person leaves the microblog's sign-in page at the window.
enum class Leaving { EscapeKey, ClickOnCancel };

class SignInPageInAWindow : public SampleInAWindow, public ::testing::WithParamInterface<Leaving> {
 protected:
  static constexpr char kCancel[] = "取消";
  // Chinese for "the microblog's sign-in page cannot be reached here". Finding this text means the
  // page is up; no longer finding it means the page was left.
  static constexpr char kUnreachable[] = "此处无法访问微博登录页面";

  // The middle of the view showing `text`, or (-1, -1) when none does.
  static Spot middleOf(const std::string& text) {
    const std::vector<hostkit::View*> found = hostkit::UiDriver::findByText(text);
    if (found.empty()) return Spot{-1, -1};
    const hostkit::Rect box = found.front()->frameInWindow();
    return Spot{box.x + box.width / 2, box.y + box.height / 2};
  }
};

TEST_P(SignInPageInAWindow, ShowsItsBarAndLineAndOnceLeftTheGameTakesTheClicks) {
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  // Asks for the sign-in from the game's Lua state, as a script would. Zero means that the script
  // ran without an error; the page itself is awaited below.
  ASSERT_EQ(luaL_dostring(app.L(), "local e = VLWBEngine:sharedInstance(); e:init('key', 'secret'); e:login()"), 0);
  const Spot bar{200, 22};
  ASSERT_TRUE(until([&] {
    return testsupport::colourNear(colourAt(sink.lastFrame(), bar), {247, 247, 247}, 3);
  })) << "the page came with the kit's bar";
  const Spot line = middleOf(kUnreachable);
  // Holds the line to a place below the top 44 points, and also stops the test when the text was
  // not found, since middleOf then gives y = -1.
  ASSERT_GT(line.y, 44);
  window->waitUntilShown();
  const hostkit::Frame shown = x.read(id);
  EXPECT_TRUE(testsupport::colourNear(colourAt(shown, bar), {247, 247, 247}, 3)) << "the window shows the bar";
  bool ink = false;
  // Walks along the middle of the text in half points, one window pixel each, and stops at the
  // first pixel near the text's grey. The wide tolerance also accepts the blended edges of thin
  // strokes.
  for (double at = 0; at < 320 && !ink; at += 0.5)
    ink = testsupport::colourNear(colourAt(shown, Spot{at, line.y}), {84, 84, 84}, 90);
  EXPECT_TRUE(ink) << "and the line saying the sign-in cannot be reached here";

  ASSERT_EQ(GetParam() == Leaving::EscapeKey ? xdotool({"key", "Escape"}) : click(middleOf(kCancel)), 0);
  ASSERT_TRUE(until([&] { return hostkit::UiDriver::findByText(kUnreachable).empty(); })) << "the page was left";
  const Spot low = tour::fromTop(tour::kBackdropLow);
  // The game must still be untouched: a click on the cancel control that also fell through to the
  // backdrop would have turned it warm already.
  ASSERT_TRUE(testsupport::colourNear(colourAt(sink.lastFrame(), low), tour::kBackdropCool, 3));
  ASSERT_EQ(click(tour::fromTop(tour::kBackdrop)), 0);
  EXPECT_TRUE(until([&] { return testsupport::colourNear(colourAt(sink.lastFrame(), low), tour::kBackdropWarm, 3); }))
      << "the click reaches the game again";
}

INSTANTIATE_TEST_SUITE_P(Ways, SignInPageInAWindow, ::testing::Values(Leaving::EscapeKey, Leaving::ClickOnCancel),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                           // Makes the test names end in the way of leaving instead of a bare
                           // index. GoogleTest wants these names unique and made of letters,
                           // digits and underscores.
                           return info.param == Leaving::EscapeKey ? "EscapeKey" : "ClickOnCancel";
                         });

}  // namespace
