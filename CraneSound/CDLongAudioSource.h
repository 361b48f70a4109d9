/*
 * Declares a channel that plays one long audio file at a time and the delegate that hears about
 * it. A caller loads a path and then uses the transport calls, which are forwarded to the player
 * held inside. The player reports back through the privately inherited delegate interface, so
 * outside code cannot call those callbacks on a channel.
 */
#ifndef CRANESOUND_CDLONGAUDIOSOURCE_H
#define CRANESOUND_CDLONGAUDIOSOURCE_H

#include <memory>
#include <string>

#include "CraneSound/CDAudioProtocols.h"
#include "hostkit/media/MusicPlayer.h"

class CDLongAudioSource;

// Optional callbacks of a long-audio channel.
class CDLongAudioSourceDelegate {
 public:
  virtual ~CDLongAudioSourceDelegate() = default;
  // Both callbacks have empty bodies, so a delegate overrides just the ones it needs.
  virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) { (void)source; }
  virtual void cdAudioSourceFileDidChange(CDLongAudioSource* source) { (void)source; }
};

// A long-audio channel: one file player at a time.
class CDLongAudioSource : public CDAudioInterruptProtocol, private hostkit::MusicPlayerDelegate {
 public:
  enum State { kLASStateInitialised = 0, kLASStateLoaded = 1 };

  CDLongAudioSource() = default;
  ~CDLongAudioSource() override;

  void load(const std::string& filePath);
  void play();
  void stop();
  void pause();
  void rewind();
  void resume();
  bool isPlaying() const;

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;
  long numberOfLoops() const { return numberOfLoops_; }
  void setNumberOfLoops(long loops);

  CDLongAudioSourceDelegate* delegate() const { return delegate_; }
  // The pointer is not owned: the delegate must outlive the channel or be reset to null first.
  void setDelegate(CDLongAudioSourceDelegate* delegate) { delegate_ = delegate; }
  bool backgroundMusic() const { return backgroundMusic_; }
  void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
  bool systemPaused() const { return systemPaused_; }
  void setSystemPaused(bool paused) { systemPaused_ = paused; }
  // Borrowed from the channel: null when no file could be opened, and invalid once load() replaces
  // the player.
  hostkit::MusicPlayer* audioSourcePlayer() const { return player_.get(); }
  const std::string& audioSourceFilePath() const { return filePath_; }
  int state() const { return state_; }

 private:
  void audioPlayerDidFinishPlaying(hostkit::MusicPlayer* player, bool successfully) override;
  void audioPlayerEndInterruption(hostkit::MusicPlayer* player) override;

  // Sole owner of the player, which in turn holds this channel's address as its delegate.
  std::unique_ptr<hostkit::MusicPlayer> player_;
  std::string filePath_;
  long numberOfLoops_ = 0;
  // The volume asked for, kept unchanged while muted.
  float volume_ = 1.0f;
  CDLongAudioSourceDelegate* delegate_ = nullptr;
  bool mute_ = false;
  bool enabled_ = true;
  bool backgroundMusic_ = false;
  bool systemPaused_ = false;
  int state_ = kLASStateInitialised;
};

#endif
