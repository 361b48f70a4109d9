/*
 * Checks PVR loading at two levels. The PVRTest cases load fixture files into a CCTexture2D, draw
 * it and compare pixels, so they need the GL fixture; the PVRLevels cases hand bytes straight to
 * CCTexturePVR and look only at the level table, without GL. Together they cover pixel formats,
 * refused files, mipmap levels and the class-wide premultiplied setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/CCConfiguration.h"
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTexturePVR.h"
#include "tests/support/crane2d/GLFixture.h"
#include "tests/support/hostkit/Files.h"

using namespace crane2d;
using namespace testsupport;

namespace {

std::string pvr(const char* name) { return fixturePath(std::string("pvr/") + name); }

class PVRTest : public GLFixture {
 protected:
  // The setting is static and would carry over into later tests, which expect false.
  void TearDown() override {
    CCTexture2D::PVRImagesHavePremultipliedAlpha(false);
    GLFixture::TearDown();
  }
};

// The fixtures (make_pvr.py) hold red rows over half-transparent blue rows.
TEST_F(PVRTest, EachUncompressedPixelTypeDraws) {
  // The bottom colours show what each format keeps of alpha 128. Four bits store 8, which reads
  // back as 8 * 17 = 136; one bit stores 1, which reads as 255; RGB565 stores no alpha and also
  // reads 255.
  struct Case {
    const char* file;
    CCTexture2DPixelFormat format;
    Rgba top, bottom;
  } cases[] = {
      {"rgba8888.pvr", kCCTexture2DPixelFormat_RGBA8888, {255, 0, 0, 255}, {0, 0, 255, 128}},
      {"rgba4444.pvr", kCCTexture2DPixelFormat_RGBA4444, {255, 0, 0, 255}, {0, 0, 255, 136}},
      {"rgb5a1.pvr", kCCTexture2DPixelFormat_RGB5A1, {255, 0, 0, 255}, {0, 0, 255, 255}},
      {"rgb565.pvr", kCCTexture2DPixelFormat_RGB565, {255, 0, 0, 255}, {0, 0, 255, 255}},
      {"a8.pvr", kCCTexture2DPixelFormat_A8, {255, 255, 255, 255}, {255, 255, 255, 128}},
      {"i8.pvr", kCCTexture2DPixelFormat_I8, {255, 255, 255, 255}, {0, 0, 0, 255}},
      {"ai88.pvr", kCCTexture2DPixelFormat_AI88, {255, 255, 255, 255}, {0, 0, 0, 128}},
      {"icon.pvr.ccz", kCCTexture2DPixelFormat_RGBA8888, {255, 0, 0, 255}, {0, 0, 255, 128}},
      {"ICON_UPPER.PVR.CCZ", kCCTexture2DPixelFormat_RGBA8888, {255, 0, 0, 255}, {0, 0, 255, 128}},
      {"icon.pvr.gz", kCCTexture2DPixelFormat_RGBA8888, {255, 0, 0, 255}, {0, 0, 255, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithPVRFile(pvr(c.file).c_str()));
    EXPECT_EQ(texture.getPixelFormat(), c.format);
    EXPECT_EQ(texture.getPixelsWide(), 4u);
    EXPECT_EQ(texture.getPixelsHigh(), 4u);
    EXPECT_EQ(texture.getContentSizeInPixels().width, 4);
    // A maximum of 1 on both axes means the picture fills its texture with no padding.
    EXPECT_EQ(texture.getMaxS(), 1.0f);
    EXPECT_EQ(texture.getMaxT(), 1.0f);
    EXPECT_FALSE(texture.getHasPremultipliedAlpha());
    const hostkit::Frame frame = drawTexture(&texture);
    expectNear(at(frame, 32, 8), c.top, 2);
    expectNear(at(frame, 32, 56), c.bottom, 2);
  }
}

TEST_F(PVRTest, RefusedFilesLeaveTheTextureUnchanged) {
  // pvrtc4.pvr and pvrtc2.pvr unpack without error in the PVRLevels test below, so here they are
  // refused at a later step than the damaged files.
  const char* refused[] = {"truncated_file.pvr", "truncated_level.pvr", "wrong_tag.pvr", "npot.pvr",
                           "unknown_type.pvr",   "short_header.pvr",    "pvrtc4.pvr",    "pvrtc2.pvr",
                           "missing.pvr",        "missing.pvr.ccz",     "missing.pvr.gz"};
  for (const char* file : refused) {
    CCTexture2D texture;
    EXPECT_FALSE(texture.initWithPVRFile(pvr(file).c_str())) << file;
    EXPECT_EQ(texture.getName(), 0u) << file;
    EXPECT_EQ(texture.getPixelsWide(), 0u) << file;
  }
}

TEST_F(PVRTest, BGRAFollowsTheProbe) {
  CCTexture2D texture;
  // The result is compared with the configuration's answer, so the test holds whether or not the
  // GL in use supports BGRA.
  EXPECT_EQ(texture.initWithPVRFile(pvr("bgra8888.pvr").c_str()),
            CCConfiguration::sharedConfiguration()->isSupportsBGRA8888());
}

TEST_F(PVRTest, MipmapChainUploadsEveryLevel) {
  CCTexture2D texture;
  ASSERT_TRUE(texture.initWithPVRFile(pvr("mipmaps.pvr").c_str()));
  // GL_NEAREST_MIPMAP_NEAREST picks one level and never blends two, which is why the colours can
  // be compared with tolerance 0.
  ccTexParams params = {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
  texture.setTexParameters(&params);
  // Level 0 red, 1 green, 2 blue, 3 white: drawn at 8, 4, 2 and 1 pixels.
  const struct {
    int size;
    Rgba colour;
  } levels[] = {{8, {255, 0, 0, 255}}, {4, {0, 255, 0, 255}}, {2, {0, 0, 255, 255}}, {1, {255, 255, 255, 255}}};
  for (const auto& level : levels) {
    // Drawing 8 texels across 4 pixels is a reduction by 2, which selects level 1; across 1 pixel
    // it is a reduction by 8, which selects level 3.
    const hostkit::Frame frame = drawTexture(texture.getName(), 1, 1, level.size, level.size);
    expectNear(at(frame, 0, 0), level.colour, 0);
  }
}

TEST_F(PVRTest, PremultipliedFlagComesFromTheClassSetting) {
  CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
  CCTexture2D texture;
  ASSERT_TRUE(texture.initWithPVRFile(pvr("rgba8888.pvr").c_str()));
  EXPECT_TRUE(texture.getHasPremultipliedAlpha());
}

TEST(PVRLevels, CompressedChainsCountNineLevelsDownToTwoByTwoBlocks) {
  struct Case {
    const char* file;
    // Four bits per pixel make 256 * 256 / 2 = 32768 bytes, two bits make 16384.
    unsigned int firstLength;
  } cases[] = {{"pvrtc4.pvr", 256 * 256 / 2}, {"pvrtc2.pvr", 256 * 256 / 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<uint8_t> data = readBytes(pvr(c.file));
    CCTexturePVR* loader = new CCTexturePVR();
    ASSERT_TRUE(loader->unpackPVRData(data.data(), static_cast<unsigned int>(data.size())));
    EXPECT_EQ(loader->getFormat(), std::string(c.file) == "pvrtc4.pvr" ? kCCTexture2DPixelFormat_PVRTC4
                                                                        : kCCTexture2DPixelFormat_PVRTC2);
    // Halving 256 down to 1 passes through nine sizes.
    ASSERT_EQ(loader->getNumberOfMipmaps(), 9u);
    EXPECT_EQ(loader->getMipmap(0).len, c.firstLength);
    // These levels are 4, 2 and 1 pixels wide, smaller than the minimum of 2 x 2 blocks. At 8
    // bytes a block each still takes 4 * 8 = 32 bytes.
    for (unsigned int level = 6; level < 9; ++level) EXPECT_EQ(loader->getMipmap(level).len, 32u) << level;
    EXPECT_TRUE(loader->getHasAlpha());
    delete loader;
  }
}

TEST(PVRLevels, DataBeyondSixteenLevelsIsIgnored) {
  std::vector<uint8_t> data = readBytes(pvr("rgba8888.pvr"));
  // Claim 4096 bytes of level data: far more than a 4 x 4 chain needs.
  std::vector<uint8_t> padded(data.begin(), data.begin() + 52);
  padded.resize(52 + 4096, 0x11);
  // The data length is little-endian at offset 20, so 0x00 0x10 reads as 0x1000 = 4096.
  padded[20] = 0x00;
  padded[21] = 0x10;
  CCTexturePVR* loader = new CCTexturePVR();
  EXPECT_TRUE(loader->unpackPVRData(padded.data(), static_cast<unsigned int>(padded.size())));
  // A full 4 x 4 RGBA8888 chain is 64 + 16 + 4 = 84 bytes in three levels, so the limit of 16, not
  // the end of the data, stops the count.
  EXPECT_EQ(loader->getNumberOfMipmaps(), 16u);
  delete loader;
}

}  // namespace
