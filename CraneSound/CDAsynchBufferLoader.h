#ifndef CRANESOUND_CDASYNCHBUFFERLOADER_H
#define CRANESOUND_CDASYNCHBUFFERLOADER_H

#include <memory>
#include <string>
#include <vector>

class CDSoundEngine;

// One file to load into one buffer id.
class CDBufferLoadRequest {
 public:
  CDBufferLoadRequest(int soundId, std::string filePath) : filePath_(std::move(filePath)), soundId_(soundId) {}
  const std::string& filePath() const { return filePath_; }
  int soundId() const { return soundId_; }

 private:
  std::string filePath_;
  int soundId_;
};

// Loads the requests in order on a thread of its own, moving the engine's
// progress from 0 to 1, then posts "kCDN_AsynchLoadComplete" from that thread.
class CDAsynchBufferLoader {
 public:
  static void start(std::vector<CDBufferLoadRequest> requests, std::shared_ptr<CDSoundEngine> soundEngine);
};

#endif
