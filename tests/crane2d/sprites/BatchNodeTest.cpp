/*
 * Tests the batch node, which draws many sprites from one texture atlas, by comparing three views
 * of the same tree: the children, the flat list of descendants and the quads in the atlas. Named
 * sprites let a test write the expected atlas order as a short string, while the order helper also
 * checks that indices and quad count agree with that list. Later tests read quad vertices
 * directly, work on quads without sprites, let a sprite outlive its batch node, and compare
 * batched drawing with ordinary sprites pixel by pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "hostkit/gl/Frame.h"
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

  // Makes a sprite for the batch node without adding it. Names are recorded in creation order, so
  // names[i] is the sprite made by the (i + 1)th call, whatever the tree looks like later.
  CCSprite* sprite(const char* name) {
    CCSprite* made = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 8, 8));
    names.emplace_back(made, name);
    return made;
  }

  std::string nameOf(CCObject* object) {
    // Only pointers are compared, so the lookup never touches the sprites themselves, which the
    // list does not keep alive.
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
    // This equality holds when quads come only from sprites; tests that add bare quads cannot use
    // this helper.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), descendants->count());
    return out;
  }

  // Not owned by the fixture: it goes when the pool is drained, so a test that drains early must
  // not use it afterwards.
  CCSpriteBatchNode* batch = nullptr;
  std::vector<std::pair<CCSprite*, std::string>> names;
};

TEST_F(BatchNode, ZOrderGivesAtlasOrder) {
  batch->addChild(sprite("A"), 0);
  batch->addChild(sprite("B"), -1);
  batch->addChild(sprite("C"), 1);
  EXPECT_EQ(order(), "BAC");
  // names[1] is B. Moving it from z -1 to 2 takes it from the front of the atlas to behind C.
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
  // Under the parent, b at z -1 comes before it, and g at 0 comes before f at 1 although f was
  // added first. That gives b 3, the parent 4, g 5 and f 6.
  EXPECT_EQ(order(), "012b3gf");
  EXPECT_EQ(batch->highestAtlasIndexInChild(parent), 6u);
  EXPECT_EQ(batch->lowestAtlasIndexInChild(parent), 3u);
  // Renumbering returns the next free index: starting at 3, the parent and its three children use
  // 3 to 6, leaving 7.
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
  // names[4] is x, made after the four top-level sprites, so the reset is seen to reach a child
  // and not just the sprite removed.
  EXPECT_EQ(names[4].first->getAtlasIndex(), CCSpriteIndexNotInitialized);  // x
}

TEST_F(BatchNode, ThirtiethSpriteGrowsTheAtlas) {
  for (int i = 0; i < 29; ++i) batch->addChild(sprite("s"));
  // Twenty-nine sprites fill the atlas exactly. The next one makes the capacity jump to 40,
  // although only 30 quads are in use.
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
  // Setters only mark the sprite dirty; drawing works out the new corners and clears the mark.
  batch->draw();
  EXPECT_FALSE(s->isDirty());
  const ccV3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[0];
  // An 8 by 8 sprite centred on (10, 20) reaches from 10 - 4 = 6 to 14 across, and starts at 20 -
  // 4 = 16 upwards.
  EXPECT_FLOAT_EQ(quad.bl.vertices.x, 6);
  EXPECT_FLOAT_EQ(quad.bl.vertices.y, 16);
  EXPECT_FLOAT_EQ(quad.tr.vertices.x, 14);

  // A child follows its parent's transform as the honour flags allow.
  CCSprite* child = sprite("c");
  s->addChild(child);
  child->setAnchorPoint(CCPoint(0, 0));
  s->setRotation(90);
  s->setScale(2);
  // Only the parent's translation is kept, so its turn and doubled scale must not show. The
  // child's width stays 8, from 6 to 14.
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
  // Index 5 lies beyond the single descendant, so the insertion is refused and order() below still
  // finds only a.
  batch->insertChild(stranger, 5);  // past the descendants
  batch->insertChild(a, 0);         // already in
  batch->removeChildAtIndex(3, true);
  batch->removeSpriteFromAtlas(stranger);
  // A sprite the batch node does not hold uses no index, so the starting value comes back
  // unchanged.
  EXPECT_EQ(batch->rebuildIndexInOrder(stranger, 9), 9u);
  EXPECT_EQ(order(), "a");

  // A sprite writes its quad only into a slot the atlas holds.
  a->setAtlasIndex(20);
  a->setColor(ccc3(1, 2, 3));
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);
  // Restores the sprite's real slot, since the index was set by hand and no longer matched its
  // place in the atlas.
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
  // Index 40 needs at least 41 slots, hence greater than 40 rather than equal to it.
  EXPECT_GT(batch->getTextureAtlas()->getCapacity(), 40u);

  CCSprite* taken = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 8, 8));
  batch->addSpriteWithoutQuad(taken, 1, 77);
  EXPECT_EQ(batch->getChildByTag(77), taken);
  EXPECT_EQ(taken->getAtlasIndex(), 1u);
  EXPECT_EQ(batch->getDescendants()->count(), 1u);
  // Still three: neither the quad sent to index 40 nor the sprite added here raises the count.
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3u);
}

TEST_F(BatchNode, SpritesOutlivingTheirBatchNodeDrawOnTheirOwn) {
  CCSprite* kept = sprite("k");
  // Without this extra reference the sprite would go together with the batch node when the pool is
  // drained.
  kept->retain();
  batch->addChild(kept);
  testsupport::drainPool();  // the batch node is destroyed
  EXPECT_FALSE(kept->isUsesBatchNode());
  EXPECT_EQ(kept->getTextureAtlas(), nullptr);
  kept->setColor(ccc3(1, 2, 3));
  kept->setPosition(CCPoint(3, 4));
  kept->release();
}

// The batch node places its quads on the CPU; they must land where a loose
// sprite's GL matrix puts the same sprite.
TEST_F(BatchNode, TurnedScaledSkewedAndFlippedSpritesDrawWhereLooseOnesDo) {
  struct Pose {
    float x, rotation, scale, skewX;
    bool flipX;
  };
  const std::vector<Pose> poses = {{40, 90, 1, 0, false}, {120, 0, 0.5f, 0, false}, {200, 0, 1, 20, false},
                                   {280, 30, 0.75f, 0, true}};
  CCNode* loose = CCNode::node();
  auto pose = [](CCSprite* sprite, const Pose& p) {
    sprite->setPosition(CCPoint(p.x, 50));
    sprite->setRotation(p.rotation);
    sprite->setScale(p.scale);
    sprite->setSkewX(p.skewX);
    sprite->setFlipX(p.flipX);
  };
  for (const Pose& p : poses) {
    CCSprite* own = CCSprite::spriteWithTexture(testsupport::sheetTexture());
    pose(own, p);
    loose->addChild(own);
    CCSprite* batched = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 64, 64));
    batch->addChild(batched);
    // Posed after being added, unlike the loose sprite, so the setters act on a sprite the batch
    // node already holds.
    pose(batched, p);
  }
  renderAt(loose, 0, 0);
  // Taken before the batch node is rendered, because both renders use the same framebuffer.
  const hostkit::Frame looseFrame = hostkit::readFramebuffer(0, 0, 320, 100);
  // Turned clockwise, the red top-left quadrant comes to the top right.
  EXPECT_EQ(renderAt(batch, 55, 65), (testsupport::Rgba{255, 0, 0, 255}));
  const hostkit::Frame batchFrame = hostkit::readFramebuffer(0, 0, 320, 100);
  // The two work their corners out by different steps: a pixel on an edge
  // may fall either way, a misplaced sprite differs in many.
  int differing = 0, probes = 0;
  // Probing every sixth pixel gives 53 columns by 17 rows, 901 probes, of which three may differ.
  for (int x = 2; x < 320; x += 6) {
    for (int y = 2; y < 100; y += 6, ++probes) {
      if (batchFrame.pixel(x, y) != looseFrame.pixel(x, y)) ++differing;
    }
  }
  EXPECT_LE(differing, 3) << "of " << probes << " probes";
}

TEST_F(BatchNode, VisitIgnoresTheIgnoreAlphaFlag) {
  CCNode* parent = CCNode::node();
  parent->setAlpha(0.5f);
  parent->addChild(batch);
  batch->setIgnoreAlpha(true);
  batch->addChild(sprite("s"));
  renderAt(parent, 0, 0);
  // The parent's 0.5 still reaches the batch node although the flag is set.
  EXPECT_FLOAT_EQ(batch->getCombinedAlpha(), 0.5f);
}

}  // namespace
