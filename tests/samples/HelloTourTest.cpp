// The sample's tour end to end: each menu item of the title scene opens its
// stop's scene, whose scripts load only then, and the back button returns to
// the title; a run of a set length walks every stop by itself.
#include <gtest/gtest.h>

#include <string>

#include "hostkit/ui/input/UiDriver.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

using testsupport::LaunchFixture;
using namespace testsupport::tour;

const char* const kTour = "require('bootstrap.Tour')";

// The stop's first part script, in the tour's own list.
std::string firstPart(int index) { return std::string(kTour) + ".stops[" + std::to_string(index) + "].parts[1]"; }

TEST(HelloTour, EachMenuItemOpensItsSceneAndBackReturns) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  const int stops = static_cast<int>(app.number("#" + std::string(kTour) + ".stops"));
  ASSERT_EQ(stops, static_cast<int>(Stop::ScriptHttpRequest) + 1);
  for (int index = 1; index <= stops; ++index) {
    SCOPED_TRACE(app.text(std::string(kTour) + ".stops[" + std::to_string(index) + "].title"));
    const std::string loaded = "tostring(package.loaded[" + firstPart(index) + "] ~= nil)";
    EXPECT_EQ(app.text(loaded), "false") << "nothing of a stop loads before it opens";
    open(app, static_cast<Stop>(index - 1));
    EXPECT_EQ(app.number(std::string(kTour) + ".openIndex"), index);
    EXPECT_EQ(app.text(loaded), "true");
    // The native dialogs' vendor id greets; a script error would show as an alert too.
    while (auto alert = hostkit::UiDriver::topAlert()) {
      EXPECT_EQ(alert->title(), "Vendor id") << alert->message().value_or("");
      hostkit::UiDriver::pressAlertButton(0);
    }
    tap(kBack);
    app.stepFrames(1);
    EXPECT_EQ(app.number(std::string(kTour) + ".openIndex"), 0);
  }
  freeSampleTextures(app);
}

TEST(HelloTour, ARunOfASetLengthWalksEveryStop) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  const int stops = static_cast<int>(Stop::ScriptHttpRequest) + 1;
  // Two frames for the title and for each stop.
  app.number(std::string(kTour) + ".walk(" + std::to_string(2 * (stops + 1)) + ") or 0");
  app.stepFrames(1);
  EXPECT_EQ(app.number(std::string(kTour) + ".openIndex"), 0);
  for (int index = 1; index <= stops; ++index) {
    app.stepFrames(2);
    EXPECT_EQ(app.number(std::string(kTour) + ".openIndex"), index);
  }
  freeSampleTextures(app);
}

}  // namespace
