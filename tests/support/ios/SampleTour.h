#ifndef TESTS_SUPPORT_SAMPLETOUR_H
#define TESTS_SUPPORT_SAMPLETOUR_H

// Where the sample tour's menu and buttons are, on the 320 x 480 point screen
// (iphone, iphone-retina), and the taps that move through it.
#include <array>

#include "tests/support/ios/LaunchFixture.h"

namespace testsupport::tour {

// The title scene's menu, in its order.
enum class Stop {
  SpritesAndActions,
  LabelsAndTextInput,
  TileMap,
  ParticlesAndEffects,
  Transitions,
  Sound,
  MovieClipsAndWidgets,
  NativeDialogsAndSharing,
  PlatformLoginAndUserCentre,
  ScriptHttpRequest,
};

// A point in GL points: from the lower left, y up.
struct Spot {
  double x;
  double y;
};

// The screen's height in points.
constexpr double kScreenHeight = 480;
// A spot as a person sees the screen: from the upper left, y down.
constexpr Spot fromTop(Spot spot) { return {spot.x, kScreenHeight - spot.y}; }

// The menu item of a stop on the title scene.
Spot menuItem(Stop stop);
// A point of the title scene's backdrop clear of the menu; a tap there swaps
// the backdrop's lower colour.
constexpr Spot kBackdrop{160, 40};
// A point on the backdrop's lower edge, and its colour before and after a tap.
constexpr Spot kBackdropLow{5, 1};
constexpr std::array<int, 3> kBackdropCool{110, 30, 90};
constexpr std::array<int, 3> kBackdropWarm{200, 120, 20};
// Every stop's back button.
constexpr Spot kBack{30, 462};
// Buttons of the stops' scenes.
constexpr Spot kLoginDialog{160, 300};  // native dialogs and sharing
constexpr Spot kShareLink{160, 240};
constexpr Spot kPlatformLogin{160, 300};  // platform login and user centre
constexpr Spot kUserCentre{160, 240};
// The name field of the labels and text input scene, and the Lua expression
// reading its text.
constexpr Spot kNameField{160, 235};
constexpr const char* kNameFieldText = "require('bootstrap.Labels').field:getString()";

// One finger taps the GL view at a spot.
void tap(Spot spot);
// Taps a stop's menu item on the title scene and steps the frame that shows its scene.
void open(LaunchFixture& app, Stop stop);

}  // namespace testsupport::tour

#endif
