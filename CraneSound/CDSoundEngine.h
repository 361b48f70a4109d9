#ifndef CRANESOUND_CDSOUNDENGINE_H
#define CRANESOUND_CDSOUNDENGINE_H

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CraneSound/CDAudioProtocols.h"

class CDSoundSource;
class CDBufferLoadRequest;

// Short sounds through OpenAL: one device and context, up to 32 sources made
// once, a growable table of buffers (the buffer id is the slot index), and
// the sources divided into groups that hand their sources out in turn.
class CDSoundEngine : public CDAudioInterruptProtocol, public std::enable_shared_from_this<CDSoundEngine> {
 public:
  static constexpr int kSourceLimit = 32;
  static constexpr int kInitialBufferSlots = 64;
  static constexpr int kBufferGrowthStep = 16;

  // Slot states.
  enum BufferState { kBufferEmpty = 0, kBufferLoaded = 1, kBufferFailed = 2 };

  // Used by engines made afterwards.
  static void setMixerSampleRate(float hertz);

  static std::shared_ptr<CDSoundEngine> create();
  ~CDSoundEngine() override;
  CDSoundEngine(const CDSoundEngine&) = delete;
  CDSoundEngine& operator=(const CDSoundEngine&) = delete;

  // Replaces the groups; refused (old groups kept) when the sizes are
  // negative or add up to more than the created sources.
  bool defineSourceGroups(const int* sizes, int total);
  bool defineSourceGroups(const std::vector<int>& sizes);
  int sourceGroupTotal() const { return static_cast<int>(groups_.size()); }

  bool loadBuffer(int soundId, const std::string& filePath);
  bool loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size, ALsizei freq);
  // Loads on a thread of its own; posts "kCDN_AsynchLoadComplete" when done.
  void loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& requests);
  bool unloadBuffer(int soundId);
  bool validateBufferId(int soundId) const;
  float bufferDurationInSeconds(int soundId) const;
  ALsizei bufferSizeInBytes(int soundId) const;
  ALsizei bufferFrequencyInHertz(int soundId) const;
  int bufferTotal() const { return static_cast<int>(buffers_.size()); }
  int bufferState(int soundId) const;

  // An OpenAL source name, kSoundRejected or kSoundNoSource.
  ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
  // A source of the group held for the caller until the object goes.
  std::shared_ptr<CDSoundSource> soundSourceForSound(int soundId, int sourceGroupId);

  void stopSound(ALuint sourceId);
  void pauseSound(ALuint sourceId);
  void resumeSound(ALuint sourceId);
  void stopAllSounds();
  void pauseAllSounds();
  void resumeAllSounds();
  void stopSourceGroup(int sourceGroupId);
  void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
  // The flag is the group's block, stored as given (the names read the other
  // way): true blocks the group (plays are refused) and stops it, false
  // lets it play; the query answers the flag.
  void setSourceGroupEnabled(int sourceGroupId, bool enabled);
  bool sourceGroupEnabled(int sourceGroupId) const;
  // Counts the sounds started or attached on a source: an effect id stays
  // meaningful only while the count it was started at is current.
  unsigned int sourceStartCount(ALuint sourceId) const;

  float masterGain() const;
  void setMasterGain(float gain);
  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

  ALCcontext* openALContext() const { return context_; }
  ALCdevice* openALDevice() const { return device_; }
  ALenum lastErrorCode() const { return lastErrorCode_; }
  bool functioning() const { return functioning_; }
  float asynchLoadProgress() const;
  void setAsynchLoadProgress(float progress);
  bool getGainWorks() const { return getGainWorks_; }
  int sourceTotal() const { return sourceTotal_; }

 private:
  friend class CDSoundSource;

  struct BufferInfo {
    ALuint alBuffer = 0;
    int state = kBufferEmpty;
    ALenum format = 0;
    ALsizei sizeInBytes = 0;
    ALsizei frequencyInHertz = 0;
  };
  struct SourceInfo {
    bool available = false;
    ALuint alSource = 0;
    ALuint attachedBuffer = 0;
    unsigned int startCount = 0;
  };
  struct SourceGroup {
    int searchStart = 0;
    int searchPos = 0;
    bool blocked = false;
    bool nonInterruptible = false;
    std::vector<int> slots;  // (source index << 1) | locked
  };

  CDSoundEngine();
  bool initOpenAL();
  void generateBuffers(int first, int last);
  void generateSources();
  void testGetGain();
  bool resizeBuffers(int increment);
  bool validGroup(int sourceGroupId) const;
  int sourceIndexForGroup(int sourceGroupId);
  int sourceIndexOfName(ALuint sourceId) const;
  bool soundSourceAttachToBuffer(CDSoundSource& source, int soundId);
  void lockSource(int sourceIndex, bool locked);
  void soundSourcePreRelease(const CDSoundSource& source);

  std::vector<BufferInfo> buffers_;
  SourceInfo sources_[kSourceLimit];
  std::vector<SourceGroup> groups_;
  ALCcontext* context_ = nullptr;
  ALCdevice* device_ = nullptr;
  float preMuteGain_ = 1.0f;
  mutable std::recursive_mutex mutexBufferLoad_;
  std::mutex objectLock_;
  bool mute_ = false;
  bool enabled_ = true;
  ALenum lastErrorCode_ = AL_NO_ERROR;
  bool functioning_ = false;
  mutable std::mutex progressMutex_;
  float asynchLoadProgress_ = 0;
  bool getGainWorks_ = false;
  int sourceTotal_ = 0;
};

#endif
