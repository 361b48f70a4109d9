#include "CraneSound/SimpleAudioEngine.h"

namespace CraneSound {

namespace {
int g_endCount = 0;
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  static SimpleAudioEngine engine;
  return &engine;
}

void SimpleAudioEngine::end() { ++g_endCount; }

int SimpleAudioEngine::endCount() { return g_endCount; }

}  // namespace CraneSound
