/*
 * Draws into an off-screen texture, then checks it by reading pixels back, by drawing it on screen
 * and by decoding saved files. Most tests share one picture with a red corner on blue, which shows
 * at once if rows are upside down. Vertical direction differs by stage: drawing and source
 * rectangles count from the bottom, rows of a read image from the top. The fixture points the
 * documents folder at a scratch folder, so files saved under bare names land there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/misc_nodes/CCRenderTexture.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

using namespace crane2d;

// A 200 x 100 render texture with a red square in its top-left corner
// (pixels 0..49 across, 50..99 up) on opaque blue.
class RenderTexture : public testsupport::SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    scratch = std::make_unique<testsupport::ScratchFolder>("crane2d-rt");
    folder = scratch->path();
    // Must be read before the next line replaces it, as TearDown puts it back.
    oldDocuments = hostkit::Bundle::mainBundle().documentsPath();
    hostkit::Bundle::mainBundle().setDocumentsPath(folder);
  }
  // Undoes SetUp in reverse: the bundle gets its old path back before the scratch folder object is
  // destroyed, so it is not left pointing there.
  void TearDown() override {
    hostkit::Bundle::mainBundle().setDocumentsPath(oldDocuments);
    scratch.reset();
    SpriteTest::TearDown();
  }
  static CCRenderTexture* drawn() {
    CCRenderTexture* rt = CCRenderTexture::renderTextureWithWidthAndHeight(200, 100);
    CCSprite* red = CCSprite::spriteWithTexture(testsupport::plainTexture(50, 50, {255, 0, 0, 255}));
    red->setAnchorPoint(CCPoint(0, 0));
    red->setPosition(CCPoint(0, 50));
    // Drawing between this call and end goes into the texture, so the sprite has to be visited
    // inside the pair.
    rt->beginWithClear(0, 0, 1, 1);
    red->visit();
    rt->end();
    return rt;
  }
  // Returns red, green and blue and leaves out alpha. The image must hold four bytes per pixel and
  // contain the point, as nothing is checked: (10, 90) in a 200 wide image starts at byte (90 x
  // 200 + 10) x 4 = 72040.
  static std::vector<unsigned char> pixel(CCImage& image, int x, int y) {
    const unsigned char* p = image.getData() + (y * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<testsupport::ScratchFolder> scratch;
  std::string folder;
  std::string oldDocuments;
};

using Rgb = std::vector<unsigned char>;

TEST_F(RenderTexture, SizesArePowersOfTwoAndTheSpriteIsFlipped) {
  struct Case {
    float scale;
    int w, h;
    unsigned int potW, potH;
    float pixelsW, pixelsH;
  };
  // The size in points is scaled to pixels, then each side is rounded up to a power of two for
  // storage: 100 x 60 at 1.5 is 150 x 90, kept in 256 x 128. The content size stays at the
  // unrounded figures.
  for (const Case& c : {Case{1, 100, 60, 128, 64, 100, 60}, Case{2, 100, 60, 256, 128, 200, 120},
                        Case{1.5f, 100, 60, 256, 128, 150, 90}}) {
    SCOPED_TRACE(c.scale);
    CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    CCRenderTexture* rt = CCRenderTexture::renderTextureWithWidthAndHeight(c.w, c.h);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), c.potW);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), c.potH);
    EXPECT_EQ(rt->getTexture()->getContentSizeInPixels().width, c.pixelsW);
    EXPECT_EQ(rt->getTexture()->getContentSizeInPixels().height, c.pixelsH);
    EXPECT_EQ(rt->getSprite()->getScaleY(), -1);
    EXPECT_EQ(rt->getSprite()->getParent(), rt);
  }
  CCDirector::sharedDirector()->setContentScaleFactor(1);
  // An empty side gives no render texture at all.
  EXPECT_EQ(CCRenderTexture::renderTextureWithWidthAndHeight(0, 10), nullptr);
}

TEST_F(RenderTexture, ReadBackIsTopRowFirstAndClearKeepsTheClearColour) {
  // Sets a recognisable clear colour first, because drawn clears to blue and must put the caller's
  // colour back afterwards.
  glClearColor(0.25f, 0.5f, 0.75f, 1);
  CCRenderTexture* rt = drawn();
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.25f);
  CCImage image;
  ASSERT_TRUE(rt->getUIImageFromBuffer(&image));
  EXPECT_EQ(image.getWidth(), 200);
  EXPECT_EQ(image.getHeight(), 100);
  EXPECT_EQ(pixel(image, 10, 10), (Rgb{255, 0, 0})) << "the first row is the top";
  EXPECT_EQ(pixel(image, 10, 90), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixel(image, 150, 10), (Rgb{0, 0, 255}));

  // Drawn on screen through its flipped sprite, the red stays at the top.
  rt->setPosition(CCPoint(100, 50));
  // The texture is centred on (100, 50) and covers 0 to 200 by 0 to 100. Here y counts upwards, so
  // red is at 90, while in the image it was in row 10.
  expectNear(renderAt(rt, 10, 90), {255, 0, 0, 255}, 2);
  expectNear(renderAt(rt, 10, 10), {0, 0, 255, 255}, 2);
}

TEST_F(RenderTexture, Rectangles) {
  CCRenderTexture* rt = drawn();
  struct Case {
    int x, y, w, h;
    bool ok;
    int outW, outH;
  };
  // Four zeros mean the whole texture, but a single zero side is refused, as are negative values
  // and origins on or past the far edge. Oversized rectangles are cut: 150 + 100 passes 200, so 50
  // columns remain. The last row would overflow an int if origin and size were simply added.
  const Case cases[] = {
      {0, 0, 0, 0, true, 200, 100},   {150, 0, 100, 10, true, 50, 10}, {0, 0, 0, 10, false, 0, 0},
      {0, 0, 10, 0, false, 0, 0},     {-1, 0, 5, 5, false, 0, 0},      {200, 0, 5, 5, false, 0, 0},
      {0, 100, 5, 5, false, 0, 0},    {0, 0, -5, 5, false, 0, 0},      {10, 10, 0x7fffffff, 0x7fffffff, true, 190, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    CCImage image;
    EXPECT_EQ(rt->getUIImageFromBuffer(&image, c.x, c.y, c.w, c.h), c.ok);
    if (c.ok) {
      EXPECT_EQ(image.getWidth(), c.outW);
      EXPECT_EQ(image.getHeight(), c.outH);
    }
  }
  // Rows counted from the bottom: y 50 up to 99 is the red band's top half.
  CCImage band;
  // Taking the upper half by its bottom-based y must give red; if y were counted from the top,
  // this would be blue.
  ASSERT_TRUE(rt->getUIImageFromBuffer(&band, 0, 50, 10, 50));
  EXPECT_EQ(pixel(band, 5, 5), (Rgb{255, 0, 0}));
  EXPECT_FALSE(rt->getUIImageFromBuffer(nullptr));
}

TEST_F(RenderTexture, SavedFilesDecodeAgain) {
  CCRenderTexture* rt = drawn();
  const std::string png = folder + "/shot.png";
  // This overload takes a full path, while the calls with a format number below use bare names
  // that resolve to the documents folder.
  ASSERT_TRUE(rt->saveBuffer(png.c_str()));
  // The format number does not choose the kind: the name does.
  ASSERT_TRUE(rt->saveBuffer(kCCImageFormatJPG, "named.png", 0, 0, 0, 0));
  ASSERT_TRUE(rt->saveBuffer(kCCImageFormatPNG, "photo.jpg", 0, 0, 0, 0));
  // ".png" anywhere, as written, makes a PNG.
  ASSERT_TRUE(rt->saveBuffer(kCCImageFormatJPG, "shot.png.jpg", 0, 0, 0, 0));
  ASSERT_TRUE(rt->saveBuffer(kCCImageFormatPNG, "SHOT.PNG", 0, 0, 0, 0));
  // The flag tells which signature the file must carry. The upper-case name ends up as a JPEG,
  // since the match on ".png" is case-sensitive.
  const struct {
    std::string path;
    bool png;
  } saved[] = {{png, true},
               {folder + "/named.png", true},
               {folder + "/photo.jpg", false},
               {folder + "/shot.png.jpg", true},
               {folder + "/SHOT.PNG", false}};
  for (const auto& [path, isPng] : saved) {
    SCOPED_TRACE(path);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4u);
    // A PNG starts with 0x89 and 'P', a JPEG with 0xFF 0xD8.
    EXPECT_EQ(bytes[0], isPng ? 0x89 : 0xFF);
    EXPECT_EQ(bytes[1], isPng ? 'P' : 0xD8);
    CCImage image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(image.getWidth(), 200);
    const Rgb top = pixel(image, 10, 10);
    // JPEG is lossy, so the colours are compared with some slack.
    EXPECT_NEAR(top[0], 255, 8);
    EXPECT_NEAR(top[2], 0, 8);
  }
  // A missing folder is not created; the save fails.
  EXPECT_FALSE(rt->saveBuffer((folder + "/no/such/folder/x.png").c_str()));
  EXPECT_FALSE(rt->saveBuffer(png.c_str(), 0, 0, 5, 0));
}

TEST_F(RenderTexture, EndWithTheRecordKeepsTheLatestImage) {
  CCRenderTexture* rt = drawn();
  rt->begin();
  rt->end(true);
  rt->begin();
  rt->end(true);
  // Clears outside a begin and end pair. Reading must then give this green, not the picture
  // recorded by end(true).
  rt->clear(0, 1, 0, 1);
  CCImage image;
  ASSERT_TRUE(rt->getUIImageFromBuffer(&image, 0, 0, 1, 1));
  EXPECT_EQ(pixel(image, 0, 0), (Rgb{0, 255, 0}));
}

}  // namespace
