// The director's frame-rate label in the captured frame, at a stepped clock of
// exactly 1/60 s a frame.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include "crane2d/CCDirector.h"
#include "crane2d/label_nodes/CCLabelTTF.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

using crane2d::CCDirector;
using crane2d::CCLabelTTF;

// The bottom-left w x h corner of a frame, rows top-down.
std::vector<uint8_t> corner(const hostkit::Frame& frame, int w, int h) {
  std::vector<uint8_t> pixels;
  for (int y = frame.height - h; y < frame.height; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = frame.pixel(x, y);
      pixels.insert(pixels.end(), p.begin(), p.begin() + 3);
    }
  return pixels;
}

// The text drawn as the director draws its label: at the origin, on black.
std::vector<uint8_t> drawnText(const char* text, float fontSize, int w, int h) {
  CCLabelTTF* label = CCLabelTTF::labelWithString(text, "Arial", fontSize);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  label->draw();
  glDisable(GL_TEXTURE_2D);
  return corner(hostkit::readFramebuffer(0, 0, w, h), w, h);
}

TEST(FrameRateLabel, ShowsSixtyAtASteppedSixtiethOfASecond) {
  LaunchFixture app("iphone-retina");
  app.launch();
  CCDirector* director = CCDirector::sharedDirector();
  ASSERT_TRUE(director->isRetinaDisplay());
  director->setDisplayFPS(true);
  // The first half second also counts the frame drawn at launch (delta 0);
  // from the second on every frame is 1/60 s.
  app.stepFrames(80);
  const hostkit::Frame shown = hostkit::CaptureSink::shared().lastFrame();
  ASSERT_FALSE(shown.empty());

  // Remade at size 10 when retina went on: 20 pixels.
  const int w = 60, h = 30;
  const std::vector<uint8_t> captured = corner(shown, w, h);
  EXPECT_EQ(captured, drawnText("60.0", 10, w, h));
  EXPECT_NE(captured, drawnText("00.0", 10, w, h)) << "the comparison tells texts apart";
  director->setDisplayFPS(false);
  app.stepFrames(1);
}

}  // namespace
