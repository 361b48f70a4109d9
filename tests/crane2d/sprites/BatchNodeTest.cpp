#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

class BatchNode : public testsupport::SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    batch = CCSpriteBatchNode::batchNodeWithTexture(testsupport::sheetTexture());
    ASSERT_NE(batch, nullptr);
  }

  CCSprite* sprite(const char* name) {
    CCSprite* made = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 8, 8));
    names.emplace_back(made, name);
    return made;
  }

  std::string nameOf(CCObject* object) {
    for (const auto& [s, n] : names)
      if (s == object) return n;
    return "?";
  }

  // Descendant names in atlas order, each checked against its atlas index.
  std::string order() {
    std::string out;
    CCArray* descendants = batch->getDescendants();
    for (unsigned int i = 0; i < descendants->count(); ++i) {
      auto* s = static_cast<CCSprite*>(descendants->objectAtIndex(i));
      EXPECT_EQ(s->getAtlasIndex(), i) << nameOf(s);
      out += nameOf(s);
    }
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), descendants->count());
    return out;
  }

  CCSpriteBatchNode* batch = nullptr;
  std::vector<std::pair<CCSprite*, std::string>> names;
};

TEST_F(BatchNode, ZOrderGivesAtlasOrder) {
  batch->addChild(sprite("A"), 0);
  batch->addChild(sprite("B"), -1);
  batch->addChild(sprite("C"), 1);
  EXPECT_EQ(order(), "BAC");
  batch->reorderChild(names[1].first, 2);
  EXPECT_EQ(order(), "ACB");
}

TEST_F(BatchNode, NestedSpritesFollowTreeOrder) {
  for (const char* n : {"0", "1", "2", "3"}) batch->addChild(sprite(n));
  CCSprite* parent = names[3].first;
  parent->addChild(sprite("b"), -1);  // behind its parent: takes index 3
  EXPECT_EQ(order(), "012b3");
  EXPECT_EQ(parent->getAtlasIndex(), 4u);
  parent->addChild(sprite("f"), 1);
  parent->addChild(sprite("g"), 0);
  EXPECT_EQ(order(), "012b3gf");
  EXPECT_EQ(batch->highestAtlasIndexInChild(parent), 6u);
  EXPECT_EQ(batch->lowestAtlasIndexInChild(parent), 3u);
  EXPECT_EQ(batch->rebuildIndexInOrder(parent, 3), 7u);
}

TEST_F(BatchNode, RemovingASpriteTakesItsChildren) {
  for (const char* n : {"0", "p", "2", "3"}) batch->addChild(sprite(n));
  CCSprite* p = names[1].first;
  p->addChild(sprite("x"), 1);
  p->addChild(sprite("y"), 2);
  EXPECT_EQ(order(), "0pxy23");
  batch->removeChild(p, true);
  EXPECT_EQ(order(), "023");
  EXPECT_FALSE(p->isUsesBatchNode());
  EXPECT_EQ(p->getAtlasIndex(), CCSpriteIndexNotInitialized);
  EXPECT_EQ(names[4].first->getAtlasIndex(), CCSpriteIndexNotInitialized);  // x
}

TEST_F(BatchNode, ThirtiethSpriteGrowsTheAtlas) {
  for (int i = 0; i < 29; ++i) batch->addChild(sprite("s"));
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
  batch->addChild(sprite("s"));
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40u);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30u);
  batch->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
  EXPECT_EQ(batch->getDescendants()->count(), 0u);
}

TEST_F(BatchNode, QuadsFollowTheSprites) {
  CCSprite* s = sprite("s");
  batch->addChild(s);
  s->setPosition(CCPoint(10, 20));
  EXPECT_TRUE(s->isDirty());
  batch->draw();
  EXPECT_FALSE(s->isDirty());
  const ccV3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[0];
  EXPECT_FLOAT_EQ(quad.bl.vertices.x, 6);
  EXPECT_FLOAT_EQ(quad.bl.vertices.y, 16);
  EXPECT_FLOAT_EQ(quad.tr.vertices.x, 14);

  // A child follows its parent's transform as the honour flags allow.
  CCSprite* child = sprite("c");
  s->addChild(child);
  child->setAnchorPoint(CCPoint(0, 0));
  s->setRotation(90);
  s->setScale(2);
  child->setHonorParentTransform(CC_HONOR_PARENT_TRANSFORM_TRANSLATE);
  batch->draw();
  const ccV3F_C4B_T2F_Quad& childQuad = batch->getTextureAtlas()->getQuads()[1];
  EXPECT_FLOAT_EQ(childQuad.bl.vertices.x, 6);  // translated only: parent's position less its anchor
  EXPECT_FLOAT_EQ(childQuad.bl.vertices.y, 16);
  EXPECT_FLOAT_EQ(childQuad.tr.vertices.x, 14);

  // Colour changes are written into the atlas at once; hidden sprites are empty quads.
  s->setColor(ccc3(0, 0, 0));
  EXPECT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.colors.r, 0);
  s->setIsVisible(false);
  batch->draw();
  EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[0].tr.vertices.x, 0);
}

TEST_F(BatchNode, RefusesWhatIsNotItsOwn) {
  batch->addChild(CCNode::node());
  EXPECT_EQ(batch->getChildrenCount(), 0u);
  CCSprite* a = sprite("a");
  batch->addChild(a);
  a->addChild(CCNode::node());  // a batch-rendered sprite takes sprites only
  EXPECT_EQ(a->getChildrenCount(), 0u);

  CCSprite* stranger = CCSprite::spriteWithTexture(testsupport::sheetTexture());
  batch->insertChild(stranger, 5);  // past the descendants
  batch->insertChild(a, 0);         // already in
  batch->removeChildAtIndex(3, true);
  batch->removeSpriteFromAtlas(stranger);
  EXPECT_EQ(batch->rebuildIndexInOrder(stranger, 9), 9u);
  EXPECT_EQ(order(), "a");

  // A sprite writes its quad only into a slot the atlas holds.
  a->setAtlasIndex(20);
  a->setColor(ccc3(1, 2, 3));
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);
  a->setAtlasIndex(0);
  EXPECT_EQ(CCSpriteBatchNode::batchNodeWithTexture(nullptr), nullptr);
  EXPECT_EQ(CCSpriteBatchNode::batchNodeWithFile(testsupport::fixture("nothere.png").c_str()), nullptr);
}

TEST_F(BatchNode, QuadLevelOperations) {
  CCSprite* tile = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 8, 8));
  for (unsigned int i = 0; i < 3; ++i) batch->addQuadFromSprite(tile, i);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3u);
  EXPECT_EQ(batch->getChildrenCount(), 0u);
  batch->addQuadFromSprite(tile, 40);  // grows until the index fits
  EXPECT_GT(batch->getTextureAtlas()->getCapacity(), 40u);

  CCSprite* taken = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 8, 8));
  batch->addSpriteWithoutQuad(taken, 1, 77);
  EXPECT_EQ(batch->getChildByTag(77), taken);
  EXPECT_EQ(taken->getAtlasIndex(), 1u);
  EXPECT_EQ(batch->getDescendants()->count(), 1u);
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3u);
}

TEST_F(BatchNode, SpritesOutlivingTheirBatchNodeDrawOnTheirOwn) {
  CCSprite* kept = sprite("k");
  kept->retain();
  batch->addChild(kept);
  testsupport::drainPool();  // the batch node is destroyed
  EXPECT_FALSE(kept->isUsesBatchNode());
  EXPECT_EQ(kept->getTextureAtlas(), nullptr);
  kept->setColor(ccc3(1, 2, 3));
  kept->setPosition(CCPoint(3, 4));
  kept->release();
}

TEST_F(BatchNode, VisitIgnoresTheIgnoreAlphaFlag) {
  CCNode* parent = CCNode::node();
  parent->setAlpha(0.5f);
  parent->addChild(batch);
  batch->setIgnoreAlpha(true);
  batch->addChild(sprite("s"));
  renderAt(parent, 0, 0);
  EXPECT_FLOAT_EQ(batch->getCombinedAlpha(), 0.5f);
}

}  // namespace
