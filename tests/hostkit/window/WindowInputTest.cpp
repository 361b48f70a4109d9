// A person's input at a desktop window, as SDL reports it, reaches the game
// through the same drivers the tests use: the left button and touch-screen
// fingers as fingers, typing and composing into the focused field, the shake
// and turn keys, and focus, minimising and closing as the life-cycle.
#include "hostkit/window/WindowInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/MotionManager.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/ColourNear.h"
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
  EXPECT_EQ(scroll->contentOffset().y, 2 * hostkit::WindowInput::kWheelStep);
  wheel(1);
  EXPECT_EQ(scroll->contentOffset().y, hostkit::WindowInput::kWheelStep);
  wheel(1, SDL_MOUSEWHEEL_FLIPPED);
  EXPECT_EQ(scroll->contentOffset().y, 2 * hostkit::WindowInput::kWheelStep) << "a flipped wheel turns the other way";
  pointAt({100, 300});
  wheel(-1);
  EXPECT_EQ(scroll->contentOffset().y, 2 * hostkit::WindowInput::kWheelStep) << "the pointer left the scroll view";
  window->setHidden(true);
}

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
