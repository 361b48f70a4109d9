// System-font label: a new text texture per setString, sized in points, with
// its ink read back from the framebuffer.
#include <gtest/gtest.h>

#include <algorithm>

#include "crane2d/CCDirector.h"
#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/textures/CCTexture2D.h"
#include "hostkit/gl/Frame.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;

// Bounds of the lit pixels (red above 64) of the bottom-left w x h corner.
struct Ink {
  int count = 0;
  // The bounds start inverted, so the first lit pixel sets all four. With no lit pixel they stay
  // inverted and width() and height() come out negative, so check count before using them.
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
  // Both ends are inclusive, hence the + 1: ink from x = 3 to x = 7 is 5 wide.
  int width() const { return right - left + 1; }
  int height() const { return top - bottom + 1; }
};

// Scans the whole region and widens the bounds at each lit pixel. Results are in framebuffer
// pixels, not points, with y counted upwards from the bottom.
Ink inkInCorner(int w, int h) {
  const hostkit::Frame frame = hostkit::readFramebuffer(0, 0, w, h);
  Ink ink;
  for (int row = 0; row < frame.height; ++row)
    for (int x = 0; x < frame.width; ++x)
      if (frame.pixel(x, row)[0] > 64) {
        // Frame rows run from the top down, so y is flipped: in a frame 160 high, row 0 becomes y
        // = 159.
        const int y = frame.height - 1 - row;
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::min(ink.bottom, y);
        ink.top = std::max(ink.top, y);
      }
  return ink;
}

class LabelTTFTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
  // The director is shared, so a scale factor of 2 left behind would change the labels of later
  // tests. It is reset here because TearDown also runs after a failed ASSERT.
  void TearDown() override {
    CCDirector::sharedDirector()->setContentScaleFactor(1);
    testsupport::drainPool();
  }

  // Draws the label with its bottom-left corner at the origin.
  static Ink drawn(CCLabelTTF* label) {
    // Only the bottom-left 240 x 160 pixels are read back, so a label must fit in them at the
    // current scale factor for its bounds to be complete.
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPointZero);
    testsupport::render(label);
    return inkInCorner(240, 160);
  }
};

TEST_F(LabelTTFTest, OneLineSizedByTheTextAtScaleOneAndTwo) {
  CCLabelTTF* one = CCLabelTTF::labelWithString("Hello", "Arial", 24);
  ASSERT_NE(one, nullptr);
  // Taken by value, so the scale-one size is still at hand for comparison after the factor
  // changes.
  const CCSize size = one->getContentSize();
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(size, one->getTexture()->getContentSize()));
  EXPECT_GT(size.width, 30);
  EXPECT_GT(size.height, 15);
  const Ink inkOne = drawn(one);
  ASSERT_GT(inkOne.count, 0);
  EXPECT_GE(inkOne.left, 0);
  // At scale factor 1 a point is a pixel, so the ink bounds can be compared directly with the size
  // in points.
  EXPECT_LE(inkOne.right, static_cast<int>(size.width));
  EXPECT_LE(inkOne.top, static_cast<int>(size.height));
  EXPECT_GT(inkOne.height(), 12) << "capital H of a 24-pixel font";

  // Set before the second label is made, because the text is rendered for the factor in force: 24
  // points become 48 pixels. The small tolerances below allow for glyph sizes that don't double
  // exactly.
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCLabelTTF* two = CCLabelTTF::labelWithString("Hello", "Arial", 24);
  const CCSize pixels = two->getTexture()->getContentSizeInPixels();
  EXPECT_NEAR(pixels.width, 2 * size.width, 4) << "rendered at 48 pixels";
  EXPECT_NEAR(two->getContentSize().width, size.width, 2) << "about the same size in points";
  const Ink inkTwo = drawn(two);
  EXPECT_NEAR(inkTwo.height(), 2 * inkOne.height(), 3) << "twice the pixels on screen";
}

TEST_F(LabelTTFTest, BoxKeepsItsSizeAndAlignsTheText) {
  CCLabelTTF* left = CCLabelTTF::labelWithString("ab", CCSize(100, 50), CCTextAlignmentLeft, "Arial", 20);
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(left->getContentSize(), CCSize(100, 50)));
  const Ink inkLeft = drawn(left);
  CCLabelTTF* right = CCLabelTTF::labelWithString("ab", CCSize(100, 50), CCTextAlignmentRight, "Arial", 20);
  const Ink inkRight = drawn(right);
  ASSERT_GT(inkLeft.count, 0);
  // The box is 100 wide, so left-aligned ink has to start within its first 10 pixels and
  // right-aligned ink has to end in 91 to 100.
  EXPECT_LT(inkLeft.left, 10);
  EXPECT_GT(inkRight.right, 90);
  EXPECT_LE(inkRight.right, 100);
}

// Setting the same text again is not short-cut: the label still gets another texture. Null is
// taken as empty text, and such a label can still be drawn, leaving no lit pixel.
TEST_F(LabelTTFTest, EverySetStringRendersANewTexture) {
  CCLabelTTF* label = CCLabelTTF::labelWithString("same", "Arial", 16);
  CCTexture2D* first = label->getTexture();
  label->setString("same");
  EXPECT_NE(label->getTexture(), first);
  EXPECT_STREQ(label->getString(), "same");
  label->setString(nullptr);
  EXPECT_STREQ(label->getString(), "");
  EXPECT_EQ(drawn(label).count, 0);
}

}  // namespace
