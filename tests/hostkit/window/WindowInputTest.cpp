// A person's input at a desktop window, as SDL reports it, reaches the game
// through the same drivers the tests use: the left button and touch-screen
// fingers as fingers, typing and composing into the focused field, the wheel's
// notches (a row each on a picker's wheel), the shake and turn keys, and
// focus, minimising and closing as the life-cycle.
#include "hostkit/window/WindowInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/MotionManager.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/drawing/Wheel.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/ColourNear.h"
#include "tests/support/hostkit/LocalTimeZone.h"
#include "tests/support/hostkit/SteppedClock.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

namespace tour = testsupport::tour;
using tour::Spot;

// The window shows the phone at twice its points, as on a retina desktop.
constexpr double kInputScale = 2;

// Points `at` are from the upper left, as SDL gives them.
SDL_Event mouseButton(Uint32 type, Spot at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = button;
  event.button.which = which;
  event.button.x = static_cast<Sint32>(at.x * kInputScale);
  event.button.y = static_cast<Sint32>(at.y * kInputScale);
  return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, Spot at) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = static_cast<float>(at.x / 320);
  event.tfinger.y = static_cast<float>(at.y / 480);
  return event;
}

SDL_Event key(SDL_Keycode code, bool repeat = false) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event text(Uint32 type, const std::string& utf8) {
  SDL_Event event{};
  if (type == SDL_TEXTINPUT) {
    event.text.type = type;
    utf8.copy(event.text.text, sizeof event.text.text - 1);
  } else {
    event.edit.type = type;
    utf8.copy(event.edit.text, sizeof event.edit.text - 1);
  }
  return event;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

std::array<int, 3> backdropLow() {
  const hostkit::Frame& frame = hostkit::CaptureSink::shared().lastFrame();
  const Spot low = tour::fromTop(tour::kBackdropLow);
  const auto pixel = frame.pixel(static_cast<int>(low.x * kInputScale), static_cast<int>(low.y * kInputScale));
  return {pixel[0], pixel[1], pixel[2]};
}

class LaunchedSample : public ::testing::Test {
 protected:
  void SetUp() override {
    app.launch();
    app.stepFrames(2);
    input.setScreen({320, 480}, kInputScale);
  }
  void play(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) input.handle(event);
    app.stepFrames(1);
  }
  void click(Spot at) { play({mouseButton(SDL_MOUSEBUTTONDOWN, at), mouseButton(SDL_MOUSEBUTTONUP, at)}); }
  unsigned fingersDown() const { return crane2d::EAGLView::sharedEGLView()->indexBitsUsed(); }

  testsupport::LaunchFixture app{"iphone-retina", SHELL_SOURCE_DIR "/samples/hello"};
  hostkit::WindowInput input;
};

TEST_F(LaunchedSample, TheLeftButtonAndEachTouchScreenFingerAreFingersOnTheGame) {
  const Spot tap = tour::fromTop(tour::kBackdrop);
  ASSERT_TRUE(testsupport::colourNear(backdropLow(), tour::kBackdropCool, 3));
  play(
      {mouseButton(SDL_MOUSEBUTTONDOWN, tap, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, tap, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(testsupport::colourNear(backdropLow(), tour::kBackdropCool, 3)) << "only the left button touches";
  play({mouseButton(SDL_MOUSEBUTTONDOWN, tap)});
  EXPECT_EQ(fingersDown(), 1u) << "held while the button is";
  play({mouseButton(SDL_MOUSEBUTTONUP, tap)});
  EXPECT_EQ(fingersDown(), 0u);
  EXPECT_TRUE(testsupport::colourNear(backdropLow(), tour::kBackdropWarm, 3)) << "a click is a tap";

  // Two fingers on a touch screen are two touches; a lifted one's number is
  // taken again; the pointer moves SDL makes of them are not touches.
  play({finger(SDL_FINGERDOWN, 71, tap), finger(SDL_FINGERDOWN, 72, {200, 200})});
  EXPECT_EQ(fingersDown(), 0b11u);
  play({mouseButton(SDL_MOUSEBUTTONDOWN, tap, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(fingersDown(), 0b11u);
  play({finger(SDL_FINGERUP, 71, tap), finger(SDL_FINGERDOWN, 73, {250, 300})});
  EXPECT_EQ(fingersDown(), 0b11u);

  // Fingers still down are cancelled when the window loses the focus.
  play({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_EQ(fingersDown(), 0u);
  EXPECT_TRUE(hostkit::LifeCycle::shared().isInBackground());
  play({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(hostkit::LifeCycle::shared().isInBackground());
}

TEST_F(LaunchedSample, TypingAndComposingGoToTheFocusedFieldAndReturnEndsIt) {
  click(tour::fromTop(tour::menuItem(tour::Stop::LabelsAndTextInput)));
  ASSERT_EQ(app.number("require('bootstrap.Tour').openIndex"), 2) << "the menu's second item opened its stop";
  click(tour::fromTop(tour::kNameField));
  play({text(SDL_TEXTINPUT, "Ada"), text(SDL_TEXTEDITING, "ni")});
  EXPECT_EQ(app.text(tour::kNameFieldText), "Ada") << "a composition is not typed yet";
  play({text(SDL_TEXTEDITING, "\xE4\xBD\xA0"), text(SDL_TEXTINPUT, "\xE4\xBD\xA0\xE5\xA5\xBD")});
  EXPECT_EQ(app.text(tour::kNameFieldText), "Ada\xE4\xBD\xA0\xE5\xA5\xBD") << "what the input method commits";
  play({key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, true)});
  EXPECT_EQ(app.text(tour::kNameFieldText), "Ada") << "one character a press, repeats too";
  play({key(SDLK_RETURN), text(SDL_TEXTINPUT, "x")});
  EXPECT_EQ(app.text(tour::kNameFieldText), "Ada") << "Return closed the field";
}

TEST(WindowInput, FocusMinimisingAndClosingRunTheLifeCycle) {
  hostkit::LifeCycle& cycle = hostkit::LifeCycle::shared();
  cycle.resetForTests();
  std::vector<std::string> steps;
  auto note = [&steps](const char* step) { return [&steps, step] { steps.push_back(step); }; };
  cycle.setDelegate(
      {note("resign"), note("background"), note("foreground"), note("active"), note("terminate"), note("memory")});
  hostkit::WindowInput input;
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE}) {
    input.handle(windowEvent(what));
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.handle(quit);
  EXPECT_EQ(steps, (std::vector<std::string>{"resign", "background", "foreground", "active", "terminate"}));
  cycle.resetForTests();
}

TEST(WindowInput, TheWheelScrollsWhatIsUnderThePointer) {
  auto window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto scroll = std::make_shared<hostkit::ScrollView>(hostkit::Rect{0, 0, 320, 200});
  scroll->setContentSize({320, 1000});
  window->addSubview(scroll);
  hostkit::WindowInput input;
  input.setScreen({320, 480}, kInputScale);
  auto wheel = [&input](int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = direction;
    input.handle(event);
  };
  auto pointAt = [&input](Spot at) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(at.x * kInputScale);
    event.motion.y = static_cast<Sint32>(at.y * kInputScale);
    input.handle(event);
  };
  pointAt({100, 100});
  wheel(-2);  // towards the person: further down the content
  EXPECT_EQ(scroll->contentOffset().y, 2 * hostkit::Scrollable::kWheelStep);
  wheel(1);
  EXPECT_EQ(scroll->contentOffset().y, hostkit::Scrollable::kWheelStep);
  wheel(1, SDL_MOUSEWHEEL_FLIPPED);
  EXPECT_EQ(scroll->contentOffset().y, 2 * hostkit::Scrollable::kWheelStep) << "a flipped wheel turns the other way";
  pointAt({100, 300});
  wheel(-1);
  EXPECT_EQ(scroll->contentOffset().y, 2 * hostkit::Scrollable::kWheelStep) << "the pointer left the scroll view";
  window->setHidden(true);
}

// A picker's wheel under the pointer, twenty rows from either end: a picker
// of 41 rows on its middle one, or a date picker's year wheel twenty years
// from its earliest and latest dates.
enum class PickerWheel { Rows, Years };
constexpr Spot kOverTheWheel{60, 360};  // the date picker's left wheel is the years

class WheelUnderThePointer : public ::testing::Test {
 protected:
  void open(PickerWheel kind) {
    kind_ = kind;
    window_ = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
    window_->makeKeyAndVisible();
    const hostkit::Rect frame{0, 200, 320, 216};
    if (kind == PickerWheel::Rows) {
      rows_ = std::make_shared<hostkit::PickerView>(frame);
      rows_->setDataSource({[] { return 41L; }, [](long row) { return std::to_string(row); }});
      rows_->selectRow(20, false);
      window_->addSubview(rows_);
    } else {
      years_ = std::make_shared<hostkit::DatePicker>(frame);
      years_->setMode(hostkit::DatePickerMode::Date);
      years_->setDate(midsummer(2023), false);
      years_->setMinimumDate(midsummer(2003));
      years_->setMaximumDate(midsummer(2043));
      window_->addSubview(years_);
    }
    input_.setScreen({320, 480}, kInputScale);
    input_.handle(mouseMotion(kOverTheWheel));
  }
  void TearDown() override {
    if (window_) window_->setHidden(true);
  }
  // Where the wheel stands: rows down from where it started.
  long rowsTurned() const {
    return kind_ == PickerWheel::Rows ? rows_->selectedRow() - 20 : std::stol(years_->displayedText()) - 2023;
  }
  // An SDL wheel event of `steps` notches (towards the person negative).
  void wheel(int steps) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    event.wheel.preciseY = static_cast<float>(steps);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    input_.handle(event);
  }
  // The left button dragged `up` points up the wheel from where the pointer is.
  void dragUp(double up) {
    const Spot to{kOverTheWheel.x, kOverTheWheel.y - up};
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, kOverTheWheel));
    input_.handle(mouseMotion(Spot{kOverTheWheel.x, kOverTheWheel.y - up / 2}));
    input_.handle(mouseMotion(to));
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, to));
  }

 private:
  static SDL_Event mouseMotion(Spot at) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(at.x * kInputScale);
    event.motion.y = static_cast<Sint32>(at.y * kInputScale);
    return event;
  }
  static double midsummer(int year) {
    std::tm day{};
    day.tm_year = year - 1900;
    day.tm_mon = 5;
    day.tm_mday = 15;
    day.tm_hour = 12;
    return static_cast<double>(std::mktime(&day));
  }

  testsupport::LocalTimeZone utc_{"UTC0"};
  testsupport::SteppedClock clock_;
  PickerWheel kind_ = PickerWheel::Rows;
  std::shared_ptr<hostkit::Window> window_;
  std::shared_ptr<hostkit::PickerView> rows_;
  std::shared_ptr<hostkit::DatePicker> years_;
  hostkit::WindowInput input_;
};

struct NotchCase {
  const char* name;
  std::vector<int> events;  // each one SDL wheel event's notches, towards the person negative
  bool spread;              // 30 ms apart, else all before the next frame
  long rows;                // where the wheel then stands
};

std::vector<int> times(int count, int steps) { return std::vector<int>(static_cast<size_t>(count), steps); }
std::vector<int> then(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const NotchCase kNotchCases[] = {
    {"TenTowardsThePersonAtOnce", times(10, -1), false, 10},
    {"TenTowardsThePersonSpreadOut", times(10, -1), true, 10},
    {"TenAwaySpreadOut", times(10, 1), true, -10},
    {"BackAndForthThenTen", then({1, 1, -1, 1}, times(10, -1)), false, 8},
    {"EventsOfThreeNotches", {-3, -3}, false, 6},
    {"PastTheFirstRowAndBack", then(times(25, 1), times(4, -1)), false, -16},
    {"PastTheLastRowAndBack", then(times(25, -1), times(4, 1)), true, 16},
};

class WheelNotches : public WheelUnderThePointer,
                     public ::testing::WithParamInterface<std::tuple<PickerWheel, NotchCase>> {};

// However quickly they come, and however many SDL counts in one event, a
// notch turns the wheel a row, stopping at its ends.
TEST_P(WheelNotches, TurnAPickersWheelARowEach) {
  const auto& [kind, notches] = GetParam();
  open(kind);
  for (int steps : notches.events) {
    wheel(steps);
    if (notches.spread) hostkit::Clock::shared().advance(0.03);
  }
  EXPECT_EQ(rowsTurned(), notches.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelNotches,
                         ::testing::Combine(::testing::Values(PickerWheel::Rows, PickerWheel::Years),
                                            ::testing::ValuesIn(kNotchCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == PickerWheel::Rows ? "Picker" : "DateYears") +
                                  std::get<1>(info.param).name;
                         });

class WheelThenDrag : public WheelUnderThePointer, public ::testing::WithParamInterface<PickerWheel> {};

// A drag turns a row for each row's height dragged, whatever notches came before.
TEST_P(WheelThenDrag, ADragStillTurnsByTheDistanceDragged) {
  open(GetParam());
  wheel(-1);
  wheel(-1);
  ASSERT_EQ(rowsTurned(), 2);
  dragUp(2.5 * hostkit::wheel::kRowHeight);
  EXPECT_EQ(rowsTurned(), 4) << "two rows' height and a half: two rows";
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelThenDrag, ::testing::Values(PickerWheel::Rows, PickerWheel::Years),
                         [](const auto& info) { return info.param == PickerWheel::Rows ? "Picker" : "DateYears"; });

TEST(WindowInput, TheShakeKeyShakesTheDevice) {
  hostkit::MotionManager motion;
  std::vector<double> samples;
  motion.startAccelerometerUpdates([&samples](double x, double y, double z) {
    samples.insert(samples.end(), {x, y, z});
  });
  hostkit::WindowInput input;
  input.handle(key(hostkit::WindowInput::kShakeKey));
  input.handle(key(hostkit::WindowInput::kShakeKey, true));
  hostkit::RunLoop::main().runOnce();
  ASSERT_EQ(samples.size(), 3u) << "one shake a press; a held key is not shaken again";
  EXPECT_GT(std::fabs(samples[0]), 1.0) << "strong enough to count as a shake";
}

struct TurnCase {
  const char* device;
  hostkit::InterfaceOrientation after;
  crane2d::CCRect glViewFrame;  // where the GL view is shown after the turn
};

class TurnKey : public ::testing::TestWithParam<TurnCase> {};

// The game decides: a tablet turns and lays its GL view out across the wide
// screen; a phone stays upright.
TEST_P(TurnKey, TurnsTheInterfaceWhereTheGameAllows) {
  testsupport::LaunchFixture app(GetParam().device);
  app.launch();
  hostkit::WindowInput input;
  input.handle(key(hostkit::WindowInput::kTurnKey));
  EXPECT_EQ(hostkit::Application::shared().statusBarOrientation(), GetParam().after);
  const crane2d::CCRect& frame = app.controller().getRootViewController()->glViewDisplayFrame();
  EXPECT_FLOAT_EQ(frame.origin.x, GetParam().glViewFrame.origin.x);
  EXPECT_FLOAT_EQ(frame.size.width, GetParam().glViewFrame.size.width);
  EXPECT_FLOAT_EQ(frame.size.height, GetParam().glViewFrame.size.height);
}

INSTANTIATE_TEST_SUITE_P(Devices, TurnKey,
                         ::testing::Values(TurnCase{"ipad", hostkit::InterfaceOrientation::LandscapeRight,
                                                    crane2d::CCRect((1024 - 576) / 2.0f, 0, 576, 768)},
                                           TurnCase{"iphone-retina", hostkit::InterfaceOrientation::Portrait,
                                                    crane2d::CCRect(0, 0, 320, 480)}));

}  // namespace
