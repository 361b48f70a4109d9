/*
 * Checks drawing into textures and reading the pixels back: pixel storage in several formats,
 * greying, rendering a node, grey masks, and clipping while the target is a texture. Tests build a
 * small node tree of solid colours, draw it, and sample points inside and outside the expected
 * area. Content scale, the grey mask switch and the clip rectangle are global state, so they have
 * to be put back after a change. A GL view must exist before anything is drawn, and autoreleased
 * nodes and textures stay valid until the pool is drained.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/misc_nodes/CCRenderTexture.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/display/CCTexture2DMutable.h"
#include "framework/display/VLBaseNode.h"
#include "framework/display/VLDrawTexture.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/SharedGLView.h"
#include "tests/support/framework/AnimFolder.h"

using namespace crane2d;
using namespace vortlane;

namespace {

class DrawTexture : public AnimFolder {
 protected:
  void SetUp() override {
    AnimFolder::SetUp();
    ASSERT_TRUE(testsupport::ensureGLView());
  }
  // Resets globals here rather than at the end of a test, so a failed assertion that leaves a test
  // early does not affect the next one.
  void TearDown() override {
    CCDirector::sharedDirector()->setContentScaleFactor(1);
    VLBaseNode::isNotUseRenderGrey = false;
    testsupport::drainPool();
  }

  static CCTexture2DMutable* texture(CCTexture2DPixelFormat format, int w, int h) {
    auto* t = new CCTexture2DMutable();
    std::vector<unsigned char> zeros(static_cast<size_t>(w) * h * 4, 0);
    EXPECT_TRUE(t->initWithData(zeros.data(), format, w, h, CCSize(w, h)));
    t->autorelease();
    return t;
  }
};

bool same(const ccColor4B& a, const ccColor4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(DrawTexture, PixelsRoundTripThroughEachFormat) {
  // Written values come back reduced to the bits the format keeps. RGBA4444 keeps the top four and
  // repeats them: 0x12 becomes 1, read as 0x11. RGB565 leaves the lost low bits zero, so 255 in
  // red becomes 31, read as 31 * 8 = 248. Without stored alpha a pixel reads as opaque, A8 reads
  // as white, and in RGB5A1 an alpha of 1 already reads as 255.
  const struct {
    CCTexture2DPixelFormat format;
    ccColor4B written, read;
  } cases[] = {
      {kCCTexture2DPixelFormat_RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {kCCTexture2DPixelFormat_RGBA4444, {0x12, 0x34, 0x56, 0x78}, {0x11, 0x33, 0x55, 0x77}},
      {kCCTexture2DPixelFormat_RGB565, {255, 128, 8, 9}, {248, 128, 8, 255}},
      {kCCTexture2DPixelFormat_RGB5A1, {255, 0, 255, 1}, {248, 0, 248, 255}},
      {kCCTexture2DPixelFormat_RGB5A1, {255, 0, 255, 0}, {248, 0, 248, 0}},
      {kCCTexture2DPixelFormat_A8, {1, 2, 3, 77}, {255, 255, 255, 77}},
  };
  for (const auto& c : cases) {
    CCTexture2DMutable* t = texture(c.format, 4, 4);
    EXPECT_TRUE(t->setPixelAt(CCPoint(1.7f, 2), c.written));
    EXPECT_TRUE(t->isDirty());
    EXPECT_TRUE(same(t->pixelAt(CCPoint(1, 2)), c.read)) << c.format;
    t->apply();
    EXPECT_FALSE(t->isDirty());
  }
  CCTexture2DMutable* t = texture(kCCTexture2DPixelFormat_RGBA8888, 4, 4);
  // Valid columns are 0 to 3. Writes outside are refused without marking the texture dirty, and
  // reads outside give zeros.
  EXPECT_FALSE(t->setPixelAt(CCPoint(4, 0), {1, 1, 1, 1}));
  EXPECT_FALSE(t->setPixelAt(CCPoint(-1, 0), {1, 1, 1, 1}));
  EXPECT_FALSE(t->isDirty());
  EXPECT_TRUE(same(t->pixelAt(CCPoint(0, 4)), {0, 0, 0, 0}));
  CCTexture2DMutable empty;
  EXPECT_TRUE(same(empty.pixelAt(CCPointZero), {0, 0, 0, 0}));
}

TEST_F(DrawTexture, GreyScaleCoversAScaleTwoTexture) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCTexture2DMutable* t = texture(kCCTexture2DPixelFormat_RGBA8888, 4, 4);
  // Pixel access counts in pixels, not points. At scale 2 the 4 pixel texture is 2 points wide, so
  // greying by points would leave pixel (3, 3) red. The 76 is 255 times a red weight of about 0.3,
  // fraction dropped.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) t->setPixelAt(CCPoint(x, y), {255, 0, 0, 255});
  }
  t->greyScale();
  EXPECT_TRUE(same(t->pixelAt(CCPoint(0, 0)), {76, 76, 76, 255}));
  EXPECT_TRUE(same(t->pixelAt(CCPoint(3, 3)), {76, 76, 76, 255}));
}

TEST_F(DrawTexture, ImagesWithLowAlphaLoseItInFiveFiveFiveOne) {
  CCImage image;
  // Two pixels that differ in alpha alone. On loading, 127 falls to 0 and 200 rises to 255, as
  // keeping just the top bit would give. setPixelAt treats alpha differently: there a 1 is enough
  // for 255.
  const unsigned char pixels[] = {10, 20, 30, 127, 10, 20, 30, 200};
  ASSERT_TRUE(
      image.initWithImageData(const_cast<unsigned char*>(pixels), sizeof pixels, kCCImageFormatRawData, 2, 1, 8));
  const CCTexture2DPixelFormat saved = CCTexture2D::defaultAlphaPixelFormat();
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
  auto* t = new CCTexture2DMutable();
  ASSERT_TRUE(t->initWithImage(&image));
  CCTexture2D::setDefaultAlphaPixelFormat(saved);
  EXPECT_EQ(t->pixelAt(CCPoint(0, 0)).a, 0);
  EXPECT_EQ(t->pixelAt(CCPoint(1, 0)).a, 255);
  t->release();
}

TEST_F(DrawTexture, NodeIsDrawnFromItsBoundsCorner) {
  CCNode* node = CCNode::node();
  CCLayerColor* green = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 255, 0, 255), 100, 80);
  green->setPosition(CCPoint(-10, -10));
  node->addChild(green);
  node->setPosition(CCPoint(50, 60));
  // Without a rectangle the node's own bounds are used. The child covers (-10, -10) to (90, 70) in
  // the node, so the texture is 100 by 80 and its corners are green; a drawing that began at the
  // node's origin would lose 10 units on the left and bottom.
  CCTexture2DMutable* t = VLDrawTexture::drawTexture2DMutableFromNode(node, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getContentSizeInPixels().width, 100);
  EXPECT_EQ(t->getContentSizeInPixels().height, 80);
  EXPECT_EQ(node->getPosition().x, 50);
  EXPECT_EQ(node->getPosition().y, 60);
  EXPECT_TRUE(same(t->pixelAt(CCPoint(0, 0)), {0, 255, 0, 255}));
  EXPECT_TRUE(same(t->pixelAt(CCPoint(99, 79)), {0, 255, 0, 255}));
  CCRect small(0, 0, 20, 10);
  CCTexture2DMutable* part = VLDrawTexture::drawTexture2DMutableFromNode(node, &small);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getContentSizeInPixels().width, 20);
  EXPECT_EQ(VLDrawTexture::drawTexture2DMutableFromNode(nullptr, nullptr), nullptr);
}

TEST_F(DrawTexture, GreyMasksRenderedOrFromTheBitmap) {
  loadAll();
  VLBaseNode* node = VLBaseNode::node();
  node->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 16, 16));
  node->setIsGrey(true);
  auto* mask = dynamic_cast<CCSprite*>(node->getOrCreateSelfGreyMask());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getParent(), node);
  auto* grey = dynamic_cast<CCTexture2DMutable*>(mask->getTexture());
  ASSERT_NE(grey, nullptr);
  EXPECT_TRUE(same(grey->pixelAt(CCPoint(8, 8)), {76, 76, 76, 255}));
  node->setIsGrey(false);
  node->setIsGrey(true);
  EXPECT_EQ(node->getOrCreateSelfGreyMask(), mask);

  VLBaseNode::isNotUseRenderGrey = true;
  VLBaseNode* other = VLBaseNode::node();
  other->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 16, 32));
  other->setIsGrey(true);
  CCNode* bitmap = other->getOrCreateSelfGreyMask();
  ASSERT_NE(bitmap, nullptr);
  // The bitmap is stretched over the node: scales 2 and 4 for 16 by 32 correspond to an 8 by 8
  // picture.
  EXPECT_FLOAT_EQ(bitmap->getScaleX(), 2);
  EXPECT_FLOAT_EQ(bitmap->getScaleY(), 4);
  EXPECT_FLOAT_EQ(bitmap->getAlpha(), 0.5f);
}

// A holder inside a parent far out on the screen: clipping must follow the
// texture's pixels, not where the holder sits on the screen. The outer clip
// keeps x 10 to 30 of the 60 by 40 drawing; the inner one, when present,
// keeps y 0 to 10 of that.
TEST_F(DrawTexture, ClippingNodesClipInTheTexturesSpace) {
  const ccColor4B kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0};
  struct Probe {
    float x, y;  // in points, from the drawing's bottom left
    bool green;
  };
  const struct {
    const char* name;
    float scale;
    bool inner;
    std::vector<Probe> probes;
  } cases[] = {
      {"one clip", 1, false, {{5, 20, false}, {11, 5, true}, {29, 35, true}, {31, 20, false}, {55, 20, false}}},
      {"scale two", 2, false, {{5, 20, false}, {11, 5, true}, {29, 35, true}, {31, 20, false}}},
      {"nested", 1, true, {{15, 5, true}, {15, 15, false}, {5, 5, false}, {35, 5, false}}},
  };
  for (const auto& c : cases) {
    CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    CCNode* parent = CCNode::node();
    parent->setPosition(CCPoint(200, 150));
    CCNode* holder = CCNode::node();
    parent->addChild(holder);
    VLBaseNode* clip = VLBaseNode::node();
    clip->setPosition(CCPoint(10, 0));
    clip->setScissorRect(CCRect(0, 0, 20, 40));
    holder->addChild(clip);
    CCNode* content = clip;
    if (c.inner) {
      VLBaseNode* inner = VLBaseNode::node();
      // Starts at -10 to make up for the clip node's x of 10, so in x it spans the whole drawing
      // and only its height of 10 cuts anything.
      inner->setScissorRect(CCRect(-10, 0, 60, 10));
      clip->addChild(inner);
      content = inner;
    }
    CCLayerColor* green = CCLayerColor::layerWithColorWidthHeight(kGreen, 60, 40);
    green->setPosition(CCPoint(-10, 0));
    content->addChild(green);

    CCRect area(0, 0, 60, 40);
    CCTexture2DMutable* t = VLDrawTexture::drawTexture2DMutableFromNode(holder, &area);
    ASSERT_NE(t, nullptr) << c.name;
    const float rows = t->getContentSizeInPixels().height;
    for (const Probe& p : c.probes) {
      // The texture's first row is the drawing's top.
      const CCPoint at(p.x * c.scale, rows - 1 - p.y * c.scale);
      EXPECT_TRUE(same(t->pixelAt(at), p.green ? kGreen : kClear)) << c.name << " at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(VLBaseNode::isSissorActive) << c.name;
    testsupport::drainPool();
  }
}

// A texture drawn while the screen is clipping (a script's render texture
// inside a clipped visit) is not cut by the screen's box, which is in force
// again afterwards.
TEST_F(DrawTexture, ScreenClipIsSetAsideWhileDrawingIntoATexture) {
  VLBaseNode* clip = VLBaseNode::node();
  clip->setScissorRect(CCRect(0, 0, 8, 8));
  clip->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(0, 255, 0, 255), 16, 16));
  CCRenderTexture* target = CCRenderTexture::renderTextureWithWidthAndHeight(16, 16);
  ASSERT_NE(target, nullptr);

  // Imitates a screen clip of one pixel in both places it is kept, the node statics and GL. Both
  // must be back after end(), and while drawing neither may cut the texture.
  VLBaseNode::isSissorActive = true;
  VLBaseNode::activeScissorRect = CCRect(0, 0, 1, 1);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  target->beginWithClear(0, 0, 0, 0);
  clip->visit();
  target->end(false);
  EXPECT_TRUE(VLBaseNode::isSissorActive);
  EXPECT_EQ(VLBaseNode::activeScissorRect.size.width, 1);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[2], 1);
  glDisable(GL_SCISSOR_TEST);
  VLBaseNode::isSissorActive = false;
  EXPECT_EQ(CCRenderTexture::drawingDepth(), 0);

  CCImage image;
  ASSERT_TRUE(target->getUIImageFromBuffer(&image));
  auto pixel = [&](int x, int y) {  // from the bottom left
    // Image rows run from the top: y 4 is row 15 - 4 = 11, at byte (11 * 16 + 4) * 4 = 720 for x
    // 4.
    const unsigned char* p = image.getData() + ((15 - y) * 16 + x) * 4;
    return ccColor4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(same(pixel(4, 4), {0, 255, 0, 255}));
  EXPECT_TRUE(same(pixel(12, 4), {0, 0, 0, 0}));
  EXPECT_TRUE(same(pixel(4, 12), {0, 0, 0, 0}));
}

}  // namespace
