/*
 * Exercises image decoding, raw pixel input and saving, mostly by writing an image to a scratch
 * folder, decoding it again and comparing single pixels. Decoded images come out as premultiplied
 * RGBA, while raw input keeps its bytes and the image's unpremultiplied flag. That difference
 * decides which values the round trips expect.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "crane2d/platform/CCImage.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"

using namespace crane2d;
using namespace testsupport;

namespace {

using Pixel = std::array<int, 4>;

// Rows are packed without padding, four bytes per pixel, top row first. In a 16-wide image (15,
// 15) starts at byte (15 * 16 + 15) * 4 = 1020. Nothing checks the range, so x and y must lie
// inside the image.
Pixel pixelAt(CCImage& image, int x, int y) {
  const unsigned char* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void expectNear(const Pixel& actual, const Pixel& expected, int tolerance) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

// Passes no width or height, so it suits encoded files and not raw pixels.
bool decodeFile(CCImage& image, const std::string& path, EImageFormat format = kCCImageFormatPNG) {
  std::vector<uint8_t> bytes = readBytes(path);
  return image.initWithImageData(bytes.data(), static_cast<int>(bytes.size()), format);
}

// A 16 x 16 picture: left half opaque orange, right half half-transparent
// green (premultiplied).
std::vector<uint8_t> testPixels() {
  std::vector<uint8_t> pixels(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &pixels[(y * 16 + x) * 4];
      // Green 100 does not exceed alpha 128, so the bytes are valid as premultiplied colour and
      // equally usable as straight colour. The tests use both readings.
      const Pixel colour = x < 8 ? Pixel{240, 120, 16, 255} : Pixel{0, 100, 0, 128};
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(colour[c]);
    }
  return pixels;
}

// The caller owns the result. The pixel vector ends with this function, so the image has to hold
// its own copy. The check is an EXPECT because an ASSERT cannot be used in a function that returns
// a value.
CCImage* newTestImage() {
  auto* image = new CCImage();
  std::vector<uint8_t> pixels = testPixels();
  EXPECT_TRUE(image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData,
                                       16, 16, 8));
  return image;
}

}  // namespace

TEST(ImageDecode, EveryPngLayoutBecomesPremultipliedRGBA) {
  struct Case {
    const char* file;
    int bits;
    Pixel top;
    Pixel bottom;
  } cases[] = {
      {"rgba8.png", 8, {255, 0, 0, 255}, {128, 128, 128, 128}},
      {"rgb8.png", 8, {0, 255, 0, 255}, {0, 0, 255, 255}},
      {"grey1.png", 1, {255, 255, 255, 255}, {0, 0, 0, 255}},
      {"palette4.png", 4, {255, 255, 0, 255}, {0, 0, 0, 0}},
      {"greyalpha16.png", 16, {0xC0, 0xC0, 0xC0, 255}, {0, 0, 0, 128}},
      {"interlaced.png", 8, {0, 255, 0, 255}, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CCImage image;
    ASSERT_TRUE(decodeFile(image, fixturePath(std::string("images/") + c.file)));
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 2);
    // Counts pixels, not bytes: 4 x 2 = 8, although the RGBA data takes 32 bytes.
    EXPECT_EQ(image.getDataLen(), 8);
    // Reports the depth of the source file, even though the decoded pixels have 8 bits per
    // channel.
    EXPECT_EQ(image.getBitsPerComponent(), c.bits);
    // Holds for files without an alpha channel too, since they are expanded to RGBA with alpha
    // 255.
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    for (int x = 0; x < 4; ++x) {
      expectNear(pixelAt(image, x, 0), c.top, 1);
      expectNear(pixelAt(image, x, 1), c.bottom, 1);
    }
  }
}

// The bytes are a PNG while the argument says JPG, so success shows that the content decides.
TEST(ImageDecode, FormatArgumentDoesNotChooseTheDecoder) {
  CCImage image;
  EXPECT_TRUE(decodeFile(image, fixturePath("images/rgb8.png"), kCCImageFormatJPG));
  EXPECT_EQ(image.getWidth(), 4);
}

// One loaded image goes through every failing call, so the last two checks would catch any of them
// clearing or partly overwriting it.
TEST(ImageDecode, BadDataFailsAndLeavesTheImageAsItWas) {
  CCImage image;
  ASSERT_TRUE(decodeFile(image, fixturePath("images/rgb8.png")));
  std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_FALSE(image.initWithImageData(garbage.data(), 10, kCCImageFormatPNG));
  EXPECT_FALSE(image.initWithImageData(nullptr, 10, kCCImageFormatPNG));
  EXPECT_FALSE(image.initWithImageData(garbage.data(), 0, kCCImageFormatPNG));
  EXPECT_FALSE(decodeFile(image, fixturePath("images/truncated.png")));
  // Begins like a JPEG, but the segment announces a length of 16 and the data stops right after
  // that field.
  std::vector<uint8_t> jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16};
  EXPECT_FALSE(image.initWithImageData(jpegStart.data(), 6, kCCImageFormatJPG));
  EXPECT_EQ(image.getWidth(), 4);
  expectNear(pixelAt(image, 0, 0), {0, 255, 0, 255}, 0);
}

TEST(ImageRaw, CopiesExactlyWidthTimesHeightPixels) {
  std::vector<uint8_t> pixels = testPixels();
  CCImage image;
  ASSERT_TRUE(image.initWithImageData(pixels.data(), 16 * 16 * 4, kCCImageFormatRawData, 16, 16, 8));
  EXPECT_EQ(image.getWidth(), 16);
  EXPECT_TRUE(image.hasAlpha());
  EXPECT_FALSE(image.isPremultipliedAlpha());  // a new image's flag is kept
  // The last pixel, compared exactly, shows that the copy reaches the end of the buffer.
  expectNear(pixelAt(image, 15, 15), {0, 100, 0, 128}, 0);
}

TEST(ImageRaw, RefusesDataShorterThanTheSizeAndEmptySizes) {
  // One byte short of the 16 * 16 * 4 = 1024 that the first call needs.
  std::vector<uint8_t> pixels(16 * 16 * 4 - 1);
  CCImage image;
  EXPECT_FALSE(
      image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData, 16, 16, 8));
  EXPECT_FALSE(image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData, 0, 4, 8));
  EXPECT_FALSE(
      image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData, 4, -1, 8));
  // 70000 x 1 would need 280000 bytes, far more than the buffer holds.
  EXPECT_FALSE(image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), kCCImageFormatRawData, 70000, 1, 8));
  // The image was new, so after the refusals it must still have no pixels at all.
  EXPECT_EQ(image.getData(), nullptr);
}

TEST(ImageSave, PngWithAlphaRoundTrips) {
  ScratchFolder dir;
  // Premultiplied pixels are written straight and premultiplied again on
  // reading; raw pixels not marked premultiplied are written as they are.
  CCImage decoded;
  ASSERT_TRUE(decodeFile(decoded, fixturePath("images/rgba8.png")));
  ASSERT_TRUE(decoded.saveToFile(dir.path("premultiplied.png").c_str(), false));
  CCImage back;
  ASSERT_TRUE(decodeFile(back, dir.path("premultiplied.png")));
  expectNear(pixelAt(back, 1, 0), {255, 0, 0, 255}, 0);
  // Premultiplied 128 at alpha 128 is written as straight 255 and multiplied back to 128. The
  // tolerance of 1 allows for rounding in the two steps.
  expectNear(pixelAt(back, 1, 1), {128, 128, 128, 128}, 1);

  std::unique_ptr<CCImage> raw(newTestImage());
  ASSERT_TRUE(raw->saveToFile(dir.path("straight.png").c_str(), false));
  // Decoding into an image that already holds a picture replaces it, size included.
  ASSERT_TRUE(decodeFile(back, dir.path("straight.png")));
  EXPECT_EQ(back.getWidth(), 16);
  EXPECT_EQ(back.getHeight(), 16);
  expectNear(pixelAt(back, 2, 3), {240, 120, 16, 255}, 0);
  // The raw green 100 is written unchanged, then premultiplied on reading: 100 * 128 / 255 is
  // about 50.
  expectNear(pixelAt(back, 12, 3), {0, 50, 0, 128}, 1);
}

TEST(ImageSave, ToRGBDropsAlpha) {
  ScratchFolder dir;
  std::unique_ptr<CCImage> image(newTestImage());
  ASSERT_TRUE(image->saveToFile(dir.path("rgb.png").c_str(), true));
  CCImage back;
  ASSERT_TRUE(decodeFile(back, dir.path("rgb.png")));
  // Green stays 100 because the raw image is not marked premultiplied, so nothing is divided out
  // before alpha is dropped. Reading then fills in alpha 255, which leaves the colour alone.
  expectNear(pixelAt(back, 12, 3), {0, 100, 0, 255}, 0);
}

TEST(ImageSave, JpegRoundTripsWithinTolerance) {
  ScratchFolder dir;
  std::unique_ptr<CCImage> image(newTestImage());
  ASSERT_TRUE(image->saveToFile(dir.path("a.jpg").c_str()));
  CCImage back;
  ASSERT_TRUE(decodeFile(back, dir.path("a.jpg"), kCCImageFormatJPG));
  EXPECT_EQ(back.getWidth(), 16);
  EXPECT_TRUE(back.hasAlpha());
  EXPECT_TRUE(back.isPremultipliedAlpha());
  EXPECT_EQ(back.getBitsPerComponent(), 8);
  // JPEG is lossy, hence the wider tolerance, and the sampled columns keep away from the colour
  // edge at column 8. It stores no alpha, so the half-transparent side comes back opaque.
  expectNear(pixelAt(back, 2, 8), {240, 120, 16, 255}, 6);
  expectNear(pixelAt(back, 13, 8), {0, 100, 0, 255}, 6);
}

TEST(ImageSave, DotPngAnywhereInThePathAsWrittenMakesAPngElseAJpeg) {
  // The match is case-sensitive and not tied to the end: "shot.png.jpg" gives a PNG, while
  // "SHOT.PNG" and a name with no extension give a JPEG.
  struct Case {
    const char* name;
    bool png;
  } cases[] = {{"shot.png", true},     {"SHOT.PNG", false},    {"shot.png.jpg", true}, {"shot.jpeg", false},
               {"shot.jpg.png", true}, {"x.png-folder", true}, {"shot.Png", false},    {"shot", false}};
  ScratchFolder dir;
  std::unique_ptr<CCImage> image(newTestImage());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(image->saveToFile(dir.path(c.name).c_str()));
    const std::vector<uint8_t> bytes = readBytes(dir.path(c.name));
    // Guards the reads of the first four bytes below.
    ASSERT_GE(bytes.size(), 4u);
    // A PNG has the letters "PNG" in bytes 1 to 3, after a non-text first byte; a JPEG starts with
    // 0xFF 0xD8, which is 255,216.
    const std::string magic = c.png ? std::string(bytes.begin() + 1, bytes.begin() + 4)
                                    : std::to_string(bytes[0]) + "," + std::to_string(bytes[1]);
    EXPECT_EQ(magic, c.png ? "PNG" : "255,216");
  }
}

TEST(ImageSave, ReportsFailures) {
  std::unique_ptr<CCImage> image(newTestImage());
  EXPECT_FALSE(image->saveToFile("/nonexistent-folder/shot.png"));
  EXPECT_FALSE(image->saveToFile(nullptr));
  CCImage empty;
  ScratchFolder dir;
  // The folder exists here, so the refusal comes from the image having no pixels.
  EXPECT_FALSE(empty.saveToFile(dir.path("empty.png").c_str()));
}
