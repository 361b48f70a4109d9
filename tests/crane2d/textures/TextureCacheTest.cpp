/*
 * Checks that the texture cache hands out one texture per full path, and that the VolatileTexture
 * records, from which a file texture can be reloaded, come and go with their textures. The tests
 * load fixture files through the shared cache, then examine the returned pointer, its retain count
 * or GL name, and its record. References matter throughout: after a file load the cache and the
 * autorelease pool hold one each, so a test drains the pool before it asks whether the cache alone
 * still owns a texture. TearDown purges the cache and requires the record list to be empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/support/crane2d/GLFixture.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"

using namespace crane2d;
using namespace testsupport;

namespace {

VolatileTexture* recordOf(CCTexture2D* texture) {
  for (VolatileTexture* record : VolatileTexture::textures)
    if (record->texture == texture) return record;
  return nullptr;
}

// Walks the list to its end so that a second record for one texture would show. The pointer passed
// in is compared but never followed, which lets tests ask about a texture that is already
// destroyed.
int recordCount(CCTexture2D* texture) {
  int count = 0;
  for (VolatileTexture* record : VolatileTexture::textures) count += record->texture == texture;
  return count;
}

void drainPool() { CCPoolManager::getInstance()->pop(); }

class TextureCacheTest : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    // Relative names such as images/rgb8.png now resolve to the fixture folder, so they can be
    // compared with absolute paths.
    hostkit::Bundle::mainBundle().setResourcePath(fixturePath(""));
    m_cache = CCTextureCache::sharedTextureCache();
  }
  void TearDown() override {
    CCTextureCache::purgeSharedTextureCache();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
    hostkit::Bundle::mainBundle().resetForTests();
    GLFixture::TearDown();
    // Checked last, because a texture still held by the pool keeps its record after the purge. A
    // test that retains a texture must release it again, or this fails.
    EXPECT_TRUE(VolatileTexture::textures.empty());
  }
  CCTextureCache* m_cache = nullptr;
  ScratchFolder m_dir;
};

TEST_F(TextureCacheTest, OneTexturePerFullPath) {
  CCTexture2D* relative = m_cache->addImage("images/rgb8.png");
  ASSERT_NE(relative, nullptr);
  // The full path is the key, so the relative and absolute forms reach one entry. These repeated
  // lookups must not add references, which the count of 2 below confirms.
  EXPECT_EQ(m_cache->addImage("images/rgb8.png"), relative);
  EXPECT_EQ(m_cache->addImage(fixturePath("images/rgb8.png").c_str()), relative);
  EXPECT_EQ(m_cache->textureForKey("images/rgb8.png"), relative);
  EXPECT_EQ(relative->retainCount(), 2u);  // the cache and the frame's pool

  VolatileTexture* record = recordOf(relative);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_eCashedImageType, VolatileTexture::kImageFile);
  EXPECT_EQ(record->m_strFileName, fixturePath("images/rgb8.png"));
  EXPECT_EQ(record->m_FmtImage, kCCImageFormatPNG);
  EXPECT_EQ(record->m_PixelFormat, kCCTexture2DPixelFormat_RGBA8888);
}

TEST_F(TextureCacheTest, JpegAndPvrNamesChooseTheirReaders) {
  // The copy has an upper-case ending, so the choice of the PVR reader must not depend on case.
  std::filesystem::copy_file(fixturePath("pvr/icon.pvr.ccz"), m_dir.path("Tiles.PVR.CCZ"));
  CCTexture2D* pvr = m_cache->addImage(m_dir.path("Tiles.PVR.CCZ").c_str());
  ASSERT_NE(pvr, nullptr);
  EXPECT_EQ(pvr->getPixelsWide(), 4u);
  EXPECT_EQ(recordOf(pvr)->m_FmtImage, kCCImageFormatRawData);  // 2: a PVR file
  EXPECT_EQ(m_cache->addPVRImage(m_dir.path("Tiles.PVR.CCZ").c_str()), pvr);

  CCImage image;
  std::vector<uint8_t> png = readBytes(fixturePath("images/rgb8.png"));
  ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size())));
  ASSERT_TRUE(image.saveToFile(m_dir.path("photo.JPEG").c_str()));
  CCTexture2D* jpeg = m_cache->addImage(m_dir.path("photo.JPEG").c_str());
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(recordOf(jpeg)->m_FmtImage, kCCImageFormatJPG);
}

TEST_F(TextureCacheTest, FailedLoadsCacheAndRecordNothing) {
  // A failed load must leave neither a cache entry nor a record, whether the file is missing,
  // damaged or given as null.
  const size_t recordsBefore = VolatileTexture::textures.size();
  EXPECT_EQ(m_cache->addImage("images/missing.png"), nullptr);
  EXPECT_EQ(m_cache->addImage("images/truncated.png"), nullptr);
  EXPECT_EQ(m_cache->addImage("pvr/wrong_tag.pvr"), nullptr);
  EXPECT_EQ(m_cache->addPVRImage("pvr/missing.pvr"), nullptr);
  EXPECT_EQ(m_cache->addImage(nullptr), nullptr);
  EXPECT_EQ(m_cache->addUIImage(nullptr, "key"), nullptr);
  EXPECT_EQ(m_cache->textureForKey("images/missing.png"), nullptr);
  EXPECT_EQ(VolatileTexture::textures.size(), recordsBefore);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUseAndDestroysTheRestAtOnce) {
  CCTexture2D* used = m_cache->addImage("images/rgb8.png");
  CCTexture2D* unused = m_cache->addImage("images/rgba8.png");
  ASSERT_TRUE(used && unused);
  used->retain();  // as a sprite would
  // Each load starts with two references. The drain takes the pool's, leaving one on the unused
  // texture (the cache's) and two on the retained one; without it both would still look in use.
  drainPool();
  const GLuint unusedName = unused->getName();
  ASSERT_TRUE(glIsTexture(unusedName));

  m_cache->removeUnusedTextures();
  // This flag is class-wide, so if the call left it set, later pool work would see it too.
  EXPECT_FALSE(CCAutoreleasePool::isPoolClearing);
  EXPECT_EQ(m_cache->textureForKey("images/rgb8.png"), used);
  EXPECT_EQ(m_cache->textureForKey("images/rgba8.png"), nullptr);
  EXPECT_FALSE(glIsTexture(unusedName));  // destroyed without waiting for a drain
  EXPECT_EQ(recordCount(unused), 0);
  used->release();
}

TEST_F(TextureCacheTest, UIImagesWithAndWithoutKeys) {
  CCImage image;
  std::vector<uint8_t> png = readBytes(fixturePath("images/rgba8.png"));
  ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<int>(png.size())));

  CCTexture2D* keyed = m_cache->addUIImage(&image, "shot");
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(m_cache->addUIImage(&image, "shot"), keyed);
  EXPECT_EQ(m_cache->textureForKey("shot"), keyed);
  // A texture made from an image gets no record, so there is nothing to reload it from.
  EXPECT_EQ(recordCount(keyed), 0);

  // With a null key nothing is cached and each call makes a new texture. Its single reference
  // belongs to the caller, who has to release it.
  CCTexture2D* loose = m_cache->addUIImage(&image, nullptr);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->retainCount(), 1u);
  EXPECT_NE(loose, keyed);
  const GLuint name = loose->getName();
  loose->release();
  drainPool();
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureCacheTest, RemovalByTextureKeyAndAll) {
  CCTexture2D* a = m_cache->addImage("images/rgb8.png");
  CCTexture2D* b = m_cache->addImage("images/rgba8.png");
  // Null arguments, here and in the two removals below, must simply do nothing.
  m_cache->addUIImage(nullptr, nullptr);
  m_cache->removeTexture(a);
  EXPECT_EQ(m_cache->textureForKey("images/rgb8.png"), nullptr);
  m_cache->removeTextureForKey("images/rgba8.png");
  EXPECT_EQ(m_cache->textureForKey("images/rgba8.png"), nullptr);
  m_cache->removeTexture(nullptr);
  m_cache->removeTextureForKey(nullptr);
  ASSERT_NE(b, nullptr);
  // Both earlier entries are gone by now, so a third file gives removeAllTextures something to
  // drop.
  m_cache->addImage("images/grey1.png");
  m_cache->removeAllTextures();
  EXPECT_EQ(m_cache->textureForKey("images/grey1.png"), nullptr);
}

TEST_F(TextureCacheTest, QualityChangeReloadsTheSameTextureInTheNewFormat) {
  CCTexture2D* texture = m_cache->addImage("images/rgba8.png");
  ASSERT_NE(texture, nullptr);
  texture->retain();  // a sprite showing it
  VolatileTexture* record = recordOf(texture);
  ASSERT_NE(record, nullptr);

  // What the texture-quality setting does: drop the GL storage, pick a format.
  GLuint name = texture->getName();
  // The texture object survives and still carries the deleted name; it has no pixels until the
  // reload uploads them again.
  glDeleteTextures(1, &name);
  record->m_PixelFormat = kCCTexture2DPixelFormat_RGBA4444;
  VolatileTexture::reloadAFileTexture(record);

  // Sprites hold the pointer, so the reload has to refill the same object. It must also keep to
  // the one existing record, and apply the record's format without changing the class default.
  EXPECT_EQ(m_cache->textureForKey("images/rgba8.png"), texture);
  EXPECT_EQ(texture->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
  EXPECT_EQ(recordCount(texture), 1);
  EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
  EXPECT_FALSE(VolatileTexture::isReloading);
  const hostkit::Frame frame = drawTexture(texture);
  expectNear(at(frame, 32, 10), {255, 0, 0, 255}, 0);
  // 136 is what a four-bit 8 becomes when widened to eight bits (8 * 17), so the pixels really
  // went through RGBA4444.
  expectNear(at(frame, 32, 54), {136, 136, 136, 136}, 0);

  // PVR files reload through the PVR reader.
  CCTexture2D* pvr = m_cache->addImage("pvr/rgba8888.pvr");
  ASSERT_NE(pvr, nullptr);
  name = pvr->getName();
  glDeleteTextures(1, &name);
  VolatileTexture::reloadAFileTexture(recordOf(pvr));
  EXPECT_TRUE(glIsTexture(pvr->getName()));
  expectNear(at(drawTexture(pvr), 32, 10), {255, 0, 0, 255}, 0);
  texture->release();
}

TEST_F(TextureCacheTest, TextTexturesKeepOneRecordThatGoesWithThem) {
  CCTexture2D* text = new CCTexture2D();
  ASSERT_TRUE(text->initWithString("One", CCSize(40, 20), CCTextAlignmentLeft, "DejaVu Sans", 12));
  VolatileTexture* record = recordOf(text);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_eCashedImageType, VolatileTexture::kString);
  EXPECT_EQ(record->m_strText, "One");
  EXPECT_EQ(record->m_alignment, CCTextAlignmentLeft);
  EXPECT_EQ(record->m_fFontSize, 12);

  // A second init on the same object must not leave the first record behind. The record is looked
  // up again below, since the old pointer may no longer be the current one.
  ASSERT_TRUE(text->initWithStringVL("Two", CCSize(0, 0), CCImage::kAlignTopRight, "DejaVu Sans", 14));
  EXPECT_EQ(recordCount(text), 1);
  EXPECT_EQ(recordOf(text)->m_eCashedImageType, VolatileTexture::kStringVL);
  EXPECT_EQ(recordOf(text)->m_alignmentVL, CCImage::kAlignTopRight);

  // Reloading touches file records only.
  VolatileTexture::reloadAFileTexture(recordOf(text));
  EXPECT_EQ(text->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);

  text->release();
  drainPool();
  EXPECT_EQ(recordCount(text), 0);
}

TEST_F(TextureCacheTest, PurgeReleasesEveryCachedTexture) {
  CCTexture2D* texture = m_cache->addImage("images/rgb8.png");
  ASSERT_NE(texture, nullptr);
  const GLuint name = texture->getName();
  // Leaves the cache as the only owner, so the purge alone decides the texture's fate.
  drainPool();
  CCTextureCache::purgeSharedTextureCache();
  drainPool();
  EXPECT_FALSE(glIsTexture(name));
  // Asking again after a purge must give a usable cache. It is fetched anew because m_cache still
  // points to the purged one; TearDown purges this one.
  EXPECT_NE(CCTextureCache::sharedTextureCache(), nullptr);
}

// A text texture still parked in a pool when the process exits is destroyed
// by the exit drain, after the other statics; its record list is still there.
TEST(TextureRecordsAtExit, PooledTextTextureOutlivesMain) {
  // EXPECT_EXIT runs the block in a child process, so std::exit does not end the test run. A crash
  // while the statics are destroyed would change the exit code and fail the test.
  EXPECT_EXIT(
      {
        auto* texture = new CCTexture2D();
        VolatileTexture::addStringTexture(texture, "late", CCSizeZero, CCTextAlignmentCenter, "Arial", 12);
        texture->autorelease();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
