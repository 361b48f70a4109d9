/*
 * Loads sound buffers on a detached thread that owns the request list and shares the engine, so
 * the caller need keep neither alive.
 */
#include "CraneSound/CDAsynchBufferLoader.h"

#include <thread>

#include "CraneSound/CDSoundEngine.h"
#include "hostkit/foundation/NotificationCenter.h"

void CDAsynchBufferLoader::start(std::vector<CDBufferLoadRequest> requests,
                                 std::shared_ptr<CDSoundEngine> soundEngine) {
  std::thread([requests = std::move(requests), engine = std::move(soundEngine)] {
    engine->setAsynchLoadProgress(0);
    float progress = 0;
    for (const CDBufferLoadRequest& request : requests) {
      engine->loadBuffer(request.soundId(), request.filePath());
      progress += 1.0f / static_cast<float>(requests.size());
      engine->setAsynchLoadProgress(progress);
    }
    // Rounded steps may miss 1, and an empty list takes none, so the end value is set outright.
    engine->setAsynchLoadProgress(1);
    hostkit::NotificationCenter::defaultCenter().post(kCDN_AsynchLoadComplete);
  }).detach();
}
