/*
 * Supplies the textures, pool handling and single-pixel rendering that the sprite tests share.
 * SetUp brings the view and director to a known state, and TearDown empties the pool and the
 * shared caches so that nothing carries over to the next test.
 */
#include "tests/crane2d/sprites/SpriteTestSupport.h"

#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/sprite_nodes/CCAnimationCache.h"
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/gl/Frame.h"
#include "tests/support/hostkit/Files.h"

namespace testsupport {

using namespace crane2d;

std::string fixture(const std::string& name) { return testsupport::fixturePath("sprites/" + name); }

// Repeated calls return the same object until TearDown purges the cache.
CCTexture2D* sheetTexture() {
  return CCTextureCache::sharedTextureCache()->addImage(fixture("sheet.png").c_str());
}

// Channel values must lie in 0..255, as the cast to a byte would wrap others. A 2 x 2 texture
// takes 16 bytes.
CCTexture2D* plainTexture(unsigned int w, unsigned int h, Rgba colour) {
  std::vector<unsigned char> pixels;
  for (unsigned int i = 0; i < w * h; ++i)
    for (int c : colour) pixels.push_back(static_cast<unsigned char>(c));
  auto* texture = new CCTexture2D();
  texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, w, h,
                        CCSize(static_cast<float>(w), static_cast<float>(h)));
  texture->autorelease();
  return texture;
}

void drainPool() { CCPoolManager::getInstance()->pop(); }

void SpriteTest::SetUp() {
  CCFileUtils::setIsPopupNotify(false);
  // A fatal failure here leaves SetUp early and skips the test body.
  ASSERT_TRUE(testsupport::ensureGLView());
  CCDirector::sharedDirector()->setContentScaleFactor(1);
  CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
}

void SpriteTest::TearDown() {
  CCDirector::sharedDirector()->setContentScaleFactor(1);
  // Drops pooled sprites and frames before the caches go; the second drain releases whatever the
  // purges themselves left in the pool.
  drainPool();
  CCAnimationCache::purgeSharedAnimationCache();
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCTextureCache::purgeSharedTextureCache();
  drainPool();
}

Rgba SpriteTest::renderAt(CCNode* root, int x, int y) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The engine's default state, as the director's frame leaves it.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  // Blending for premultiplied colour: the source is added as it is.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  root->visit();
  hostkit::Frame frame = hostkit::readFramebuffer(x, y, 1, 1);
  const auto pixel = frame.pixel(0, 0);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// Compares red, green and blue only; the expected alpha is not looked at.
void SpriteTest::expectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(actual[c], expected[c], tolerance)
        << "channel " << c << " of (" << actual[0] << "," << actual[1] << "," << actual[2] << ")";
}

}  // namespace testsupport
