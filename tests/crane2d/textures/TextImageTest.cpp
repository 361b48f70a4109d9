/*
 * Draws short strings into CCImage pictures and judges them by their size and by where their ink
 * falls. Glyph shapes depend on the font, so many checks are relative: one picture is compared
 * with another of the same font and size, or the ink is held to a margin of the canvas. TextImage
 * draws on construction and keeps the outcome in ok, which is checked before the pixels matter.
 * The last test calls CCImage directly because it is after the refusals themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "crane2d/platform/CCImage.h"
#include "hostkit/media/FontLibrary.h"
#include "tests/crane2d/textures/InkMeasure.h"

using namespace crane2d;
using testsupport::Ink;

namespace {

struct TextImage {
  CCImage image;
  bool ok = false;
  TextImage(const char* text, int width, int height, CCImage::ETextAlign align, const char* font, int size) {
    ok = image.initWithString(text, width, height, align, font, size);
  }
  Ink ink() { return Ink::of(image.getData(), image.getWidth(), image.getHeight()); }
  bool samePixels(TextImage& other) {
    // Equal sizes are established first, so memcmp reads the same number of bytes from both
    // buffers.
    return image.getWidth() == other.image.getWidth() && image.getHeight() == other.image.getHeight() &&
           std::memcmp(image.getData(), other.image.getData(), size_t(image.getWidth()) * image.getHeight() * 4) == 0;
  }
};

}  // namespace

TEST(TextImage, WhiteGlyphsOnTransparentPremultiplied) {
  TextImage text("Hello", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 24);
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(text.image.getBitsPerComponent(), 8);
  EXPECT_TRUE(text.image.hasAlpha());
  EXPECT_TRUE(text.image.isPremultipliedAlpha());
  const Ink ink = text.ink();
  EXPECT_GT(ink.count, 100);
  int solid = 0;
  const unsigned char* p = text.image.getData();
  // The pointer moves four bytes per step, so getDataLen serves here as a count of pixels.
  for (int i = 0; i < text.image.getDataLen(); ++i, p += 4) {
    EXPECT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]);  // white, premultiplied
    if (p[3] == 255) ++solid;
  }
  EXPECT_GT(solid, 20);
}

TEST(TextImage, TwoLinesInAnEmptyBoxMeasureAsTheWiderLineAndTwoLineHeights) {
  TextImage two("a\nbb", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 20);
  TextImage a("a", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 20);
  TextImage bb("bb", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 20);
  ASSERT_TRUE(two.ok && a.ok && bb.ok);
  EXPECT_EQ(two.image.getWidth(), bb.image.getWidth());
  EXPECT_GT(bb.image.getWidth(), a.image.getWidth());
  // The height of a line does not depend on its letters, so twice the height of a single "a" is
  // exact.
  EXPECT_EQ(two.image.getHeight(), 2 * a.image.getHeight());
}

TEST(TextImage, CanvasIsTheBoxWhenLargerThanTheText) {
  TextImage text("Hi", 200, 100, CCImage::kAlignCenter, "DejaVu Sans", 20);
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(text.image.getWidth(), 200);
  EXPECT_EQ(text.image.getHeight(), 100);
  // A box smaller than the text grows to the text.
  TextImage tight("A long line of text", 10, 5, CCImage::kAlignCenter, "DejaVu Sans", 20);
  ASSERT_TRUE(tight.ok);
  EXPECT_GT(tight.image.getHeight(), 5);
}

TEST(TextImage, VerticalAlignmentOffsetsTheStart) {
  TextImage single("Hi", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 20);
  const int textHeight = single.image.getHeight();
  // The ink starts some rows below the top of its line. That gap is measured on an unboxed picture
  // and added to the start expected for the line.
  const int singleTop = single.ink().top;
  // With a text 24 rows high, the three starts in a box of 100 would be 0, 76 and 38; kAlignLeft
  // centres vertically.
  struct Case {
    CCImage::ETextAlign align;
    int start;
  } cases[] = {
      {CCImage::kAlignTopLeft, 0},
      {CCImage::kAlignBottomLeft, 100 - textHeight},
      {CCImage::kAlignLeft, (100 - textHeight) / 2},
  };
  for (const Case& c : cases) {
    TextImage boxed("Hi", 200, 100, c.align, "DejaVu Sans", 20);
    ASSERT_TRUE(boxed.ok);
    EXPECT_EQ(boxed.ink().top, singleTop + c.start) << std::hex << c.align;
  }
}

TEST(TextImage, HorizontalAlignmentPlacesTheLine) {
  TextImage left("x", 120, 30, CCImage::kAlignLeft, "DejaVu Sans", 20);
  TextImage centre("x", 120, 30, CCImage::kAlignCenter, "DejaVu Sans", 20);
  TextImage right("x", 120, 30, CCImage::kAlignRight, "DejaVu Sans", 20);
  const Ink l = left.ink(), c = centre.ink(), r = right.ink();
  // Columns run from 0 to 119, so both limits leave at most two empty columns at the edge.
  EXPECT_LT(l.left, 3);
  EXPECT_GT(r.right, 116);
  EXPECT_NEAR((c.left + c.right) / 2.0, 60, 3);
}

TEST(TextImage, WordsWrapInsideTheBoxWidth) {
  TextImage wrapped("one two three four five", 80, 0, CCImage::kAlignLeft, "DejaVu Sans", 16);
  TextImage line("one", 0, 0, CCImage::kAlignLeft, "DejaVu Sans", 16);
  ASSERT_TRUE(wrapped.ok && line.ok);
  EXPECT_EQ(wrapped.image.getWidth(), 80);
  // A box height of 0 leaves the picture free to grow, and the text needs at least three lines at
  // this width.
  EXPECT_GE(wrapped.image.getHeight(), 3 * line.image.getHeight());
  EXPECT_LE(wrapped.ink().right, 79);
}

TEST(TextImage, ChineseTextHasInk) {
  TextImage chinese("你好世界", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 24);
  ASSERT_TRUE(chinese.ok);
  const Ink ink = chinese.ink();
  EXPECT_GT(chinese.image.getWidth(), 80);  // four full-width characters
  EXPECT_GT(ink.count, 150);
  // Ink in the first and last quarter shows that the outer characters were drawn, not only the
  // middle ones.
  EXPECT_LT(ink.left, chinese.image.getWidth() / 4);
  EXPECT_GT(ink.right, chinese.image.getWidth() * 3 / 4);
}

TEST(TextImage, UnknownFontsFallBackToTheDefaultFace) {
  TextImage unknown("Fallback", 0, 0, CCImage::kAlignCenter, "NoSuchFont-Anywhere", 18);
  TextImage nullName("Fallback", 0, 0, CCImage::kAlignCenter, nullptr, 18);
  TextImage byDefault("Fallback", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 18);
  TextImage serif("Fallback", 0, 0, CCImage::kAlignCenter, "DejaVuSerif", 18);
  ASSERT_TRUE(unknown.ok && nullName.ok && byDefault.ok && serif.ok);
  EXPECT_TRUE(unknown.samePixels(byDefault));
  EXPECT_TRUE(nullName.samePixels(byDefault));
  EXPECT_FALSE(serif.samePixels(byDefault));  // a PostScript name finds its own face
}

TEST(TextImage, CustomFontsAreFoundByTheirRegisteredName) {
  auto serifFace = hostkit::FontLibrary::shared().systemFont("DejaVu Serif");
  ASSERT_TRUE(serifFace.has_value());
  hostkit::FontLibrary::shared().registerCustomFont("GameTitleFont", *serifFace);
  TextImage custom("Title", 0, 0, CCImage::kAlignCenter, "GameTitleFont", 22);
  TextImage serif("Title", 0, 0, CCImage::kAlignCenter, "DejaVu Serif", 22);
  // Both pictures are finished by now. Clearing before the next assertions keeps a failure there
  // from leaving the name registered for later tests.
  hostkit::FontLibrary::shared().removeAllCustomFonts();
  ASSERT_TRUE(custom.ok);
  EXPECT_TRUE(custom.samePixels(serif));
}

TEST(TextImage, RefusesNullTextAndSizesWithoutGlyphs) {
  CCImage image;
  EXPECT_FALSE(image.initWithString(nullptr, 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 20));
  EXPECT_FALSE(image.initWithString("x", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 0));
  EXPECT_FALSE(image.initWithString("", 0, 0, CCImage::kAlignCenter, "DejaVu Sans", 20));
  // The same object went through all three refusals, and none of them left pixels behind.
  EXPECT_EQ(image.getData(), nullptr);
}
