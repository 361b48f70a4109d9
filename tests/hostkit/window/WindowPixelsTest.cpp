// Frames turned into the window's pixels: whole shrinks found, blocks averaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hostkit/window/WindowPixels.h"

namespace testsupport {
namespace {

using hostkit::Frame;

TEST(WindowPixels, AShrinkIsWholeOnlyWhenBothSidesAgree) {
  // A factor of 0 means there is no whole shrink. 640x960 in 320x320 gives 2 across but 3 down, so
  // it is 0, and a window without a size must also give 0 and not a division by zero.
  const struct {
    int frameWidth, frameHeight, windowWidth, windowHeight, factor;
  } cases[] = {
      {640, 960, 320, 480, 2},  {320, 480, 320, 480, 1},
      {960, 1440, 320, 480, 3}, {640, 960, 480, 720, 0},  // 4/3: the renderer stretches
      {640, 960, 320, 320, 0},                            // shapes differ
      {320, 480, 640, 960, 0},                            // a larger window
      {640, 960, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hostkit::wholeShrink(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight), c.factor)
        << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST(WindowPixels, WordsAreRedGreenBlueAndEachTheRoundedMeanOfItsBlock) {
  Frame frame;
  frame.width = 4;
  frame.height = 2;
  // Alpha varies over 0, 128 and 255 here, yet the colour words expected below have a zero top
  // byte and plain means, so alpha must be neither copied nor used as a weight.
  frame.rgba = {10, 20, 30, 255, 11, 21, 31, 0,   200, 0, 0, 255, 0, 0, 0, 255,  //
                12, 22, 32, 255, 12, 22, 33, 128, 0,   0, 0, 255, 0, 0, 1, 255};
  std::vector<std::uint32_t> same(2 * 4 + 1, 0xdeadbeef);  // a pitch one word wider than a row
  // The pitch counts bytes, not words: 5 * 4 is 20 bytes, so the second row starts at same[5]. The
  // last row ends at same[8], which is why 2 * 4 + 1 words are enough.
  hostkit::shrinkToWindowWords(frame, 1, same.data(), 5 * 4);
  EXPECT_EQ(same[0], 0x0a141eu);
  EXPECT_EQ(same[2], 0xc80000u);
  EXPECT_EQ(same[4], 0xdeadbeefu) << "the pitch's spare word is left alone";
  EXPECT_EQ(same[5], 0x0c1620u);

  std::uint32_t halved[2] = {};
  hostkit::shrinkToWindowWords(frame, 2, halved, 2 * 4);
  EXPECT_EQ(halved[0], 0x0b1520u) << "(10+11+12+12)/4 = 11.25, (30+31+32+33)/4 = 31.5 rounds up";
  EXPECT_EQ(halved[1], 0x320000u) << "200/4 = 50; blue 1/4 rounds down";
}

TEST(WindowPixels, AWideFrameIsHalvedToTheRoundedMeansWordForWord) {
  // Nine words a row: the fast path's four at a time, then one on its own.
  Frame frame;
  frame.width = 18;
  frame.height = 4;
  frame.rgba.resize(18 * 4 * 4);
  // A fixed seed gives the same bytes on each run, so a mismatch can be repeated; the unsigned
  // arithmetic wraps by definition.
  std::uint32_t seed = 12345;
  for (std::uint8_t& byte : frame.rgba) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  std::vector<std::uint32_t> halved(9 * 2);
  hostkit::shrinkToWindowWords(frame, 2, halved.data(), 9 * 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 9; ++x) {
      std::uint32_t expected = 0;
      for (int channel = 0; channel < 3; ++channel) {
        // Starting at 2, half the divisor, makes the integer division round halves up: a block
        // summing to 126 (31.5) gives 128 / 4 = 32.
        unsigned sum = 2;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) sum += frame.pixel(2 * x + dx, 2 * y + dy)[channel];
        }
        expected |= (sum / 4) << (16 - 8 * channel);
      }
      EXPECT_EQ(halved[y * 9 + x], expected) << "word " << x << " of row " << y;
    }
  }
}

}  // namespace
}  // namespace testsupport
