/*
 * Maps effect file paths to the engine's buffer ids, loading files on demand. A freed id is reused
 * before a new one is drawn, which keeps the ids packed low in the engine's table.
 */
#include "CraneSound/CDBufferManager.h"

#include "CraneSound/CDSoundEngine.h"

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
  auto found = loadedBuffers_.find(filePath);
  if (found != loadedBuffers_.end()) return found->second;
  if (!create) return -1;
  int soundId;
  if (!freedBuffers_.empty()) {
    soundId = freedBuffers_.back();
    freedBuffers_.pop_back();
  } else {
    soundId = nextBufferId_++;
  }
  if (soundEngine_->loadBuffer(soundId, filePath)) {
    // Recorded only after a successful load, so a failed path still counts as missing.
    loadedBuffers_[filePath] = soundId;
    return soundId;
  }
  freedBuffers_.push_back(soundId);
  return -1;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
  const int soundId = bufferForFile(filePath, false);
  if (soundId == -1) return;
  soundEngine_->unloadBuffer(soundId);
  loadedBuffers_.erase(filePath);
  freedBuffers_.push_back(soundId);
}
