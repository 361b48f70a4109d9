/*
 * Steps particle emitters by hand with fixed time deltas and checks how many particles live, when
 * emission stops, and where particles and their quads end up. The fixture builds emitters from one
 * base setup, and a test then overrides the settings it studies. Counts depend on the sum of
 * earlier updates, so the order and size of the steps are part of the expectations. Deltas such as
 * 0.125 and 0.375 are exact in binary, which lets a test land precisely on a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/particle_nodes/CCParticleSystemQuad.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

class ParticleStep : public testsupport::SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    // Reseeds rand before each test, so random draws made through it repeat from run to run.
    std::srand(7);
  }
  // A quiet emitter: capacity n, rate 4, long lives, no variance.
  static CCParticleSystemQuad* emitter(unsigned int n = 10, float life = 10) {
    auto* s = new CCParticleSystemQuad();
    s->initWithTotalParticles(n);
    // The autorelease pool takes over the reference from new, so tests use the pointer without
    // releasing it.
    s->autorelease();
    s->setEmissionRate(4);
    s->setLife(life);
    s->setDuration(-1);
    s->setStartSize(10);
    s->setEndSize(-1);
    s->setStartColor({1, 1, 1, 1});
    s->setEndColor({0, 0, 0, 0});
    return s;
  }
  // Records the particle count after each frame. At rate 4 a particle is due every 0.25 seconds,
  // so the default step is exactly half an interval.
  static std::vector<unsigned int> counts(CCParticleSystem* s, int frames, double dt = 0.125) {
    std::vector<unsigned int> out;
    for (int i = 0; i < frames; ++i) {
      s->update(dt);
      out.push_back(s->getParticleCount());
    }
    return out;
  }
};

TEST_F(ParticleStep, EmitsOnceTheCounterPassesTheRateByTimeScale) {
  struct Case {
    float timeScale;
    std::vector<unsigned int> expected;
  };
  // At scale 1 the counter reads 0.125, 0.25, 0.375: reaching 0.25 is not enough, so the first
  // particle comes in frame 3 and 0.125 is carried over. At scale 2 a frame is worth a whole
  // interval, so every frame after the first adds one.
  const Case cases[] = {
      {1, {0, 0, 1, 1, 2, 2}},
      {0, {0, 0, 0, 0, 0, 0}},
      {2, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    CCParticleSystemQuad* s = emitter();
    s->setTimeScale(c.timeScale);
    EXPECT_EQ(counts(s, 6), c.expected) << "time scale " << c.timeScale;
  }
}

TEST_F(ParticleStep, DurationStopsAndResetExpiresTheLiveParticles) {
  CCParticleSystemQuad* s = emitter();
  s->setDuration(1);
  // 8 steps of 0.125 add up to exactly 1, the limit itself; the ninth step goes past it.
  counts(s, 8);
  EXPECT_TRUE(s->getIsActive()) << "elapsed reached 1 but did not exceed it";
  s->update(0.125);
  EXPECT_FALSE(s->getIsActive());
  const unsigned int live = s->getParticleCount();
  ASSERT_GT(live, 0u);
  counts(s, 4);
  EXPECT_EQ(s->getParticleCount(), live) << "stopped emitters keep their particles";

  s->resetSystem();
  EXPECT_TRUE(s->getIsActive());
  // One step of 0.375 passes the 0.25 interval once, hence one new particle beside the expired
  // ones.
  s->update(0.375);
  EXPECT_EQ(s->getParticleCount(), 1u) << "old ones die; the new emission stays";
}

TEST_F(ParticleStep, FullSystemsRefillInTheStepTheirParticlesDie) {
  CCParticleSystemQuad* s = emitter(2, 1);
  // Particles appear in frames 3 and 5 and fill the capacity of 2. The remaining frames find no
  // room, but their time still counts towards later emission.
  counts(s, 8);
  EXPECT_EQ(s->getParticleCount(), 2u);
  s->update(1.0);
  EXPECT_EQ(s->getParticleCount(), 0u);
  // A step of no length still emits, because the saved-up counter is already past the interval for
  // both free places.
  s->update(0.0);
  EXPECT_EQ(s->getParticleCount(), 2u) << "the counter grew while full";
  s->setTotalParticles(1000);
  EXPECT_EQ(s->getTotalParticles(), 2u) << "clamped to the capacity";
}

TEST_F(ParticleStep, AutoRemoveLeavesTheParentWhenTheLastParticleDies) {
  CCNode* parent = CCNode::node();
  CCParticleSystemQuad* s = emitter(1, 0.5f);
  parent->addChild(s);
  s->setIsAutoRemoveOnFinish(true);
  s->update(0.375);
  ASSERT_EQ(s->getParticleCount(), 1u);
  // Stopping first keeps a new particle from replacing the dying one, so the count can reach zero
  // and trigger the removal.
  s->stopSystem();
  s->update(0.0625);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  s->update(0.5);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleStep, ZeroLifeGivesNoChangeRates) {
  CCParticleSystemQuad* s = emitter(1, 0);
  // Sizes 10 and 30 differ, so a change rate of 0 comes from the zero life and not from equal
  // ends.
  s->setEndSize(30);
  ASSERT_TRUE(s->addParticle());
  const sCCParticle& p = s->getParticles()[0];
  EXPECT_EQ(p.deltaColor.a, 0);
  EXPECT_EQ(p.deltaSize, 0);
  EXPECT_TRUE(std::isfinite(p.deltaRotation));
  s->setTimeScale(0);
  s->update(0.1);
  EXPECT_EQ(s->getParticleCount(), 0u) << "a particle born dead dies in its first step";
}

TEST_F(ParticleStep, GravityMovesAndRadiusCirclesInPixels) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCParticleSystemQuad* s = emitter(1);
  s->setPositionType(kCCPositionTypeGrouped);
  s->setSpeed(10);
  s->setAngle(0);
  ASSERT_TRUE(s->addParticle());
  // Speed 10 in points becomes 20 pixels per second at scale factor 2, so half a second moves the
  // particle 10 pixels.
  EXPECT_FLOAT_EQ(s->getParticles()[0].dir.x, 20);
  EXPECT_FLOAT_EQ(s->getParticles()[0].size, 20);
  s->setEmissionRate(0);
  s->update(0.5);
  EXPECT_NEAR(s->getParticles()[0].pos.x, 10, 1e-4);

  CCParticleSystemQuad* r = emitter(1);
  r->setEmitterMode(kCCParticleModeRadius);
  r->setStartRadius(10);
  r->setEndRadius(-1);
  r->setRotatePerSecond(90);
  r->setAngle(0);
  r->setPositionType(kCCPositionTypeGrouped);
  ASSERT_TRUE(r->addParticle());
  r->setEmissionRate(0);
  r->update(1.0);
  EXPECT_NEAR(r->getParticles()[0].pos.x, 0, 1e-4);
  EXPECT_NEAR(r->getParticles()[0].pos.y, -20, 1e-4) << "a quarter turn at radius 10 x 2";
  EXPECT_EQ(r->getParticles()[0].radius, 20);
}

TEST_F(ParticleStep, FreeParticlesKeepTheirWorldPlaceWhenTheEmitterMoves) {
  CCParticleSystemQuad* s = emitter(1);
  ASSERT_TRUE(s->addParticle());
  s->setEmissionRate(0);
  s->setPosition(CCPoint(30, 0));
  // Rebuilds the quads without ageing or moving anything. Quads are relative to the emitter: birth
  // at 0, minus the emitter's 30, minus half the size of 10 gives -35. Grouped particles drop the
  // 30 and give -5.
  s->update(0.0);
  EXPECT_FLOAT_EQ(s->getQuads()[0].bl.vertices.x, -35) << "drawn back where it was born";
  s->setPositionType(kCCPositionTypeGrouped);
  s->update(0.0);
  EXPECT_FLOAT_EQ(s->getQuads()[0].bl.vertices.x, -5);
}

}  // namespace
