#ifndef HOSTKIT_MEDIA_MUSICPLAYER_H
#define HOSTKIT_MEDIA_MUSICPLAYER_H

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/media/SoundFile.h"

namespace hostkit {

class MusicPlayer;

// What a player tells its delegate, always on the main run loop. Only a
// player that was playing is told of an interruption (it pauses meanwhile).
class MusicPlayerDelegate {
 public:
  virtual ~MusicPlayerDelegate() = default;
  virtual void audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) {
    (void)player, (void)successfully;
  }
  virtual void audioPlayerBeginInterruption(MusicPlayer* player) { (void)player; }
  virtual void audioPlayerEndInterruption(MusicPlayer* player) { (void)player; }
};

// The file audio player in place of the phone's: any file libsndfile reads,
// decoded as it plays and streamed through an OpenAL source on an output
// device of its own, refilled by a timer on the main run loop.
class MusicPlayer {
 public:
  // Null, with the reason in `error`, when the file cannot be read.
  static std::unique_ptr<MusicPlayer> open(const std::string& path, std::string* error);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Opens the output and queues the first samples.
  bool prepareToPlay();
  bool play();
  void pause();
  // Stops and releases the queued samples; the position is kept.
  void stop();
  bool isPlaying() const { return playing_; }

  double duration() const;
  double currentTime() const;
  void setCurrentTime(double seconds);
  float volume() const { return volume_; }
  void setVolume(float volume);
  // -1 loops for ever, 0 plays once, n plays n + 1 times.
  long numberOfLoops() const { return numberOfLoops_; }
  void setNumberOfLoops(long loops);

  void setDelegate(MusicPlayerDelegate* delegate) { delegate_ = delegate; }
  // The output device (tests render it under the loopback driver).
  ALCdevice* device() const { return device_; }

 private:
  static constexpr int kBuffers = 4;
  static constexpr int kChunkFrames = 2048;
  struct Segment {
    ALuint buffer;
    std::int64_t start;
    std::int64_t frames;
  };

  explicit MusicPlayer(SoundFile file);
  bool openOutput();
  void fillBuffers();
  bool queueChunk(ALuint buffer);
  void releaseQueue();
  void restartFrom(std::int64_t frame);
  void service();
  void startTimer();
  void stopTimer();
  void onInterruption(bool began);
  std::int64_t positionFrame() const;

  SoundFile file_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  ALuint buffers_[kBuffers] = {};
  std::deque<ALuint> freeBuffers_;
  std::deque<Segment> queued_;
  std::int64_t decodeFrame_ = 0;  // next frame to queue
  std::int64_t position_ = 0;     // while nothing is queued
  long numberOfLoops_ = 0;
  long loopsLeft_ = 0;
  bool endQueued_ = false;
  bool playing_ = false;
  bool interrupted_ = false;  // paused by an interruption
  float volume_ = 1.0f;
  MusicPlayerDelegate* delegate_ = nullptr;
  RunLoop::TimerId timer_ = 0;
  int interruptionListener_ = 0;
};

}  // namespace hostkit

#endif
