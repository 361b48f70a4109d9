/*
 * Checks the particle renderers from three sides: the geometry and colours written for a single
 * particle, the settings of the ready-made effects, and the pixels that finally appear. The
 * geometry tests pass a hand-made particle straight to the quad system, while the drawing tests go
 * through the usual path of adding a particle, updating and rendering. Blend settings are followed
 * through texture changes, because a new texture and a repeated one are handled differently.
 */
#include <gtest/gtest.h>

#include "crane2d/CCDirector.h"
#include "crane2d/particle_nodes/CCParticleExamples.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

using ParticleRenderer = testsupport::SpriteTest;

// Value initialisation zeroes the remaining fields, so only size, rotation and colour can
// influence the quad under test.
sCCParticle particleAt(float size, float rotation, ccColor4F colour) {
  sCCParticle p{};
  p.size = size;
  p.rotation = rotation;
  p.color = colour;
  return p;
}

TEST_F(ParticleRenderer, QuadCornersRotateClockwiseAndColoursTruncate) {
  auto* s = new CCParticleSystemQuad();
  ASSERT_TRUE(s->initWithTotalParticles(1));
  s->autorelease();
  sCCParticle p = particleAt(10, 0, {1, 0.999f, 0, 1});
  // Size 10 puts the corners 5 away from the centre, so (100, 50) gives 95 and 45 at bottom left,
  // 105 and 55 at top right. Green 0.999 * 255 is 254.7, which is cut to 254 and not rounded.
  s->updateQuadWithParticle(&p, CCPoint(100, 50));
  const ccV2F_C4B_T2F_Quad& q = s->getQuads()[0];
  EXPECT_EQ(q.bl.vertices.x, 95);
  EXPECT_EQ(q.bl.vertices.y, 45);
  EXPECT_EQ(q.tr.vertices.x, 105);
  EXPECT_EQ(q.tr.vertices.y, 55);
  EXPECT_EQ(q.br.colors.r, 255);
  EXPECT_EQ(q.br.colors.g, 254);
  p.rotation = 90;
  s->updateQuadWithParticle(&p, CCPoint(100, 50));
  // The reference q sees the rewritten quad. A clockwise quarter turn moves the bottom left offset
  // (-5, -5) to (-5, 5), hence (95, 55); the sine and cosine are inexact, so a small tolerance is
  // needed.
  EXPECT_NEAR(q.bl.vertices.x, 95, 1e-4);
  EXPECT_NEAR(q.bl.vertices.y, 55, 1e-4);
  // Two triangles share the edge between corners 1 and 2, so four vertices serve six indices.
  const GLushort expected[] = {0, 1, 2, 3, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s->getIndices()[i], expected[i]);
  // Four vertices of 20 bytes make 80: 8 for the position, 4 for the colour and 8 for the texture
  // coordinates. The renderer depends on this packing, so padding would show up here.
  EXPECT_EQ(sizeof(ccV2F_C4B_T2F_Quad), 80u);
  EXPECT_EQ(sizeof(ccPointSprite), 16u);
}

TEST_F(ParticleRenderer, QuadSystemsRefuseMoreThanSixteenBitIndicesReach) {
  CCParticleSystemQuad big;
  EXPECT_FALSE(big.initWithTotalParticles(CC_PARTICLE_QUAD_LIMIT + 1));
  CCParticleSystemQuad most;
  EXPECT_TRUE(most.initWithTotalParticles(CC_PARTICLE_QUAD_LIMIT));
}

TEST_F(ParticleRenderer, SetTextureKeepsAdditiveAndSameTextureOnlyRemapsCoordinates) {
  CCParticleFire* fire = CCParticleFire::node();
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->getIsBlendAdditive());
  CCTexture2D* straight = testsupport::plainTexture(4, 4, {255, 255, 255, 255});
  fire->setTexture(straight);
  EXPECT_TRUE(fire->getIsBlendAdditive());
  fire->setIsBlendAdditive(false);
  EXPECT_EQ(fire->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA)) << "straight alpha";
  // A blend that differs from the automatic choice for this texture. If setting the same texture
  // chose again, the source would return to GL_SRC_ALPHA.
  fire->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
  fire->setTexture(straight);
  EXPECT_EQ(fire->getBlendFunc().src, static_cast<GLenum>(GL_ONE)) << "same texture keeps the blend";
  EXPECT_FLOAT_EQ(fire->getQuads()[0].tr.texCoords.u, 1);
}

TEST_F(ParticleRenderer, PresetTable) {
  const CCSize win = CCDirector::sharedDirector()->getWinSize();
  struct Row {
    CCParticleSystem* system;
    unsigned int count;
    float rate;
    float duration;
    CCPoint position;
    bool additive;
  };
  const Row rows[] = {
      {CCParticleFire::node(), 250, 250 / 3.0f, -1, CCPoint(win.width / 2, 60), true},
      {CCParticleFireworks::node(), 1500, 1500 / 3.5f, -1, CCPoint(win.width / 2, win.height / 2), false},
      {CCParticleSun::node(), 350, 350, -1, CCPoint(win.width / 2, win.height / 2), true},
      {CCParticleGalaxy::node(), 200, 50, -1, CCPoint(win.width / 2, win.height / 2), true},
      {CCParticleFlower::node(), 250, 62.5f, -1, CCPoint(win.width / 2, win.height / 2), true},
      {CCParticleMeteor::node(), 150, 75, -1, CCPoint(win.width / 2, win.height / 2), true},
      {CCParticleSpiral::node(), 500, 500 / 12.0f, -1, CCPoint(win.width / 2, win.height / 2), false},
      {CCParticleExplosion::node(), 700, 700 / 0.1f, 0.1f, CCPoint(win.width / 2, win.height / 2), false},
      {CCParticleSmoke::node(), 200, 50, -1, CCPoint(win.width / 2, 0), false},
      {CCParticleSnow::node(), 700, 10, -1, CCPoint(win.width / 2, win.height + 10), false},
      {CCParticleRain::node(), 1000, 20, -1, CCPoint(win.width / 2, win.height), false},
  };
  // The count printed on failure narrows down the row but does not always name it: 250, 200 and
  // 700 each occur twice.
  for (const Row& r : rows) {
    ASSERT_NE(r.system, nullptr);
    EXPECT_EQ(r.system->getTotalParticles(), r.count);
    EXPECT_FLOAT_EQ(r.system->getEmissionRate(), r.rate) << r.count;
    EXPECT_FLOAT_EQ(r.system->getDuration(), r.duration) << r.count;
    EXPECT_EQ(r.system->getPosition().x, r.position.x) << r.count;
    EXPECT_EQ(r.system->getPosition().y, r.position.y) << r.count;
    EXPECT_EQ(r.system->getIsBlendAdditive(), r.additive) << r.count;
    EXPECT_EQ(r.system->getEndSize(), -1);
    EXPECT_EQ(r.system->getTexture(), nullptr);
  }
  // The emitter sits at half the width, so a variance of half the width spreads the snow from edge
  // to edge.
  EXPECT_EQ(CCParticleSnow::node()->getPosVar().x, win.width / 2);
}

TEST_F(ParticleRenderer, ExplosionEmitsEverythingThenStopsAndTexturelessSystemsDrawNothing) {
  CCParticleExplosion* boom = CCParticleExplosion::node();
  boom->update(0.05);
  // The two steps add up to 0.11 s, past the 0.1 s duration. At 7000 particles a second that would
  // be 770, but the system holds only 700.
  boom->update(0.06);
  EXPECT_EQ(boom->getParticleCount(), 700u);
  EXPECT_FALSE(boom->getIsActive());
  EXPECT_EQ(renderAt(boom, 1, 1), (testsupport::Rgba{0, 0, 0, 255}));
}

TEST_F(ParticleRenderer, QuadAndPointSystemsDrawTheirParticles) {
  for (int kind = 0; kind < 2; ++kind) {
    // Both branches are cast to the base class because a conditional needs one common type, and
    // the two systems are otherwise unrelated pointers.
    CCParticleSystem* s = kind == 0 ? static_cast<CCParticleSystem*>(new CCParticleSystemQuad())
                                    : static_cast<CCParticleSystem*>(new CCParticleSystemPoint());
    s->autorelease();
    ASSERT_TRUE(s->initWithTotalParticles(1));
    s->setTexture(testsupport::plainTexture(4, 4, {255, 255, 255, 255}));
    s->setLife(10);
    s->setStartSize(16);
    s->setEndSize(-1);
    // Start and end colours are equal, so the expected pixel does not depend on the particle's
    // age.
    s->setStartColor({0, 1, 0, 1});
    s->setEndColor({0, 1, 0, 1});
    s->setPosition(CCPoint(40, 40));
    s->setPositionType(kCCPositionTypeGrouped);
    ASSERT_TRUE(s->addParticle());
    // A zero step prepares the particle for drawing without ageing it or moving it away from the
    // emitter.
    s->update(0.0);
    // A 16 pixel particle centred on 40 covers 32 to 48, so (40, 40) is inside and (60, 60) must
    // stay black.
    expectNear(renderAt(s, 40, 40), {0, 255, 0, 255}, 2);
    expectNear(renderAt(s, 60, 60), {0, 0, 0, 255}, 0);
  }
}

}  // namespace
