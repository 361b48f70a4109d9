#ifndef TESTS_HOSTKIT_WINDOW_SAMPLEPLACES_H
#define TESTS_HOSTKIT_WINDOW_SAMPLEPLACES_H

// Where the window tests touch and look at the sample game (samples/hello on
// the default phone): screen points, origin top left, as a person sees them.
#include <array>

#include "hostkit/ui/UiDriver.h"

namespace sampleplaces {

struct Place {
  double x;
  double y;
};

// A tap here reaches the backdrop, which swaps its lower colour.
constexpr Place kBackdropTap{100, 100};
// The name field: a tap opens it for typing.
constexpr Place kNameField{140, 370};
// A place on the backdrop's lower edge, clear of anything moving.
constexpr Place kBackdropLow{5, 479};
// The backdrop's lower colour, before and after a tap.
constexpr std::array<int, 3> kBackdropCool{110, 30, 90};
constexpr std::array<int, 3> kBackdropWarm{200, 120, 20};
// The Lua expression reading the name field's text.
constexpr const char* kNameFieldText = "require('bootstrap.Labels').field:getString()";

// The sample greets with the vendor id in an alert, which takes every touch
// until it is answered: the tests answer it first, as a person would.
inline void answerStartAlerts() {
  while (hostkit::UiDriver::topAlert()) {
    if (!hostkit::UiDriver::pressAlertButton(0)) return;
  }
}

}  // namespace sampleplaces

#endif
