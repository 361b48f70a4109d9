// Character-map label: one quad per byte over the allocated texture size.
#include <gtest/gtest.h>

#include "crane2d/label_nodes/CCLabelAtlas.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "tests/crane2d/labels/FontFixtures.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;

using testsupport::fontFile;

// Each test starts from a fresh "907" label. The fixture takes no reference of its own, so m_label
// must not be used after the drain in TearDown.
class LabelAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    // ten 16 x 24 cells of digits from "0"
    m_label = CCLabelAtlas::labelWithString("907", fontFile("digits.png").c_str(), 16, 24, '0');
    ASSERT_NE(m_label, nullptr);
  }
  void TearDown() override { testsupport::drainPool(); }

  // Indexes the atlas's own array with no bounds check, so i must be below its capacity. Fetch the
  // quad after setString rather than before, since longer text grows the atlas.
  const ccV3F_C4B_T2F_Quad& quad(unsigned int i) { return m_label->getTextureAtlas()->getQuads()[i]; }

  CCLabelAtlas* m_label = nullptr;
};

TEST_F(LabelAtlasTest, QuadsPickCellsOverTheAllocatedTextureSize) {
  CCTexture2D* texture = m_label->getTexture();
  // The divisor is the size of the texture as allocated, which can be larger than the 160 x 24
  // image.
  const float wide = static_cast<float>(texture->getPixelsWide());
  const float high = static_cast<float>(texture->getPixelsHigh());
  // Each cell is the byte minus the start character: '9' - '0' = 9, then 0 and 7.
  const unsigned int cells[] = {9, 0, 7};
  for (unsigned int i = 0; i < 3; ++i) {
    const ccV3F_C4B_T2F_Quad& q = quad(i);
    // Cell 9 spans pixels 144 to 160 of the image, so in a texture 256 wide u runs from 0.5625 to
    // 0.625.
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, cells[i] * 16 / wide) << i;
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, (cells[i] * 16 + 16) / wide) << i;
    // v grows downwards through the image: the quad's top edge is at 0 and its bottom edge at 24
    // rows.
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0) << i;
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 24 / high) << i;
    EXPECT_EQ(q.bl.vertices.x, i * 16.0f);
    EXPECT_EQ(q.tr.vertices.x, i * 16.0f + 16);
    EXPECT_EQ(q.tr.vertices.y, 24);
  }
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(m_label->getContentSize(), CCSize(48, 24)));
  EXPECT_EQ(m_label->getQuadsToDraw(), 3u);
  EXPECT_STREQ(m_label->getString(), "907");
}

TEST_F(LabelAtlasTest, PowerOfTwoStorageDividesBy256And32) {
  CCTexture2D* texture = m_label->getTexture();
  // The fixed numbers hold only where storage is rounded up to powers of two, 160 x 24 becoming
  // 256 x 32. Elsewhere the test is skipped rather than failed.
  if (texture->getPixelsWide() != 256) GTEST_SKIP() << "the GPU keeps the image's own size";
  EXPECT_EQ(texture->getPixelsHigh(), 32u);
  EXPECT_FLOAT_EQ(quad(0).bl.texCoords.u, 144.0f / 256);
  EXPECT_FLOAT_EQ(quad(0).bl.texCoords.v, 24.0f / 32);
}

// Seven bytes bring the capacity to exactly 7. Empty text draws no quads and has width 0 x 16 = 0
// but keeps the cell height of 24, and null is taken as empty text.
TEST_F(LabelAtlasTest, LongerTextGrowsTheAtlasToItsLength) {
  m_label->setString("0123456");
  EXPECT_EQ(m_label->getTextureAtlas()->getCapacity(), 7u);
  EXPECT_EQ(m_label->getQuadsToDraw(), 7u);
  m_label->setString("");
  EXPECT_EQ(m_label->getQuadsToDraw(), 0u);
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(m_label->getContentSize(), CCSize(0, 24)));
  m_label->setString(nullptr);
  EXPECT_STREQ(m_label->getString(), "");
}

// A byte below the start wraps around (32 - 48 -> cell 240), past the
// image's ten cells: an empty quad.
TEST_F(LabelAtlasTest, ByteOutsideTheMapDrawsAnEmptyQuad) {
  m_label->setString("1 2");
  const ccV3F_C4B_T2F_Quad& q = quad(1);
  // Opposite corners coincide, so the quad has no area. It still takes its place in the array,
  // which is why the "2" is found at index 2.
  EXPECT_EQ(q.tr.vertices.x, q.bl.vertices.x);
  EXPECT_EQ(q.tr.vertices.y, q.bl.vertices.y);
  EXPECT_GT(quad(2).tr.vertices.x, quad(2).bl.vertices.x);
}

TEST_F(LabelAtlasTest, DrawsTheCellsGreyLevels) {
  // With anchor and position at zero, label coordinates are window coordinates. The probes then
  // hit cell centres: x = 8 in the first cell and 2 x 16 + 8 = 40 in the third.
  m_label->setPosition(CCPointZero);
  m_label->setAnchorPoint(CCPointZero);
  testsupport::render(m_label);
  // cells 9, 0 and 7 are grey 225, 0 and 175
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(8, 12), {225, 225, 225}, 3));
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(40, 12), {175, 175, 175}, 3));
}

TEST_F(LabelAtlasTest, MissingImageGivesNull) {
  EXPECT_EQ(CCLabelAtlas::labelWithString("1", fontFile("missing.png").c_str(), 16, 24, '0'), nullptr);
}

}  // namespace
