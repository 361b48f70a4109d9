/*
 * Drives one host music player per channel and keeps volume, loop count, mute and enabled state
 * outside it. That is why settings made before a file is loaded, or under an earlier file, reach
 * the next player through load(). Without a player the setters just store their values. The end of
 * a file is passed on to the delegate, while the end of an interruption is handled here.
 */
#include "CraneSound/CDLongAudioSource.h"

#include "CraneSound/CDAudioManager.h"
#include "CraneSound/CDUtilities.h"

CDLongAudioSource::~CDLongAudioSource() = default;

void CDLongAudioSource::load(const std::string& filePath) {
  // Loading the current path again keeps the open player, paused at its start, and the delegate
  // hears of no change.
  if (state_ == kLASStateLoaded && filePath == filePath_) {
    pause();
    rewind();
  } else {
    // The old player is destroyed before the next one is opened, so the two never exist together.
    player_.reset();
    filePath_ = filePath;
    player_ = hostkit::MusicPlayer::open(CDUtilities::fullPathFromRelativePath(filePath), nullptr);
    if (player_ != nullptr) {
      player_->prepareToPlay();
      player_->setDelegate(this);
      if (delegate_ != nullptr) delegate_->cdAudioSourceFileDidChange(this);
    }
  }
  if (player_ != nullptr) {
    player_->setVolume(volume_);
    player_->setNumberOfLoops(numberOfLoops_);
  }
  state_ = kLASStateLoaded;
}

void CDLongAudioSource::play() {
  if (!enabled_) return;
  systemPaused_ = false;
  if (player_ != nullptr) player_->play();
}

void CDLongAudioSource::stop() {
  if (player_ != nullptr) player_->stop();
}

void CDLongAudioSource::pause() {
  if (player_ != nullptr) player_->pause();
}

void CDLongAudioSource::rewind() {
  if (player_ != nullptr) player_->setCurrentTime(0);
}

void CDLongAudioSource::resume() {
  if (player_ != nullptr) player_->play();
}

bool CDLongAudioSource::isPlaying() const {
  return state_ == kLASStateLoaded && player_ != nullptr && player_->isPlaying();
}

void CDLongAudioSource::setVolume(float volume) {
  volume_ = volume;
  // While muted the volume is only stored; setMute(false) applies it.
  if (player_ != nullptr && !mute_) player_->setVolume(volume);
}

void CDLongAudioSource::setMute(bool mute) {
  if (mute == mute_) return;
  if (player_ != nullptr) player_->setVolume(mute ? 0.0f : volume_);
  mute_ = mute;
}

void CDLongAudioSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Switching off leaves the file loaded at its start, and switching on does not restart it.
  if (!enabled) {
    pause();
    rewind();
  }
}

void CDLongAudioSource::setNumberOfLoops(long loops) {
  if (player_ != nullptr) player_->setNumberOfLoops(loops);
  numberOfLoops_ = loops;
}

void CDLongAudioSource::audioPlayerDidFinishPlaying(hostkit::MusicPlayer*, bool) {
  if (delegate_ != nullptr) delegate_->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerEndInterruption(hostkit::MusicPlayer* player) {
  CDAudioManager* manager = CDAudioManager::existingManager();
  // Only background music asks the manager; other channels, or a channel without a manager, start
  // again at once.
  if (backgroundMusic_ && manager != nullptr && !manager->willPlayBackgroundMusic()) return;
  player->play();
}
