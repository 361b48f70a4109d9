#ifndef CRANESOUND_CDAUDIOPROTOCOLS_H
#define CRANESOUND_CDAUDIOPROTOCOLS_H

// Values and interfaces shared by the sound layer's classes.

// playSound refused before any source was chosen.
constexpr unsigned int kSoundRejected = 0xFEEDBAB;
// No source was found, or the source failed to start.
constexpr unsigned int kSoundNoSource = 0xFEEDFAC;

// Posted on the default notification centre.
extern const char* const kCDN_BadAlContext;
extern const char* const kCDN_AsynchLoadComplete;
extern const char* const kCDN_AudioManagerInitialised;

// Objects that can be silenced and switched off as a whole.
class CDAudioInterruptProtocol {
 public:
  virtual ~CDAudioInterruptProtocol() = default;
  virtual bool mute() const = 0;
  virtual void setMute(bool mute) = 0;
  virtual bool enabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
};

// Objects that play like a tape.
class CDAudioTransportProtocol {
 public:
  virtual ~CDAudioTransportProtocol() = default;
  virtual bool play() = 0;
  virtual bool pause() = 0;
  virtual bool stop() = 0;
  virtual bool rewind() = 0;
};

#endif
