/*
 * Plays sounds through OpenAL from a growing table of buffers and a limited set of sources.
 * Samples are loaded into buffer slots indexed by sound id, and the sources are dealt out to
 * groups. playSound takes the next suitable source of a group, binds the buffer and starts it,
 * while soundSourceForSound reserves a source for one CDSoundSource. Loading and buffer queries
 * share a recursive mutex because they call one another. OpenAL keeps its error until it is read,
 * so methods clear it before a call whose result they check.
 */
#include "CraneSound/CDSoundEngine.h"

#include <cstdlib>
#include <numeric>

#include "CraneSound/CDAsynchBufferLoader.h"
#include "CraneSound/CDOpenALSupport.h"
#include "CraneSound/CDSoundSource.h"
#include "CraneSound/CDUtilities.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/media/AudioOutput.h"

namespace {

// These belong to the process and are shared by its engines.
bool g_mixerRateSet = false;
float g_mixerSampleRate = 44100;
using MixerOutputRateProc = ALvoid (*)(const ALdouble);
MixerOutputRateProc g_mixerOutputRateProc = nullptr;
bool g_mixerOutputRateLookedUp = false;

}  // namespace

// Affects engines created afterwards, since initOpenAL reads the rate while it sets up.
void CDSoundEngine::setMixerSampleRate(float hertz) {
  g_mixerRateSet = true;
  g_mixerSampleRate = hertz;
}

// Engines must live in a shared_ptr, because asynchronous loading and sound sources call
// shared_from_this.
std::shared_ptr<CDSoundEngine> CDSoundEngine::create() {
  std::shared_ptr<CDSoundEngine> engine(new CDSoundEngine());
  return engine;
}

// When OpenAL cannot start, the object still exists but functioning_ is not set, so loading and
// playing are refused. Groups can be defined only after initOpenAL, which finds out how many
// sources there are; at first one group holds them all.
CDSoundEngine::CDSoundEngine() {
  buffers_.reserve(kInitialBufferSlots);
  buffers_.resize(kInitialBufferSlots);
  if (initOpenAL()) {
    defineSourceGroups(&sourceTotal_, 1);
    functioning_ = true;
    preMuteGain_ = masterGain();
    testGetGain();
  }
}

bool CDSoundEngine::initOpenAL() {
  if (!g_mixerRateSet) g_mixerSampleRate = 44100;
  // Looked up once per process, with a null result remembered too. Where the platform lacks this
  // extension the rate is simply not passed on.
  if (!g_mixerOutputRateLookedUp) {
    g_mixerOutputRateLookedUp = true;
    g_mixerOutputRateProc =
        reinterpret_cast<MixerOutputRateProc>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
  }
  if (g_mixerOutputRateProc != nullptr) g_mixerOutputRateProc(g_mixerSampleRate);

  device_ = hostkit::openAudioDevice();
  if (device_ == nullptr) return false;
  context_ = hostkit::createAudioContext(device_);
  // Without a context nothing can play: the engine counts as not functioning.
  if (context_ == nullptr) return false;
  // Must come before the buffers and sources are made, as OpenAL calls act on the current context.
  alcMakeContextCurrent(context_);
  generateBuffers(0, bufferTotal() - 1);
  generateSources();
  alGetError();
  return true;
}

// Fills slots first to last, both included. The leading alGetError drops an older error that would
// otherwise mark the first slot as failed.
void CDSoundEngine::generateBuffers(int first, int last) {
  alGetError();
  for (int i = first; i <= last; ++i) {
    alGenBuffers(1, &buffers_[i].alBuffer);
    buffers_[i].state = alGetError() == AL_NO_ERROR ? kBufferEmpty : kBufferFailed;
  }
}

void CDSoundEngine::generateSources() {
  sourceTotal_ = 0;
  alGetError();
  // Stops at the limit or at the first refusal, so sourceTotal_ is what the device really gave and
  // every index below it is usable.
  while (sourceTotal_ < kSourceLimit) {
    SourceInfo& info = sources_[sourceTotal_];
    alGenSources(1, &info.alSource);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(info.alSource, AL_BUFFER, 0);
    if (alGetError() != AL_NO_ERROR) break;
    info.available = true;
    ++sourceTotal_;
  }
  for (int i = sourceTotal_; i < kSourceLimit; ++i) sources_[i].available = false;
}

// Finds out whether OpenAL reports a source's gain back. Writing 0 before 0.7 means a stale value
// cannot pass for the second write. Source 0 is left at 0.7, which playSound and
// soundSourceForSound overwrite.
void CDSoundEngine::testGetGain() {
  if (sourceTotal_ == 0) return;
  const ALuint source = sources_[0].alSource;
  alSourcef(source, AL_GAIN, 0.0f);
  alSourcef(source, AL_GAIN, 0.7f);
  ALfloat gain = 0;
  alGetSourcef(source, AL_GAIN, &gain);
  getGainWorks_ = gain == 0.7f;
}

CDSoundEngine::~CDSoundEngine() {
  if (context_ == nullptr) {
    hostkit::closeAudioDevice(device_);
    return;
  }
  ALCcontext* previous = alcGetCurrentContext();
  // The teardown calls below need this engine's context, whichever one the caller had current.
  alcMakeContextCurrent(context_);
  stopAllSounds();
  groups_.clear();
  for (int i = 0; i < sourceTotal_; ++i) {
    // Sources are detached and deleted before the buffers, because OpenAL refuses to delete a
    // buffer still attached to a source.
    alSourcei(sources_[i].alSource, AL_BUFFER, 0);
    alDeleteSources(1, &sources_[i].alSource);
    lastErrorCode_ = alGetError();
  }
  for (BufferInfo& buffer : buffers_) alDeleteBuffers(1, &buffer.alBuffer);
  // Another engine's context, if one was current, stays current.
  alcMakeContextCurrent(previous == context_ ? nullptr : previous);
  alcDestroyContext(context_);
  hostkit::closeAudioDevice(device_);
}

// Deals the sources out in order: sizes {2, 3} give group 0 sources 0 and 1, and group 1 sources 2
// to 4. A negative size or a sum above sourceTotal_ fails before anything is changed. Sources left
// over belong to no group and are not chosen for playing.
bool CDSoundEngine::defineSourceGroups(const int* sizes, int total) {
  if (sizes == nullptr || total < 0) return false;
  long sum = 0;
  for (int i = 0; i < total; ++i) {
    if (sizes[i] < 0) return false;
    sum += sizes[i];
  }
  if (sum > sourceTotal_) return false;
  if (!groups_.empty()) stopAllSounds();
  groups_.assign(static_cast<size_t>(total), SourceGroup{});
  int next = 0;
  for (int i = 0; i < total; ++i) {
    // A slot is the source index shifted left by one, with bit 0 as the lock flag: source 3 is
    // stored as 6 when free and as 7 when locked.
    for (int s = 0; s < sizes[i]; ++s) groups_[i].slots.push_back((next++) << 1);
  }
  return true;
}

bool CDSoundEngine::defineSourceGroups(const std::vector<int>& sizes) {
  return defineSourceGroups(sizes.data(), static_cast<int>(sizes.size()));
}

bool CDSoundEngine::resizeBuffers(int increment) {
  const int first = bufferTotal();
  try {
    buffers_.resize(buffers_.size() + static_cast<size_t>(increment));
  } catch (const std::bad_alloc&) {
    // A failed resize leaves the table as it was, so the sounds already loaded stay usable.
    return false;
  }
  generateBuffers(first, bufferTotal() - 1);
  return true;
}

// Decoding happens before the buffer lock is taken, so slow file work does not hold up other
// threads. A failed decode passes null on, which marks the slot as failed. alBufferData copies the
// samples, so the block can be freed at once.
bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
  const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
  ALsizei size = 0;
  ALenum format = 0;
  ALsizei freq = 0;
  void* data = CDGetOpenALAudioData(path, &size, &format, &freq);
  const bool loaded = loadBufferFromData(soundId, data, format, size, freq);
  std::free(data);
  return loaded;
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size,
                                       ALsizei freq) {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  if (soundId < 0 || !functioning_) return false;
  if (soundId >= bufferTotal()) {
    const int missing = soundId + 1 - bufferTotal();
    // Rounds up to whole steps: one missing slot adds kBufferGrowthStep slots, and
    // kBufferGrowthStep + 1 missing slots add twice that.
    const int increment = (missing + kBufferGrowthStep - 1) / kBufferGrowthStep * kBufferGrowthStep;
    if (!resizeBuffers(increment)) return false;
  }
  // Taken after resizing, since growing can move the table and would leave an earlier reference
  // dangling.
  BufferInfo& slot = buffers_[soundId];
  if (soundData == nullptr) {
    slot.state = kBufferFailed;
    return false;
  }
  // Unloading first detaches the slot from its sources; OpenAL does not accept new data for a
  // buffer in use.
  if (slot.state != kBufferEmpty && !unloadBuffer(soundId)) return false;
  alGetError();
  alBufferData(slot.alBuffer, format, soundData, size, freq);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    slot.state = kBufferFailed;
    return false;
  }
  slot.format = format;
  slot.sizeInBytes = size;
  slot.frequencyInHertz = freq;
  slot.state = kBufferLoaded;
  return true;
}

void CDSoundEngine::loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& requests) {
  std::lock_guard<std::mutex> lock(objectLock_);
  // Reset before the loader starts, so that it cannot wipe out progress already reported.
  setAsynchLoadProgress(0);
  CDAsynchBufferLoader::start(requests, shared_from_this());
}

// Empties a slot but keeps its id usable: sources holding the buffer are stopped and detached,
// then the buffer is deleted and a fresh one made in its place. True means the slot is ready for
// new data.
bool CDSoundEngine::unloadBuffer(int soundId) {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  if (soundId < 0 || soundId >= bufferTotal()) return false;
  BufferInfo& slot = buffers_[soundId];
  alGetError();
  for (int i = 0; i < sourceTotal_; ++i) {
    SourceInfo& source = sources_[i];
    if (source.attachedBuffer != slot.alBuffer) continue;
    alSourceStop(source.alSource);
    lastErrorCode_ = alGetError();
    alSourcei(source.alSource, AL_BUFFER, 0);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) source.attachedBuffer = 0;
  }
  alDeleteBuffers(1, &slot.alBuffer);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    slot.state = kBufferFailed;
    return false;
  }
  alGenBuffers(1, &slot.alBuffer);
  lastErrorCode_ = alGetError();
  slot.state = lastErrorCode_ == AL_NO_ERROR ? kBufferEmpty : kBufferFailed;
  return slot.state == kBufferEmpty;
}

bool CDSoundEngine::validateBufferId(int soundId) const {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  return soundId >= 0 && soundId < static_cast<int>(buffers_.size()) &&
         buffers_[soundId].state == kBufferLoaded;
}

int CDSoundEngine::bufferState(int soundId) const {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  if (soundId < 0 || soundId >= static_cast<int>(buffers_.size())) return -1;
  return buffers_[soundId].state;
}

float CDSoundEngine::bufferDurationInSeconds(int soundId) const {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  if (!validateBufferId(soundId)) return -1;
  const BufferInfo& slot = buffers_[soundId];
  // The factor is one over the bytes per sample frame: 88200 bytes of 16-bit mono at 44100 Hz give
  // 0.5 * 88200 / 44100 = 1 second. An unlisted format keeps factor 0 and so lasts 0 seconds.
  float factor = 0;
  switch (slot.format) {
    case AL_FORMAT_MONO8: factor = 1.0f; break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: factor = 0.5f; break;
    case AL_FORMAT_STEREO16: factor = 0.25f; break;
    default: break;
  }
  if (slot.frequencyInHertz <= 0) return 0;
  return factor * static_cast<float>(slot.sizeInBytes) / static_cast<float>(slot.frequencyInHertz);
}

ALsizei CDSoundEngine::bufferSizeInBytes(int soundId) const {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  return validateBufferId(soundId) ? buffers_[soundId].sizeInBytes : -1;
}

ALsizei CDSoundEngine::bufferFrequencyInHertz(int soundId) const {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  return validateBufferId(soundId) ? buffers_[soundId].frequencyInHertz : -1;
}

bool CDSoundEngine::validGroup(int sourceGroupId) const {
  return sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal();
}

// Searches the group round robin, starting after the source taken last, so the one used longest
// ago tends to be reused first. With three slots and searchStart 2 the order is 2, 0, 1. When
// nothing suits, the result is -1 and searchStart stays where it was.
int CDSoundEngine::sourceIndexForGroup(int sourceGroupId) {
  if (!validGroup(sourceGroupId)) return -1;
  SourceGroup& group = groups_[sourceGroupId];
  const int size = static_cast<int>(group.slots.size());
  if (size == 0) return -1;
  if (group.searchStart >= size) group.searchStart = 0;
  group.searchPos = group.searchStart;
  int found = -1;
  do {
    const int slot = group.slots[group.searchPos];
    if ((slot & 1) == 0) {
      const int index = slot >> 1;
      bool take = true;
      // A non-interruptible group passes over sources that are playing; in other groups such a
      // source may be taken, and its sound is cut off.
      if (group.nonInterruptible) {
        ALint state = 0;
        alGetSourcei(sources_[index].alSource, AL_SOURCE_STATE, &state);
        take = state != AL_PLAYING;
      }
      if (take) {
        found = index;
        group.searchStart = group.searchPos + 1;
        break;
      }
    }
    group.searchPos = (group.searchPos + 1) % size;
  } while (group.searchPos != group.searchStart);
  // Taking the last slot leaves searchStart one past the end; it wraps to 0 here.
  if (group.searchStart >= size) group.searchStart = 0;
  return found;
}

// Returns the OpenAL name of the started source, which stopSound, pauseSound and resumeSound
// accept, or one of the two refusal codes. The sound and group are checked before a source is
// chosen, so a rejected call does not advance the group's search.
ALuint CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop) {
  if (!enabled_ || !functioning_) return kSoundRejected;
  ALuint buffer = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
    if (!validateBufferId(soundId)) return kSoundRejected;
    buffer = buffers_[soundId].alBuffer;
  }
  if (!validGroup(sourceGroupId)) return kSoundNoSource;
  if (groups_[sourceGroupId].blocked) return kSoundRejected;
  const int index = sourceIndexForGroup(sourceGroupId);
  if (index < 0) return kSoundNoSource;

  SourceInfo& source = sources_[index];
  alGetError();
  ALint state = 0;
  alGetSourcei(source.alSource, AL_SOURCE_STATE, &state);
  // OpenAL does not let the buffer of a playing source be changed.
  if (state == AL_PLAYING) alSourceStop(source.alSource);
  alSourcei(source.alSource, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source.alSource, AL_PITCH, pitch);
  alSourcei(source.alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source.alSource, AL_GAIN, gain);
  alSource3f(source.alSource, AL_POSITION, pan, 0.0f, 0.0f);
  // Drops errors from the settings above, so the start alone decides the result.
  alGetError();
  alSourcePlay(source.alSource);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ == AL_NO_ERROR) {
    source.attachedBuffer = buffer;
    ++source.startCount;
    return source.alSource;
  }
  // Posted only when the start failed and no context is current, which sets this cause apart from
  // other failures.
  if (alcGetCurrentContext() == nullptr) hostkit::NotificationCenter::defaultCenter().post(kCDN_BadAlContext);
  return kSoundNoSource;
}

std::shared_ptr<CDSoundSource> CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
  if (!functioning_ || soundId < 0 || soundId >= bufferTotal()) return nullptr;
  const int index = sourceIndexForGroup(sourceGroupId);
  if (index < 0) return nullptr;
  std::shared_ptr<CDSoundSource> source(
      new CDSoundSource(sources_[index].alSource, index, shared_from_this()));
  // The lock makes sourceIndexForGroup skip this source, so playSound cannot take it while the
  // CDSoundSource holds it.
  lockSource(index, true);
  if (!soundSourceAttachToBuffer(*source, soundId)) return nullptr;  // unlocks as it goes
  // Clears the settings an earlier sound may have left on the source.
  source->setPitch(1.0f);
  source->setPan(0.0f);
  source->setGain(1.0f);
  source->setLooping(false);
  return source;
}

bool CDSoundEngine::soundSourceAttachToBuffer(CDSoundSource& source, int soundId) {
  std::lock_guard<std::recursive_mutex> lock(mutexBufferLoad_);
  if (soundId < 0 || soundId >= bufferTotal()) return false;
  SourceInfo& info = sources_[source.sourceIndex_];
  ALint state = 0;
  alGetSourcei(info.alSource, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourceStop(info.alSource);
  alGetError();
  alSourcei(info.alSource, AL_BUFFER, static_cast<ALint>(buffers_[soundId].alBuffer));
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) return false;
  info.attachedBuffer = buffers_[soundId].alBuffer;
  // Attaching counts like a start, so the count also changes when the source passes to another
  // sound.
  ++info.startCount;
  source.soundId_ = soundId;
  return true;
}

// Rewrites the slot of one source, keeping its index: source 3 becomes 7 when locked and 6 when
// unlocked. A source in no group is left alone. The search ends at the first match because
// defineSourceGroups gives each source to one group at most.
void CDSoundEngine::lockSource(int sourceIndex, bool locked) {
  for (SourceGroup& group : groups_) {
    for (int& slot : group.slots) {
      if ((slot >> 1) == sourceIndex) {
        slot = (sourceIndex << 1) | (locked ? 1 : 0);
        return;
      }
    }
  }
}

// Returns the source to its group's search; it is not stopped here.
void CDSoundEngine::soundSourcePreRelease(const CDSoundSource& source) { lockSource(source.sourceIndex_, false); }

int CDSoundEngine::sourceIndexOfName(ALuint sourceId) const {
  for (int i = 0; i < sourceTotal_; ++i) {
    if (sources_[i].alSource == sourceId) return i;
  }
  return -1;
}

// Two equal readings mean the source was neither started by playSound nor attached anew in
// between; resuming does not count. An unknown name gives 0.
unsigned int CDSoundEngine::sourceStartCount(ALuint sourceId) const {
  const int index = sourceIndexOfName(sourceId);
  return index < 0 ? 0 : sources_[index].startCount;
}

void CDSoundEngine::stopSound(ALuint sourceId) {
  if (!functioning_) return;
  alSourceStop(sourceId);
  // Discards an error from an outdated name, so it is not blamed on a later call.
  alGetError();
}

void CDSoundEngine::pauseSound(ALuint sourceId) {
  if (!functioning_) return;
  alSourcePause(sourceId);
  alGetError();
}

void CDSoundEngine::resumeSound(ALuint sourceId) {
  if (!functioning_) return;
  alSourcePlay(sourceId);
  alGetError();
}

void CDSoundEngine::stopAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) alSourceStop(sources_[i].alSource);
  alGetError();
}

void CDSoundEngine::pauseAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) pauseSound(sources_[i].alSource);
  alGetError();
}

void CDSoundEngine::resumeAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) resumeSound(sources_[i].alSource);
  alGetError();
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
  if (!functioning_ || !validGroup(sourceGroupId)) return;
  // The shift drops the lock bit, so reserved sources of the group are stopped as well.
  for (int slot : groups_[sourceGroupId].slots) alSourceStop(sources_[slot >> 1].alSource);
  alGetError();
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
  if (validGroup(sourceGroupId)) groups_[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled) {
  if (!validGroup(sourceGroupId)) return;
  groups_[sourceGroupId].blocked = enabled;
  if (enabled) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const {
  return validGroup(sourceGroupId) && groups_[sourceGroupId].blocked;
}

// While muted the listener's own gain is 0, so the remembered gain is reported instead.
float CDSoundEngine::masterGain() const {
  if (mute_) return preMuteGain_;
  ALfloat gain = 0;
  alGetListenerf(AL_GAIN, &gain);
  return gain;
}

// A gain set while muted waits in preMuteGain_: muting at 0.8, setting 0.5 and unmuting ends at
// 0.5.
void CDSoundEngine::setMasterGain(float gain) {
  if (mute_) {
    preMuteGain_ = gain;
  } else {
    alListenerf(AL_GAIN, gain);
  }
}

void CDSoundEngine::setMute(bool mute) {
  if (mute == mute_) return;
  if (mute) {
    // The gain must be read before the listener is set to 0, or there would be nothing to restore.
    alGetListenerf(AL_GAIN, &preMuteGain_);
    mute_ = true;
    alListenerf(AL_GAIN, 0.0f);
  } else {
    mute_ = false;
    alListenerf(AL_GAIN, preMuteGain_);
  }
}

void CDSoundEngine::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Enabling again restarts nothing; it only lets playSound accept sounds.
  if (!enabled) stopAllSounds();
}

// Progress has its own mutex, because loadBuffersAsynchronously sets it while holding objectLock_,
// and so that polling does not wait for a buffer upload.
float CDSoundEngine::asynchLoadProgress() const {
  std::lock_guard<std::mutex> lock(progressMutex_);
  return asynchLoadProgress_;
}

void CDSoundEngine::setAsynchLoadProgress(float progress) {
  std::lock_guard<std::mutex> lock(progressMutex_);
  asynchLoadProgress_ = progress;
}
