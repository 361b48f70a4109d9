/*
 * Creates textures from images, raw bytes and strings, then checks both what a texture reports
 * about itself and what it looks like when drawn. The usual path runs from a helper that makes a
 * CCImage, through an init call that uploads it, to drawTexture, whose frame is sampled at a few
 * points. The default pixel format, font scale and content scale are shared settings that must be
 * set before the call that reads them. Colour tolerances allow for the precision of the stored
 * format, and are zero where nearest filtering gives exact colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/CCConfiguration.h"
#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCImage.h"
#include "crane2d/textures/CCTexture2D.h"
#include "tests/crane2d/textures/InkMeasure.h"
#include "tests/support/crane2d/GLFixture.h"
#include "tests/support/hostkit/Files.h"

using namespace crane2d;
using namespace testsupport;

namespace {

// A w x h picture: top half one colour, bottom half another (premultiplied).
std::unique_ptr<CCImage> twoToneImage(int w, int h, Rgba top, Rgba bottom) {
  std::vector<uint8_t> pixels(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        pixels[(size_t(y) * w + x) * 4 + c] = static_cast<uint8_t>(y < h / 2 ? top[c] : bottom[c]);
  auto image = std::make_unique<CCImage>();
  // The ASSERT macros return without a value and so cannot be used in a function with a result;
  // EXPECT records the failure and goes on.
  EXPECT_TRUE(image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData, w, h, 8));
  return image;
}

std::unique_ptr<CCImage> pngImage(const char* name) {
  std::vector<uint8_t> bytes = readBytes(fixturePath(std::string("images/") + name));
  auto image = std::make_unique<CCImage>();
  EXPECT_TRUE(image->initWithImageData(bytes.data(), static_cast<int>(bytes.size())));
  return image;
}

// Restores the class-wide settings a test changes.
class TextureTest : public GLFixture {
 protected:
  // Runs even when a fatal assertion ends the test early, so a value set halfway through a loop
  // does not reach the next test.
  void TearDown() override {
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
    CCTexture2D::fontScaleBeforeSendToNativeBitmap = 1.0f;
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    GLFixture::TearDown();
  }
};

TEST_F(TextureTest, ProbeOnMesaHasNoNPOTOrPVRTC) {
  CCConfiguration* probe = CCConfiguration::sharedConfiguration();
  EXPECT_FALSE(probe->isSupportsNPOT());
  EXPECT_FALSE(probe->isSupportsPVRTC());
  EXPECT_GE(probe->getMaxTextureSize(), 2048);
}

TEST_F(TextureTest, EveryImageFormatDrawsItsPixels) {
  const Rgba red{255, 0, 0, 255}, halfBlue{0, 0, 128, 128};
  struct Case {
    CCTexture2DPixelFormat format;
    const char* source;  // "raw" two-tone, or a PNG fixture
    // The format asked for and the format kept can differ: A8 from a colour image ends up as
    // RGBA8888.
    CCTexture2DPixelFormat stored;
    int bits;
    // The colours are what the stored bits expand to. A blue of 128 kept in 5 bits is 16, and 16 *
    // 255 / 31 is about 132; in 4 bits it is 8, and 8 * 17 is 136. A format without alpha draws as
    // 255, and the single alpha bit of RGB5A1 turns 128 into 255.
    Rgba top, bottom;
    int tolerance;
  } cases[] = {
      {kCCTexture2DPixelFormat_RGBA8888, "raw", kCCTexture2DPixelFormat_RGBA8888, 32, red, halfBlue, 1},
      {kCCTexture2DPixelFormat_RGB888, "raw", kCCTexture2DPixelFormat_RGB888, 24, red, {0, 0, 128, 255}, 1},
      {kCCTexture2DPixelFormat_RGB565, "raw", kCCTexture2DPixelFormat_RGB565, 16, red, {0, 0, 132, 255}, 4},
      {kCCTexture2DPixelFormat_RGBA4444, "raw", kCCTexture2DPixelFormat_RGBA4444, 16, red, {0, 0, 136, 136}, 4},
      {kCCTexture2DPixelFormat_RGB5A1, "raw", kCCTexture2DPixelFormat_RGB5A1, 16, red, {0, 0, 132, 255}, 4},
      {kCCTexture2DPixelFormat_A8, "raw", kCCTexture2DPixelFormat_RGBA8888, 32, red, halfBlue, 1},
      {kCCTexture2DPixelFormat_RGBA8888, "rgba8.png", kCCTexture2DPixelFormat_RGBA8888, 32, red, {128, 128, 128, 128}, 1},
      {kCCTexture2DPixelFormat_RGBA4444, "rgba8.png", kCCTexture2DPixelFormat_RGBA4444, 16, red, {136, 136, 136, 136}, 4},
      // 1 and 4 bits per pixel are converted by the decoder, never read as 4 bytes.
      {kCCTexture2DPixelFormat_RGBA8888, "grey1.png", kCCTexture2DPixelFormat_RGBA8888, 32, {255, 255, 255, 255}, {0, 0, 0, 255}, 1},
      {kCCTexture2DPixelFormat_RGB565, "palette4.png", kCCTexture2DPixelFormat_RGB565, 16, {255, 255, 0, 255}, {0, 0, 0, 255}, 4},
      {kCCTexture2DPixelFormat_RGBA8888, "greyalpha16.png", kCCTexture2DPixelFormat_RGBA8888, 32, {192, 192, 192, 255}, {0, 0, 0, 128}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " as format " + std::to_string(c.format));
    // initWithImage takes its format from this default, so it has to be set first.
    CCTexture2D::setDefaultAlphaPixelFormat(c.format);
    auto image = std::string(c.source) == "raw" ? twoToneImage(4, 2, red, halfBlue) : pngImage(c.source);
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithImage(image.get()));
    EXPECT_EQ(texture.getPixelFormat(), c.stored);
    EXPECT_EQ(texture.bitsPerPixelForFormat(), c.bits);
    EXPECT_TRUE(texture.getHasPremultipliedAlpha() == image->isPremultipliedAlpha());
    const hostkit::Frame frame = drawTexture(&texture);
    // Both points lie well away from the seam at half height, where filtering could blend the two
    // colours.
    expectNear(at(frame, 32, 10), c.top, c.tolerance);
    expectNear(at(frame, 32, 54), c.bottom, c.tolerance);
  }
}

TEST_F(TextureTest, FormatsWithoutAnImageUploadMakeNoStorage) {
  auto image = twoToneImage(4, 2, {255, 0, 0, 255}, {0, 0, 255, 255});
  for (CCTexture2DPixelFormat format : {kCCTexture2DPixelFormat_Automatic, kCCTexture2DPixelFormat_I8,
                                        kCCTexture2DPixelFormat_AI88, kCCTexture2DPixelFormat_PVRTC4,
                                        kCCTexture2DPixelFormat_PVRTC2}) {
    CCTexture2D::setDefaultAlphaPixelFormat(format);
    CCTexture2D texture;
    EXPECT_FALSE(texture.initWithImage(image.get())) << format;
    EXPECT_EQ(texture.getPixelsWide(), 0u);
  }
}

TEST_F(TextureTest, InitWithDataUploadsEachPlainFormat) {
  struct Case {
    CCTexture2DPixelFormat format;
    // Texels of 16 bits are listed low byte first: 0x1F, 0x00 is 0x001F, the five blue bits of
    // RGB565, and 0x01, 0x00 is 0x0001, the lone alpha bit of RGB5A1.
    std::vector<uint8_t> texel;  // one texel, repeated
    Rgba drawn;
  } cases[] = {
      {kCCTexture2DPixelFormat_RGBA8888, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {kCCTexture2DPixelFormat_RGB888, {10, 20, 30}, {10, 20, 30, 255}},
      {kCCTexture2DPixelFormat_A8, {77}, {255, 255, 255, 77}},
      {kCCTexture2DPixelFormat_AI88, {90, 200}, {90, 90, 90, 200}},
      {kCCTexture2DPixelFormat_RGB565, {0x1F, 0x00}, {0, 0, 255, 255}},          // blue
      {kCCTexture2DPixelFormat_RGBA4444, {0x0F, 0xF0}, {255, 0, 0, 255}},        // 0xF00F little-endian
      {kCCTexture2DPixelFormat_RGB5A1, {0x01, 0x00}, {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::vector<uint8_t> data;
    // This makes 2 x 2 texels with no padding between rows. All four are equal, so filtering at
    // the sampled centre, where they meet, cannot change the colour.
    for (int i = 0; i < 4; ++i) data.insert(data.end(), c.texel.begin(), c.texel.end());
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithData(data.data(), c.format, 2, 2, CCSize(2, 2)));
    EXPECT_FALSE(texture.getHasPremultipliedAlpha());
    EXPECT_EQ(texture.getResolutionType(), kCCResolutionUnknown);
    expectNear(at(drawTexture(&texture), 32, 32), c.drawn, 2);
  }
  // Null data is accepted for RGBA8888 in other tests here, so this refusal is about the format.
  CCTexture2D i8;
  EXPECT_FALSE(i8.initWithData(nullptr, kCCTexture2DPixelFormat_I8, 2, 2, CCSize(2, 2)));
}

TEST_F(TextureTest, NonPowerOfTwoImagesArePaddedToPowersOfTwo) {
  auto image = twoToneImage(100, 60, {255, 0, 0, 255}, {0, 255, 0, 255});
  CCTexture2D texture;
  ASSERT_TRUE(texture.initWithImage(image.get()));
  EXPECT_EQ(texture.getPixelsWide(), 128u);
  EXPECT_EQ(texture.getPixelsHigh(), 64u);
  EXPECT_EQ(texture.getContentSizeInPixels().width, 100);
  EXPECT_EQ(texture.getContentSizeInPixels().height, 60);
  // These are the shares of the storage that the picture uses: 100 / 128 and 60 / 64.
  EXPECT_FLOAT_EQ(texture.getMaxS(), 0.78125f);
  EXPECT_FLOAT_EQ(texture.getMaxT(), 0.9375f);
  // The whole storage: the picture at the top left, transparent black elsewhere.
  texture.setAliasTexParameters();
  // Texture limits of 1 bring the padding into view. Stretched over 64 pixels, the picture ends at
  // column 50 and row 60, so column 60 and row 62 fall in the padding.
  const hostkit::Frame frame = drawTexture(texture.getName(), 1, 1);
  expectNear(at(frame, 10, 2), {255, 0, 0, 255}, 0);
  expectNear(at(frame, 10, 40), {0, 255, 0, 255}, 0);
  expectNear(at(frame, 60, 10), {0, 0, 0, 0}, 0);   // right of the picture
  expectNear(at(frame, 10, 62), {0, 0, 0, 0}, 0);   // below it
}

TEST_F(TextureTest, ImagesBeyondTheMaximumSizeAreRefused) {
  const int tooWide = CCConfiguration::sharedConfiguration()->getMaxTextureSize() + 1;
  ASSERT_LE(tooWide, 65535);
  // One row is enough to pass the width limit and keeps the buffer small. The image itself must
  // accept it, so that the refusal comes from the texture.
  std::vector<uint8_t> pixels(size_t(tooWide) * 4, 255);
  CCImage image;
  ASSERT_TRUE(image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData, tooWide, 1, 8));
  CCTexture2D texture;
  EXPECT_FALSE(texture.initWithImage(&image));
  EXPECT_EQ(texture.getName(), 0u);
  EXPECT_FALSE(texture.initWithImage(nullptr));
  CCImage empty;
  EXPECT_FALSE(texture.initWithImage(&empty));
}

TEST_F(TextureTest, ContentSizeInPointsFollowsTheScaleFactor) {
  CCTexture2D texture;
  // Null data reserves storage without filling it, which is enough for a test that reads only
  // sizes.
  ASSERT_TRUE(texture.initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 128, 64, CCSize(128, 64)));
  EXPECT_EQ(texture.getContentSize().width, 128);
  CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
  // The same texture answers differently after the change: points are worked out from the pixel
  // size and the current factor, 128 / 2 = 64.
  EXPECT_EQ(texture.getContentSize().width, 64);
  EXPECT_EQ(texture.getContentSize().height, 32);
  EXPECT_EQ(texture.getContentSizeInPixels().width, 128);
}

TEST_F(TextureTest, TextTexturesAtScaleOneAndTwo) {
  // Indexed by the scale itself, so element 0 stays unused.
  CCSize pointsAtScale[3];
  for (int scale = 1; scale <= 2; ++scale) {
    SCOPED_TRACE(scale);
    CCDirector::sharedDirector()->setContentScaleFactor(static_cast<float>(scale));
    // Labels hand the texture their font size in pixels.
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithString("Hello", "DejaVu Sans", 20.0f * scale));
    EXPECT_TRUE(texture.getHasPremultipliedAlpha());
    EXPECT_EQ(texture.getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    pointsAtScale[scale] = texture.getContentSize();
    const CCSize pixels = texture.getContentSizeInPixels();
    EXPECT_EQ(pixels.width, pointsAtScale[scale].width * scale);

    texture.setAliasTexParameters();
    const hostkit::Frame frame = drawTexture(texture.getName(), texture.getMaxS(), texture.getMaxT(),
                                             static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    const Ink ink = Ink::of(frame.rgba.data(), frame.width, frame.height, 200);
    // Area grows with the square of the scale: the limit is 40 at scale 1 and 160 at scale 2.
    EXPECT_GT(ink.count, 40 * scale * scale);
  }
  EXPECT_NEAR(pointsAtScale[2].width, pointsAtScale[1].width, 3);
  EXPECT_NEAR(pointsAtScale[2].height, pointsAtScale[1].height, 2);
}

TEST_F(TextureTest, FontScaleMultipliesTheSizeAndTruncates) {
  struct Case {
    float size;
    float scale;
    // The size expected after scaling: 20 * 1.5 is exactly 30, and 22 * 1.25 = 27.5 is cut to 27.
    float same;
  } cases[] = {{20, 1.5f, 30}, {22, 1.25f, 27}};
  for (const Case& c : cases) {
    CCTexture2D::fontScaleBeforeSendToNativeBitmap = c.scale;
    CCTexture2D scaled;
    ASSERT_TRUE(scaled.initWithString("Scale", "DejaVu Sans", c.size));
    // Back to 1 before the second texture, or its size would be scaled as well.
    CCTexture2D::fontScaleBeforeSendToNativeBitmap = 1.0f;
    CCTexture2D plain;
    ASSERT_TRUE(plain.initWithString("Scale", "DejaVu Sans", c.same));
    EXPECT_EQ(scaled.getContentSizeInPixels().width, plain.getContentSizeInPixels().width) << c.size;
    EXPECT_EQ(scaled.getContentSizeInPixels().height, plain.getContentSizeInPixels().height) << c.size;
  }
}

TEST_F(TextureTest, TextInABoxUsesTheAlignmentCode) {
  CCTexture2D left, right, bottom;
  ASSERT_TRUE(left.initWithString("x", CCSize(64, 32), CCTextAlignmentLeft, "DejaVu Sans", 16));
  ASSERT_TRUE(right.initWithString("x", CCSize(64, 32), CCTextAlignmentRight, "DejaVu Sans", 16));
  // initWithStringVL takes the CCImage code, which sets the vertical place too; the two calls
  // above give only the horizontal one.
  ASSERT_TRUE(bottom.initWithStringVL("x", CCSize(64, 32), CCImage::kAlignBottomRight, "DejaVu Sans", 16));
  EXPECT_EQ(left.getContentSizeInPixels().width, 64);
  // The temporary frame lives until the end of the full statement, so its pixel pointer stays
  // valid while Ink::of reads it.
  const Ink l = Ink::of(drawTexture(&left).rgba.data(), kSize, kSize);
  const Ink r = Ink::of(drawTexture(&right).rgba.data(), kSize, kSize);
  const Ink b = Ink::of(drawTexture(&bottom).rgba.data(), kSize, kSize);
  EXPECT_LT(l.left, 8);
  EXPECT_GT(r.right, 56);
  EXPECT_GT(b.bottom, r.bottom);  // bottom-aligned ink sits lower than centred
  CCTexture2D none;
  EXPECT_FALSE(none.initWithString(nullptr, "DejaVu Sans", 16));
}

TEST_F(TextureTest, TexParametersAndMipmaps) {
  auto image = twoToneImage(8, 8, {255, 255, 255, 255}, {0, 0, 0, 255});
  CCTexture2D texture;
  ASSERT_TRUE(texture.initWithImage(image.get()));
  // The smaller levels must exist before a mipmap filter is set, since a texture lacking them is
  // incomplete and does not sample as an image.
  texture.generateMipmap();
  ccTexParams params = {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_REPEAT};
  texture.setTexParameters(&params);
  GLint minFilter = 0;
  // This query reads whichever texture is bound, so it relies on setTexParameters leaving this one
  // bound.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
  // Drawn at 1 x 1 pixel the mipmap chain's last level (grey) shows.
  const hostkit::Frame frame = drawTexture(texture.getName(), 1, 1, 1, 1);
  // Halving 8 x 8 down to 1 x 1 averages the white and black halves to about 127.5.
  expectNear(at(frame, 0, 0), {128, 128, 128, 255}, 2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
