// The particle-file reader on arbitrary property lists, the embedded
// base64 + zlib/gzip image road included (the quad renderer needs GL).
#include <GLES/gl.h>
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
    // GL keeps what a draw used until the frame is flushed.
    glFlush();
    // An accepted system schedules its own update, and the scheduler holds
    // it until that is undone: each input lets go of what it made.
    system->cleanup();
  }
  // The cache lets go first, so the textures die in this drain, not the next.
  crane2d::CCTextureCache::sharedTextureCache()->removeAllTextures();
  crane2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
  return 0;
}
