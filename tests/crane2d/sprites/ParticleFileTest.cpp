#include <gtest/gtest.h>

#include <string>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/particle_nodes/CCParticleSystemQuad.h"
#include "crane2d/textures/CCTextureCache.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

std::string particleFile(const std::string& name) {
  return std::string(SHELL_SOURCE_DIR) + "/tests/fixtures/particles/" + name;
}

using ParticleFile = testsupport::SpriteTest;

// Reaches the purge that ending the director runs on its next frame.
class PurgingDirector : public CCDisplayLinkDirector {
 public:
  using CCDirector::purgeDirector;
};

using Factory = CCParticleSystem* (*)(const char*);
const struct {
  const char* name;
  Factory make;
} kFactories[] = {
    {"quad", [](const char* f) -> CCParticleSystem* { return CCParticleSystemQuad::particleWithFile(f); }},
    {"point", [](const char* f) -> CCParticleSystem* { return CCParticleSystemPoint::particleWithFile(f); }},
    {"base", [](const char* f) { return CCParticleSystem::particleWithFile(f); }},
};
// Files refused after the emitter was scheduled: a bad emitter type, a
// texture that cannot be found, one that cannot be decoded.
const char* const kRefusedLate[] = {"bad_emitter.plist", "no_texture.plist", "bad_image.plist"};

// Makes every factory refuse every late-refused file from inside its update,
// as a script's frame callback does.
class RefusingNode : public CCNode {
 public:
  void update(double) override {
    for (const auto& factory : kFactories)
      for (const char* name : kRefusedLate) refusedNonNull += factory.make(particleFile(name).c_str()) != nullptr;
  }
  int refusedNonNull = 0;
};

TEST_F(ParticleFile, GravityFileSetsEveryKeyAndPlacesTheNode) {
  CCParticleSystemQuad* s = CCParticleSystemQuad::particleWithFile(particleFile("gravity.plist").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getTotalParticles(), 50u);
  EXPECT_FLOAT_EQ(s->getEmissionRate(), 25) << "50 particles over a 2 s life";
  EXPECT_EQ(s->getPosition().x, 100);
  EXPECT_EQ(s->getPosition().y, 50);
  EXPECT_EQ(s->getSourcePosition().x, 0);
  EXPECT_EQ(s->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
  EXPECT_EQ(s->getBlendFunc().dst, static_cast<GLenum>(GL_ONE));
  EXPECT_TRUE(s->getIsBlendAdditive());
  EXPECT_EQ(s->getGravity().y, -10);
  EXPECT_EQ(s->getSpeed(), 40);
  EXPECT_EQ(s->getEndSize(), 20);
  EXPECT_NE(s->getTexture(), nullptr);
  // Read before its texture, a file's quads map the unit rectangle.
  EXPECT_FLOAT_EQ(s->getQuads()[0].tr.texCoords.u, 1);
  EXPECT_FLOAT_EQ(s->getQuads()[0].bl.texCoords.v, 1);
}

TEST_F(ParticleFile, RadiusFileIgnoresTheGravityKeys) {
  CCParticleSystem* s = CCParticleSystemPoint::particleWithFile(particleFile("radius.plist").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getEmitterMode(), kCCParticleModeRadius);
  EXPECT_EQ(s->getSpeed(), 0);
  EXPECT_EQ(s->getGravity().x, 0);
  EXPECT_EQ(s->getStartRadius(), 30);
  EXPECT_EQ(s->getEndRadius(), -1);
  EXPECT_EQ(s->getRotatePerSecond(), 90);
}

TEST_F(ParticleFile, UnusableFilesGiveNull) {
  for (const char* name : {"bad_emitter.plist", "negative_max.plist", "no_texture.plist", "bad_image.plist",
                           "missing.plist"}) {
    EXPECT_EQ(CCParticleSystemQuad::particleWithFile(particleFile(name).c_str()), nullptr) << name;
  }
}

// A refused system the scheduler still held would be released again, freed,
// when the director is purged (the sanitizers name it).
TEST_F(ParticleFile, RefusedFilesLeaveNothingInTheScheduler) {
  for (const auto& factory : kFactories)
    for (const char* name : kRefusedLate)
      EXPECT_EQ(factory.make(particleFile(name).c_str()), nullptr) << factory.name << " " << name;
  CCScheduler::sharedScheduler()->tick(0.1);
  PurgingDirector director;
  director.init();
  director.purgeDirector();
}

TEST_F(ParticleFile, FilesRefusedDuringATickAreLetGoWhenItEnds) {
  RefusingNode* node = new RefusingNode();
  CCScheduler* scheduler = CCScheduler::sharedScheduler();
  scheduler->scheduleUpdateForTarget(node, 0, false);
  scheduler->tick(0.1);
  scheduler->tick(0.1);
  EXPECT_EQ(node->refusedNonNull, 0);
  scheduler->unscheduleUpdateForTarget(node);
  node->release();
  PurgingDirector director;
  director.init();
  director.purgeDirector();
}

TEST_F(ParticleFile, EmbeddedImagesAreCachedUnderTheTexturePath) {
  struct Case {
    const char* file;
    std::string key;
  };
  const Case cases[] = {
      {"gzip_image.plist", particleFile("missing_gz.png")},
      {"zlib_image.plist", particleFile("")},
      // The asset name wins over the file name, and keys the embedded image.
      {"asset_id.plist", "particles_asset.png"},
  };
  for (const Case& c : cases) {
    CCParticleSystem* s = CCParticleSystemQuad::particleWithFile(particleFile(c.file).c_str());
    ASSERT_NE(s, nullptr) << c.file;
    EXPECT_EQ(s->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey(c.key.c_str())) << c.file;
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 4u) << c.file;
  }
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(particleFile("dot.png").c_str()), nullptr)
      << "the file name beside an asset id is never loaded";
}

}  // namespace
