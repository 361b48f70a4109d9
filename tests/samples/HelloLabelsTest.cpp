// The sample's texts end to end: the scene's title, frame counter, score, the
// frame rate in the corner, and the name field typed into through the
// keyboard driver.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

// Pixels of a points rectangle (lower-left origin) of a retina frame that pass the test.
int countPixels(const hostkit::Frame& frame, int x0, int y0, int w, int h,
                const std::function<bool(const std::array<uint8_t, 4>&)>& test) {
  int count = 0;
  for (int y = y0 * 2; y < (y0 + h) * 2; ++y)
    for (int x = x0 * 2; x < (x0 + w) * 2; ++x) count += test(frame.pixel(x, frame.height - 1 - y));
  return count;
}

bool white(const std::array<uint8_t, 4>& p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }
bool scoreYellow(const std::array<uint8_t, 4>& p) { return p[0] > 240 && p[1] > 200 && p[1] < 240 && p[2] < 90; }

TEST(HelloLabels, TextsDrawAndTheFieldTakesTypedText) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::LabelsAndTextInput);
  app.stepFrames(60);
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  const hostkit::Frame frame = sink.lastFrame();
  ASSERT_EQ(frame.width, 640);

  EXPECT_GT(countPixels(frame, 60, 440, 200, 30, white), 50) << "the title";
  EXPECT_GT(countPixels(frame, 154, 168, 24, 16, scoreYellow), 20) << "the score from the character map";
  EXPECT_GT(countPixels(frame, 0, 0, 40, 14, white), 10) << "the frame rate";
  const char* const counted = "tonumber(require('bootstrap.Labels').counter:getString():match('^frame (%d+)$'))";
  const double frames = app.number(counted);
  EXPECT_GE(frames, 61);
  EXPECT_GT(countPixels(frame, 120, 310, 80, 20, [](const auto& p) { return p[1] > 240 && p[0] < 200; }), 20)
      << "the frame counter in its green";

  // A tap on the field opens the keyboard; typed text shows; a newline closes it.
  testsupport::tour::tap(testsupport::tour::kNameField);
  EXPECT_TRUE(hostkit::Keyboard::shared().isVisible());
  EXPECT_TRUE(hostkit::KeyboardDriver::type("Ada"));
  EXPECT_TRUE(hostkit::KeyboardDriver::type("\xC3\xA9"));
  EXPECT_TRUE(hostkit::KeyboardDriver::backspace());
  EXPECT_TRUE(hostkit::KeyboardDriver::type("\n"));
  EXPECT_FALSE(hostkit::Keyboard::shared().isVisible());
  EXPECT_EQ(app.text("require('bootstrap.Labels').field:getString()"), "Ada");
  app.stepFrames(1);
  EXPECT_EQ(app.number(counted), frames + 1) << "the counter counts every frame";
  EXPECT_EQ(countPixels(frame, 60, 220, 200, 30, white), 0) << "the placeholder is grey";
  EXPECT_GT(countPixels(sink.lastFrame(), 60, 220, 200, 30, white), 20) << "the typed name in white";
}

}  // namespace
