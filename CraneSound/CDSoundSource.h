#ifndef CRANESOUND_CDSOUNDSOURCE_H
#define CRANESOUND_CDSOUNDSOURCE_H

#include <AL/al.h>

#include <memory>

#include "CraneSound/CDAudioProtocols.h"

class CDSoundEngine;

// One OpenAL source held for its owner: the engine's source search skips it
// until this object goes.
class CDSoundSource : public CDAudioTransportProtocol, public CDAudioInterruptProtocol {
 public:
  CDSoundSource(ALuint sourceId, int sourceIndex, std::weak_ptr<CDSoundEngine> engine);
  ~CDSoundSource() override;
  CDSoundSource(const CDSoundSource&) = delete;
  CDSoundSource& operator=(const CDSoundSource&) = delete;

  void setPitch(float pitch);
  float pitch();
  void setGain(float gain);
  float gain();
  // -1 left to 1 right: the source's position (pan, 0, 0).
  void setPan(float pan);
  float pan();
  void setLooping(bool looping);
  bool looping();
  bool isPlaying();

  bool play() override;
  bool pause() override;
  bool stop() override;
  bool rewind() override;

  // Attaches another buffer of the engine (ids outside its table are refused).
  bool setSoundId(int soundId);
  int soundId() const { return soundId_; }
  float durationInSeconds() const;

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;
  ALenum lastError() const { return lastError_; }
  ALuint sourceId() const { return sourceId_; }

 private:
  friend class CDSoundEngine;
  bool recordError();

  ALenum lastError_ = AL_NO_ERROR;
  ALuint sourceId_;
  int sourceIndex_;
  std::weak_ptr<CDSoundEngine> engine_;
  int soundId_ = 0;
  float preMuteGain_ = 1.0f;
  bool enabled_ = true;
  bool mute_ = false;
};

#endif
