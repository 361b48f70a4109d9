/*
 * Exercises CCTextureAtlas in two ways: moving quads about in its array, and drawing them into a
 * framebuffer. The array tests label a quad by storing a letter in one coordinate and read the
 * order back as a string, so an expected order is just text. SetUp fills an atlas of capacity 8
 * with six quads and no texture; the tests that check pixels build their own atlas with one. Those
 * tests enable the vertex, colour and texture coordinate arrays themselves before they draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/textures/CCTextureAtlas.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/support/crane2d/GLFixture.h"
#include "tests/support/hostkit/Files.h"

using namespace crane2d;
using namespace testsupport;

namespace {

// A quad whose top-left x carries a label, to follow it through moves.
ccV3F_C4B_T2F_Quad labelled(char label) {
  ccV3F_C4B_T2F_Quad quad{};
  // Character codes are small whole numbers, which a float holds exactly, so labels can cast them
  // back.
  quad.tl.vertices.x = static_cast<float>(label);
  return quad;
}

std::string labels(CCTextureAtlas* atlas) {
  std::string out;
  for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i)
    out += static_cast<char>(atlas->getQuads()[i].tl.vertices.x);
  return out;
}

// A rectangle in framebuffer pixels with one colour, over the whole texture.
ccV3F_C4B_T2F_Quad rectangle(float x0, float y0, float x1, float y1, ccColor4B colour) {
  ccV3F_C4B_T2F_Quad quad{};
  // Here y grows upwards while the texture's first row is at t = 0, so the top corners take t = 0
  // and the picture appears upright.
  quad.tl = {{x0, y1, 0}, colour, {0, 0}};
  quad.bl = {{x0, y0, 0}, colour, {0, 1}};
  quad.tr = {{x1, y1, 0}, colour, {1, 0}};
  quad.br = {{x1, y0, 0}, colour, {1, 1}};
  return quad;
}

class TextureAtlasTest : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    m_atlas = CCTextureAtlas::textureAtlasWithTexture(nullptr, 8);
    ASSERT_NE(m_atlas, nullptr);
    for (char c : std::string("ABCDEF")) {
      ccV3F_C4B_T2F_Quad quad = labelled(c);
      // Inserting at the current total appends. Six of the eight slots get filled, leaving room
      // for two more.
      ASSERT_TRUE(m_atlas->insertQuad(&quad, m_atlas->getTotalQuads()));
    }
  }
  void TearDown() override {
    // The cache is shared, so a texture loaded by one test would otherwise still be there for the
    // next.
    CCTextureCache::purgeSharedTextureCache();
    GLFixture::TearDown();
  }
  CCTextureAtlas* m_atlas = nullptr;
};

TEST_F(TextureAtlasTest, MovingAQuadShiftsOnlyThoseBetween) {
  EXPECT_EQ(labels(m_atlas), "ABCDEF");
  // C leaves slot 2, D, E and F move down by one, and C takes slot 5. The reverse move below
  // restores the order.
  ASSERT_TRUE(m_atlas->insertQuadFromIndex(2, 5));
  EXPECT_EQ(labels(m_atlas), "ABDEFC");
  ASSERT_TRUE(m_atlas->insertQuadFromIndex(5, 2));
  EXPECT_EQ(labels(m_atlas), "ABCDEF");
  ASSERT_TRUE(m_atlas->insertQuadFromIndex(5, 2));
  EXPECT_EQ(labels(m_atlas), "ABFCDE");
  EXPECT_TRUE(m_atlas->insertQuadFromIndex(3, 3));
  EXPECT_EQ(labels(m_atlas), "ABFCDE");
}

TEST_F(TextureAtlasTest, InsertRemoveAndUpdate) {
  ccV3F_C4B_T2F_Quad x = labelled('X');
  ASSERT_TRUE(m_atlas->insertQuad(&x, 1));
  EXPECT_EQ(labels(m_atlas), "AXBCDEF");
  ASSERT_TRUE(m_atlas->removeQuadAtIndex(6));  // the last: nothing moves
  EXPECT_EQ(labels(m_atlas), "AXBCDE");
  ASSERT_TRUE(m_atlas->removeQuadAtIndex(0));
  EXPECT_EQ(labels(m_atlas), "XBCDE");
  m_atlas->removeAllQuads();
  EXPECT_EQ(m_atlas->getTotalQuads(), 0u);

  // Writing slot 7 of an atlas holding 3 makes the total 8.
  for (char c : std::string("ABC")) {
    ccV3F_C4B_T2F_Quad quad = labelled(c);
    m_atlas->updateQuad(&quad, m_atlas->getTotalQuads());
  }
  ccV3F_C4B_T2F_Quad z = labelled('Z');
  // Slots 3 to 6 now count as quads although this test wrote nothing to them after the clear, so
  // only slot 7 is looked at.
  ASSERT_TRUE(m_atlas->updateQuad(&z, 7));
  EXPECT_EQ(m_atlas->getTotalQuads(), 8u);
  EXPECT_EQ(static_cast<char>(m_atlas->getQuads()[7].tl.vertices.x), 'Z');
}

TEST_F(TextureAtlasTest, RefusesIndicesOutsideTheQuadsAndInsertsIntoAFullAtlas) {
  ccV3F_C4B_T2F_Quad q = labelled('Q');
  EXPECT_FALSE(m_atlas->updateQuad(&q, 8));            // beyond the capacity
  // Index 7 would leave a gap after six quads; index 6, used below, appends.
  EXPECT_FALSE(m_atlas->insertQuad(&q, 7));            // beyond the total
  EXPECT_FALSE(m_atlas->insertQuadFromIndex(6, 0));    // no quad 6
  EXPECT_FALSE(m_atlas->insertQuadFromIndex(0, 6));
  EXPECT_FALSE(m_atlas->removeQuadAtIndex(6));
  EXPECT_EQ(labels(m_atlas), "ABCDEF");
  ASSERT_TRUE(m_atlas->insertQuad(&q, 6));
  ASSERT_TRUE(m_atlas->insertQuad(&q, 0));
  EXPECT_EQ(m_atlas->getTotalQuads(), 8u);
  EXPECT_FALSE(m_atlas->insertQuad(&q, 0));            // full
  EXPECT_EQ(labels(m_atlas), "QABCDEFQ");
}

TEST_F(TextureAtlasTest, ResizeClipsAndKeeps) {
  EXPECT_TRUE(m_atlas->resizeCapacity(8));
  EXPECT_EQ(labels(m_atlas), "ABCDEF");
  // Shrinking cuts the total along with the capacity, dropping E and F; growing again does not
  // bring them back.
  ASSERT_TRUE(m_atlas->resizeCapacity(4));
  EXPECT_EQ(m_atlas->getCapacity(), 4u);
  EXPECT_EQ(labels(m_atlas), "ABCD");
  ASSERT_TRUE(m_atlas->resizeCapacity(100));
  EXPECT_EQ(labels(m_atlas), "ABCD");
  ccV3F_C4B_T2F_Quad q = labelled('Q');
  // Index 99 is the last slot and raises the total to 100, so the resize to 0 has quads to drop
  // and the draw after it finds none.
  EXPECT_TRUE(m_atlas->updateQuad(&q, 99));
  ASSERT_TRUE(m_atlas->resizeCapacity(0));
  EXPECT_EQ(m_atlas->getTotalQuads(), 0u);
  m_atlas->drawQuads();
}

TEST_F(TextureAtlasTest, EmptyAtlasDrawsNothing) {
  CCTextureAtlas* empty = CCTextureAtlas::textureAtlasWithTexture(nullptr, 0);
  ASSERT_NE(empty, nullptr);
  empty->drawQuads();
  empty->drawNumberOfQuads(1, 0);  // past the capacity: nothing
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Large tile-map layers ask for more quads than 16-bit indices reach; the
// quads past that range must still be drawn, not the early ones again.
TEST_F(TextureAtlasTest, QuadsPastTheSixteenBitIndexRangeAreDrawn) {
  CCTexture2D* white = new CCTexture2D();
  const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(white->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2)));
  // Four corners per quad let 16-bit indices reach 65536 / 4 = 16384 quads. An index that wrapped
  // round would draw the red quad 1 in place of the blue one.
  const unsigned int beyond = CCTextureAtlas::kMaxQuads + 1;
  CCTextureAtlas* atlas = CCTextureAtlas::textureAtlasWithTexture(white, beyond + 1);
  white->release();
  ASSERT_NE(atlas, nullptr);
  ccV3F_C4B_T2F_Quad red = rectangle(0, 0, 32, 64, {255, 0, 0, 255});
  ccV3F_C4B_T2F_Quad blue = rectangle(32, 0, 64, 64, {0, 0, 255, 255});
  ASSERT_TRUE(atlas->updateQuad(&red, 1));
  ASSERT_TRUE(atlas->updateQuad(&blue, beyond));  // same 16-bit indices as quad 1

  beginFrame(0, 0, 0, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  atlas->drawQuads();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  hostkit::Frame frame = m_framebuffer->read();
  expectNear(at(frame, 10, 10), {255, 0, 0, 255}, 0);
  expectNear(at(frame, 50, 10), {0, 0, 255, 255}, 0);

  glClear(GL_COLOR_BUFFER_BIT);
  atlas->drawNumberOfQuads(1, beyond);
  frame = m_framebuffer->read();
  // The left half stays clear, so the draw began at the given quad and did not fall back to quad
  // 1.
  expectNear(at(frame, 10, 10), {0, 0, 0, 0}, 0);
  expectNear(at(frame, 50, 10), {0, 0, 255, 255}, 0);

  // Growing keeps the quads and their drawing.
  ASSERT_TRUE(atlas->resizeCapacity(CCTextureAtlas::kMaxQuads * 2 + 5));
  glClear(GL_COLOR_BUFFER_BIT);
  atlas->drawQuads();
  frame = m_framebuffer->read();
  expectNear(at(frame, 50, 10), {0, 0, 255, 255}, 0);
  // Client state outlives the draw; with the colour array left on, later draws in this context
  // would take their colours from it.
  glDisableClientState(GL_COLOR_ARRAY);
}

TEST_F(TextureAtlasTest, DrawsItsQuadsInOneCall) {
  hostkit::Bundle::mainBundle().setResourcePath(fixturePath(""));
  CCTextureAtlas* atlas = CCTextureAtlas::textureAtlasWithFile("images/rgb8.png", 4);
  // The fixture folder is needed only while the file is loaded. Resetting before the assertions
  // keeps the path from staying set when one of them fails.
  hostkit::Bundle::mainBundle().resetForTests();
  ASSERT_NE(atlas, nullptr);
  ASSERT_NE(atlas->getTexture(), nullptr);
  atlas->getTexture()->setAliasTexParameters();

  // Left half textured white-tinted, right half tinted red; the texture is
  // green over blue.
  ccV3F_C4B_T2F_Quad left = rectangle(0, 0, 32, 64, {255, 255, 255, 255});
  ccV3F_C4B_T2F_Quad right = rectangle(32, 0, 64, 64, {255, 0, 0, 255});
  // Covers the whole frame in black from slot 2, so a draw of two quads that went too far would
  // hide the colours tested below.
  ccV3F_C4B_T2F_Quad hidden = rectangle(0, 0, 64, 64, {0, 0, 0, 255});
  atlas->updateQuad(&left, 0);
  atlas->updateQuad(&right, 1);
  atlas->updateQuad(&hidden, 2);

  beginFrame(0, 0, 0, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  atlas->drawNumberOfQuads(2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  hostkit::Frame frame = m_framebuffer->read();
  expectNear(at(frame, 10, 10), {0, 255, 0, 255}, 0);
  expectNear(at(frame, 10, 54), {0, 0, 255, 255}, 0);
  expectNear(at(frame, 50, 10), {0, 0, 0, 255}, 0);  // green tinted red
  EXPECT_EQ(atlas->getTotalQuads(), 3u);

  // One quad from index 1: only the right half changes.
  glClear(GL_COLOR_BUFFER_BIT);
  atlas->drawNumberOfQuads(1, 1);
  frame = m_framebuffer->read();
  expectNear(at(frame, 10, 10), {0, 0, 0, 0}, 0);
  // Blue tinted red is black too; the alpha of 255 tells it from the cleared background at 0.
  expectNear(at(frame, 50, 54), {0, 0, 0, 255}, 0);
  glDisableClientState(GL_COLOR_ARRAY);
}

TEST_F(TextureAtlasTest, MissingFileGivesNoAtlasAndTexturesAreRetained) {
  EXPECT_EQ(CCTextureAtlas::textureAtlasWithFile("/nonexistent/a.png", 4), nullptr);
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2)));
  m_atlas->setTexture(texture);
  // One reference belongs to the test and one to the atlas; setting null gives up the atlas's own.
  EXPECT_EQ(texture->retainCount(), 2u);
  m_atlas->setTexture(nullptr);
  EXPECT_EQ(texture->retainCount(), 1u);
  texture->release();
}

}  // namespace
