// 10,000 quad particles in gravity mode stepped and drawn every frame by the
// particle system, beside a plain loop that steps the same particle records
// and draws them from one quad array in one call, in the same context. Each
// frame ends with glFinish, so drawing is measured, not queued.
#include "bench/support/BenchGL.h"
#include "bench/support/RatioMain.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/particle_nodes/CCParticleSystemQuad.h"
#include "crane2d/textures/CCTexture2D.h"

using namespace crane2d;

namespace {

// Steps and draws one fountain in two ways. configure sets up both: BM_ParticleSystemQuad lets the
// system update and visit itself, while BM_ParticleRaw fills a system once, copies its particle
// records out and then runs its own loop over them. Both draw with the texture and GL target of
// one shared Host, made on first use. The raw loop repeats some of the settings by hand, so the
// two must be changed together.
constexpr int kWidth = 480, kHeight = 320, kCount = 10000;
constexpr double kFrame = 1.0 / 60;

struct Host {
  // The target is built in the initialiser list, ahead of the texture made in the body. The
  // texture is all 255, opaque white, so it leaves the particles' colours as they are.
  Host() : target(kWidth, kHeight) {
    CCPoolManager::getInstance()->push();
    std::vector<unsigned char> pixels(8 * 8 * 4, 255);
    texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
  }
  benchsupport::GLTarget target;
  CCTexture2D* texture = nullptr;
};

Host& host() {
  static Host instance;
  return instance;
}

// A fountain that stays full: long lives, a rate that refills at once.
void configure(CCParticleSystem* s) {
  s->setLife(1000);
  // One step's worth is 1e6 / 60, about 16,667, more than the 10,000 particles, so a single update
  // fills the system. With a life of 1000 seconds it takes 60,000 steps before particles run out.
  s->setEmissionRate(1e6f);
  s->setDuration(-1);
  s->setGravity(CCPoint(0, -10));
  s->setSpeed(60);
  s->setSpeedVar(20);
  s->setAngle(90);
  s->setAngleVar(30);
  s->setStartSize(6);
  s->setEndSize(-1);
  s->setStartColor({1, 0.5f, 0.2f, 1});
  s->setEndColor({0, 0, 0, 1});
  s->setPositionType(kCCPositionTypeGrouped);
  s->setPosition(CCPoint(kWidth / 2, kHeight / 2));
}

void BM_ParticleSystemQuad(benchmark::State& state) {
  Host& h = host();
  // BM_ParticleRaw uses the same seed, so both begin at the same point of the std::rand sequence.
  std::srand(1);
  auto* system = new CCParticleSystemQuad();
  system->initWithTotalParticles(kCount);
  system->setTexture(h.texture);
  configure(system);
  // Fills the fountain before timing, so that every timed frame handles the full count.
  system->update(kFrame);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    system->update(kFrame);
    system->visit();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  system->release();
}

// The floor: the same records stepped in a plain loop, one draw from an array.
void BM_ParticleRaw(benchmark::State& state) {
  Host& h = host();
  std::srand(1);
  auto* seed = new CCParticleSystem();
  seed->initWithTotalParticles(kCount);
  configure(seed);
  seed->update(kFrame);
  // Copies the records, so the system that made them can be released before the loop. All kCount
  // entries must be live, which the one update above sees to.
  std::vector<sCCParticle> particles(seed->getParticles(), seed->getParticles() + kCount);
  seed->release();
  std::vector<ccV2F_C4B_T2F_Quad> quads(kCount);
  std::vector<GLushort> indices;
  for (int i = 0; i < kCount; ++i) {
    // Two triangles that share the edge 1-2. The largest index is 9999 * 4 + 3 = 39,999, which
    // fits GLushort; beyond 16,384 quads it would wrap.
    for (int k : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<GLushort>(i * 4 + k));
    quads[i].bl.texCoords = {0, 1};
    quads[i].br.texCoords = {1, 1};
    quads[i].tl.texCoords = {0, 0};
    quads[i].tr.texCoords = {1, 0};
  }
  const float d = static_cast<float>(kFrame);
  const GLsizei stride = sizeof(ccV2F_C4B_T2F);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < kCount; ++i) {
      sCCParticle& p = particles[i];
      p.timeToLive -= d;
      // Velocity changes first and the move uses the new value: a dir.y of 60 becomes about 59.83,
      // and the particle rises by about 0.997.
      p.dir.y += -10 * d;
      p.pos = CCPoint(p.pos.x + p.dir.x * d, p.pos.y + p.dir.y * d);
      p.color.r += p.deltaColor.r * d;
      p.color.g += p.deltaColor.g * d;
      p.color.b += p.deltaColor.b * d;
      const ccColor4B c = {particleColorByte(p.color.r), particleColorByte(p.color.g),
                           particleColorByte(p.color.b), particleColorByte(p.color.a)};
      // The records hold positions relative to the system, so its centre (240, 160) is added here.
      const float x = p.pos.x + kWidth / 2, y = p.pos.y + kHeight / 2, half = p.size / 2;
      quads[i].bl = {{x - half, y - half}, c, quads[i].bl.texCoords};
      quads[i].br = {{x + half, y - half}, c, quads[i].br.texCoords};
      quads[i].tl = {{x - half, y + half}, c, quads[i].tl.texCoords};
      quads[i].tr = {{x + half, y + half}, c, quads[i].tr.texCoords};
    }
    glBindTexture(GL_TEXTURE_2D, h.texture->getName());
    const char* base = reinterpret_cast<const char*>(quads.data());
    glVertexPointer(2, GL_FLOAT, stride, base);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ccV2F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ccV2F_C4B_T2F, texCoords));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_ParticleSystemQuad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleRaw)->Unit(benchmark::kMillisecond);

}  // namespace

RATIO_MAIN({"BM_ParticleSystemQuad", "BM_ParticleRaw"})
