/*
 * Streams a sound file through an OpenAL source, using a small set of buffers that are refilled as
 * they finish. play opens the output on first use, fills the queue and starts a repeating timer;
 * service then recycles played buffers, restarts a source that ran dry and reports the end.
 * queued_ records which file frames each waiting buffer holds, which is how the position is known
 * even across loops. The helpers that touch the source expect their caller to have made the
 * player's context current.
 */
#include "hostkit/media/MusicPlayer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "hostkit/media/AudioOutput.h"
#include "hostkit/media/AudioSession.h"

namespace hostkit {

namespace {

// The player's context is this thread's only while it talks to OpenAL, so
// the process-wide current context (the sound engine's, which its loader
// thread uses too) is never disturbed.
class ContextScope {
 public:
  // Scopes may nest, as each puts back what it found. A null previous context returns the thread
  // to the process-wide one.
  explicit ContextScope(ALCcontext* context) : previous_(alcGetThreadContext()) {
    alcSetThreadContext(context);
  }
  ~ContextScope() { alcSetThreadContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ALCcontext* previous_;
};

// The queued sound has to outlast this interval, or the source runs dry until the next service
// call.
constexpr double kServiceInterval = 0.02;

}  // namespace

// Accepts mono or stereo with a positive sample rate, which queueChunk's formats and the divisions
// by the rate rely on. The error text is written only on failure.
std::unique_ptr<MusicPlayer> MusicPlayer::open(const std::string& path, std::string* error) {
  SoundFile file = SoundFile::openPath(path);
  std::string why = file.error();
  if (file.isOpen() && (file.info().channels < 1 || file.info().channels > 2 || file.info().samplerate <= 0)) {
    why = "unsupported channel layout";
  } else if (file.isOpen()) {
    return std::unique_ptr<MusicPlayer>(new MusicPlayer(std::move(file)));
  }
  if (error != nullptr) *error = why;
  return nullptr;
}

// The listener holds a bare pointer to this player, so the destructor must remove it.
MusicPlayer::MusicPlayer(SoundFile file) : file_(std::move(file)) {
  interruptionListener_ =
      AudioSession::shared().addInterruptionListener([this](bool began) { onInterruption(began); });
}

MusicPlayer::~MusicPlayer() {
  // The timer and listener go first, as both call into this object.
  stopTimer();
  AudioSession::shared().removeInterruptionListener(interruptionListener_);
  if (context_ == nullptr) {
    closeAudioDevice(device_);
    return;
  }
  {
    ContextScope scope(context_);
    alSourceStop(source_);
    // OpenAL refuses to delete a buffer still attached to a source, so the queue is detached
    // first. The inner block then ends the scope, so the context is no longer current here when it
    // is destroyed.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_);
  }
  alcDestroyContext(context_);
  closeAudioDevice(device_);
}

bool MusicPlayer::openOutput() {
  if (context_ != nullptr) return true;
  if (device_ == nullptr) device_ = openAudioDevice();
  if (device_ == nullptr) return false;
  context_ = createAudioContext(device_);
  if (context_ == nullptr) return false;
  ContextScope scope(context_);
  alGetError();
  alGenSources(1, &source_);
  alGenBuffers(kBuffers, buffers_);
  if (alGetError() != AL_NO_ERROR) return false;
  // Applies a volume set before the output existed.
  alSourcef(source_, AL_GAIN, volume_);
  // Music is not placed in space.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  freeBuffers_.assign(buffers_, buffers_ + kBuffers);
  return true;
}

bool MusicPlayer::prepareToPlay() {
  if (!openOutput()) return false;
  ContextScope scope(context_);
  fillBuffers();
  return true;
}

// Reads one chunk and queues it, noting its first frame and length. False means there is nothing
// more to play, and endQueued_ then stops further reads.
bool MusicPlayer::queueChunk(ALuint buffer) {
  const SF_INFO& info = file_.info();
  std::vector<std::int16_t> samples(static_cast<size_t>(kChunkFrames) * info.channels);
  // The second attempt reads from the start after a loop, so a loop leaves no gap in the queue.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::int64_t start = decodeFrame_;
    const std::int64_t read = file_.readShorts(samples.data(), kChunkFrames);
    if (read > 0) {
      decodeFrame_ += read;
      const ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
      alBufferData(buffer, format, samples.data(),
                   static_cast<ALsizei>(read * info.channels * sizeof(std::int16_t)), info.samplerate);
      alSourceQueueBuffers(source_, 1, &buffer);
      queued_.push_back({buffer, start, read});
      return true;
    }
    // The end of the file: loop back to the start while loops are left.
    if (loopsLeft_ == 0 || decodeFrame_ == 0) break;
    if (loopsLeft_ > 0) --loopsLeft_;
    restartFrom(0);
  }
  endQueued_ = true;
  return false;
}

void MusicPlayer::fillBuffers() {
  while (!freeBuffers_.empty() && !endQueued_) {
    // The buffer leaves the free list only once it is queued, so a failed chunk does not lose it.
    if (!queueChunk(freeBuffers_.front())) break;
    freeBuffers_.pop_front();
  }
}

// If the seek fails, decoding goes back to the start, keeping decodeFrame_ in step with the file.
void MusicPlayer::restartFrom(std::int64_t frame) {
  decodeFrame_ = file_.seekFrame(frame) ? frame : 0;
  if (decodeFrame_ != frame) file_.seekFrame(0);
}

// Stopping marks all buffers as processed, which lets them be detached at once and reused.
void MusicPlayer::releaseQueue() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  queued_.clear();
  freeBuffers_.assign(buffers_, buffers_ + kBuffers);
  endQueued_ = false;
}

std::int64_t MusicPlayer::positionFrame() const {
  if (queued_.empty() || context_ == nullptr) return position_;
  ContextScope scope(context_);
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the front of the queue, including played buffers not yet removed. With
  // segments of 1000 frames starting at 4000 and then, after a loop, at 0, an offset of 1300
  // passes the first and gives frame 300.
  std::int64_t remaining = std::max<ALint>(offset, 0);
  for (const Segment& segment : queued_) {
    if (remaining < segment.frames) return segment.start + remaining;
    remaining -= segment.frames;
  }
  return queued_.back().start + queued_.back().frames;
}

bool MusicPlayer::play() {
  if (!prepareToPlay()) return false;
  ContextScope scope(context_);
  if (queued_.empty()) return false;
  alSourcePlay(source_);
  playing_ = true;
  startTimer();
  return true;
}

// The queue stays in place, so play goes on from the same sample.
void MusicPlayer::pause() {
  if (!playing_) return;
  ContextScope scope(context_);
  alSourcePause(source_);
  playing_ = false;
  stopTimer();
}

void MusicPlayer::stop() {
  playing_ = false;
  stopTimer();
  if (context_ == nullptr) return;
  // Read before releaseQueue, which empties the segments the position is worked out from. The file
  // is then moved back there, because decoding had run ahead of what was heard.
  position_ = positionFrame();
  ContextScope scope(context_);
  releaseQueue();
  restartFrom(position_);
}

double MusicPlayer::duration() const {
  return static_cast<double>(file_.info().frames) / file_.info().samplerate;
}

double MusicPlayer::currentTime() const {
  return static_cast<double>(positionFrame()) / file_.info().samplerate;
}

void MusicPlayer::setCurrentTime(double seconds) {
  // Out-of-range times are clamped. At 44100 frames a second, 2.5 seconds becomes frame 110250.
  const double frame = std::clamp(seconds, 0.0, duration()) * file_.info().samplerate;
  position_ = static_cast<std::int64_t>(frame);
  if (context_ == nullptr) {
    restartFrom(position_);
    return;
  }
  const bool wasPlaying = playing_;
  ContextScope scope(context_);
  // Sound already queued belongs to the old position, so it is dropped before the file is moved
  // and the queue refilled. A paused player is refilled but stays silent.
  releaseQueue();
  restartFrom(position_);
  fillBuffers();
  if (wasPlaying && !queued_.empty()) alSourcePlay(source_);
}

void MusicPlayer::setVolume(float volume) {
  volume_ = volume;
  if (context_ == nullptr) return;
  ContextScope scope(context_);
  alSourcef(source_, AL_GAIN, volume);
}

// Also restarts the count of loops left, even in the middle of playing.
void MusicPlayer::setNumberOfLoops(long loops) {
  numberOfLoops_ = loops;
  loopsLeft_ = loops;
}

void MusicPlayer::service() {
  if (!playing_) return;
  {
    ContextScope scope(context_);
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come back in the order they were queued, so queued_ is popped from the front to
    // match.
    while (processed-- > 0 && !queued_.empty()) {
      ALuint buffer = queued_.front().buffer;
      alSourceUnqueueBuffers(source_, 1, &buffer);
      queued_.pop_front();
      freeBuffers_.push_back(buffer);
    }
    fillBuffers();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Checked after the refill, so a stopped source with an empty queue can only mean the end of
    // the sound.
    if (state == AL_PLAYING) return;
    if (!queued_.empty()) {  // ran dry before the refill: go on
      alSourcePlay(source_);
      return;
    }
    // The end: the next play starts over with the full loop count.
    playing_ = false;
    stopTimer();
    releaseQueue();
    position_ = 0;
    loopsLeft_ = numberOfLoops_;
    restartFrom(0);
  }
  // Last: the delegate may destroy this player.
  if (delegate_ != nullptr) delegate_->audioPlayerDidFinishPlaying(this, true);
}

void MusicPlayer::startTimer() {
  if (timer_ != 0) return;
  timer_ = RunLoop::main().scheduleRepeating(kServiceInterval, [this] { service(); });
}

void MusicPlayer::stopTimer() {
  if (timer_ == 0) return;
  RunLoop::main().cancel(timer_);
  timer_ = 0;
}

// Only a player that was playing hears of an interruption.
void MusicPlayer::onInterruption(bool began) {
  if (began) {
    interrupted_ = playing_;
    if (!interrupted_) return;
    pause();
    if (delegate_ != nullptr) delegate_->audioPlayerBeginInterruption(this);
  } else if (interrupted_) {
    interrupted_ = false;
    if (delegate_ != nullptr) delegate_->audioPlayerEndInterruption(this);
  }
}

}  // namespace hostkit
