// The particle-file reader on arbitrary property lists, the embedded
// base64 + zlib/gzip image road included (the quad renderer needs GL).
#include <cstddef>
#include <cstdint>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/particle_nodes/CCParticleSystemQuad.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/textures/CCTextureCache.h"
#include "fuzz/support/ProcessCaches.h"
#include "fuzz/support/ScratchFile.h"
#include "tests/support/crane2d/SharedGLView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    crane2d::CCPoolManager::getInstance()->push();
    makeProcessCaches();
    return testsupport::ensureGLView();
  }();
  if (!ready) return 0;
  crane2d::CCFileUtils::setIsPopupNotify(false);
  const std::string& path = writeScratchFile(data, size, ".plist");
  crane2d::CCParticleSystemQuad* system = crane2d::CCParticleSystemQuad::particleWithFile(path.c_str());
  if (system != nullptr) {
    for (int i = 0; i < 3; ++i) system->update(0.1);
    system->visit();
  }
  crane2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
  crane2d::CCTextureCache::sharedTextureCache()->removeAllTextures();
  return 0;
}
