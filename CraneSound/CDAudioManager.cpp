/*
 * Creates the single audio manager under a class-wide lock and runs the audio session, effects
 * engine and long-audio channels through it. The mode picks the session category and decides
 * whether background music may play. Resigning active and interruptions are handled apart: the
 * first changes the category, may stop the channels and reapplies the mode on return, while the
 * second deactivates the session and detaches the OpenAL context, then restores both. A mode given
 * to configure must come before the manager is created.
 */
#include "CraneSound/CDAudioManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "CraneSound/CDSoundEngine.h"

namespace {

// Recursive because initAsynchronously calls configure while holding it, and because observers of
// the initialised notification, posted under the lock, may call sharedManager on the same thread.
std::recursive_mutex& classLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Deleted only by end(): a manager left at exit is never destroyed after
// the services it uses.
CDAudioManager* g_sharedManager = nullptr;
// Atomic so that sharedManagerState can read it without waiting for the lock, even while a manager
// is being built.
std::atomic<int> g_sharedManagerState{kAMStateUninitialised};
bool g_configured = false;
int g_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;

}  // namespace

CDAudioManager* CDAudioManager::sharedManager() {
  std::lock_guard<std::recursive_mutex> lock(classLock());
  if (g_sharedManager == nullptr) {
    if (!g_configured) g_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;
    g_sharedManager = new CDAudioManager(g_configuredMode);
    // The state is set before the notification, so observers already see an initialised manager.
    g_sharedManagerState = kAMStateInitialised;
    hostkit::NotificationCenter::defaultCenter().post(kCDN_AudioManagerInitialised);
  }
  return g_sharedManager;
}

CDAudioManager* CDAudioManager::existingManager() {
  std::lock_guard<std::recursive_mutex> lock(classLock());
  return g_sharedManager;
}

int CDAudioManager::sharedManagerState() { return g_sharedManagerState; }

// Only stores the mode for the next creation; an existing manager changes through setMode.
void CDAudioManager::configure(int mode) {
  std::lock_guard<std::recursive_mutex> lock(classLock());
  g_configuredMode = mode;
  g_configured = true;
}

void CDAudioManager::initAsynchronously(int mode) {
  std::lock_guard<std::recursive_mutex> lock(classLock());
  if (g_sharedManagerState != kAMStateUninitialised) return;
  // Set under the lock before the thread starts, so a second call returns early. The new thread
  // waits for the lock, and if another caller has created the manager by then, it finds that one.
  g_sharedManagerState = kAMStateInitialising;
  configure(mode);
  std::thread([] { sharedManager(); }).detach();
}

void CDAudioManager::end() {
  // Declared outside the locked block so that the destructor runs after the lock is released.
  std::unique_ptr<CDAudioManager> manager;
  {
    std::lock_guard<std::recursive_mutex> lock(classLock());
    manager.reset(g_sharedManager);
    g_sharedManager = nullptr;
    // A later sharedManager makes a new manager: the state says so.
    g_sharedManagerState = kAMStateUninitialised;
  }
}

// The session's category is chosen before the sound engine is created. Channel 0 becomes the
// background music, and it alone gets the manager as delegate here.
CDAudioManager::CDAudioManager(int mode) : mode_(mode) {
  hostkit::AudioSession::shared().setDelegate(this);
  setMode(mode);
  soundEngine_ = CDSoundEngine::create();
  for (int i = 0; i < kChannels; ++i) {
    auto channel = std::make_unique<CDLongAudioSource>();
    channel->setBackgroundMusic(i == 0);
    audioSourceChannels_.push_back(std::move(channel));
  }
  backgroundMusic_ = audioSourceChannels_[0].get();
  backgroundMusic_->setDelegate(this);
  observations_.push_back(hostkit::NotificationCenter::defaultCenter().addObserver(
      kCDN_BadAlContext, [this] { badAlContextHandler(); }));
}

// The retry timer and the observers capture this object, so both are cancelled before it goes. The
// channels are cleared last, because backgroundMusic_ points into them.
CDAudioManager::~CDAudioManager() {
  stopBackgroundMusic();
  cancelActivationRetry();
  soundEngine_.reset();
  for (auto token : observations_) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
  audioSessionSetActive(false);
  // Another object may have become the delegate since, and it is left in place.
  if (hostkit::AudioSession::shared().delegate() == this) hostkit::AudioSession::shared().setDelegate(nullptr);
  audioSourceChannels_.clear();
}

void CDAudioManager::setMode(int mode) {
  mode_ = mode;
  std::string category;
  switch (mode) {
    case kAMM_FxOnly:
      category = hostkit::kAudioSessionCategoryAmbient;
      willPlayBackgroundMusic_ = false;
      break;
    case kAMM_FxPlusMusic:
      category = hostkit::kAudioSessionCategorySoloAmbient;
      willPlayBackgroundMusic_ = true;
      break;
    case kAMM_MediaPlayback:
      category = hostkit::kAudioSessionCategoryPlayback;
      willPlayBackgroundMusic_ = true;
      break;
    case kAMM_PlayAndRecord:
      category = hostkit::kAudioSessionCategoryPlayAndRecord;
      willPlayBackgroundMusic_ = true;
      break;
    // Covers the default mode and unknown numbers. If other audio is playing, the category is
    // Ambient and our music stays off; otherwise it is SoloAmbient and music is allowed. The
    // choice holds until setMode runs again.
    default: {
      const bool other = isOtherAudioPlaying();
      category = other ? hostkit::kAudioSessionCategoryAmbient : hostkit::kAudioSessionCategorySoloAmbient;
      willPlayBackgroundMusic_ = !other;
      break;
    }
  }
  audioSessionCategory_ = category;
  audioSessionSetCategory(category);
}

bool CDAudioManager::audioSessionSetCategory(const std::string& category) {
  return hostkit::AudioSession::shared().setCategory(category);
}

bool CDAudioManager::audioSessionSetActive(bool active) {
  // A failed call leaves the recorded state as it was.
  if (!hostkit::AudioSession::shared().setActive(active)) return false;
  audioSessionActive_ = active;
  return true;
}

bool CDAudioManager::isOtherAudioPlaying() const { return hostkit::AudioSession::shared().isOtherAudioPlaying(); }

// An empty audio route is taken to mean that the device is muted.
bool CDAudioManager::isDeviceMuted() const { return hostkit::AudioSession::shared().currentRoute().empty(); }

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) const {
  // Valid channels are 0 and 1; -1 or 2 gives null, and audioSourceLoad then loads nothing.
  if (channel < 0 || channel >= static_cast<int>(audioSourceChannels_.size())) return nullptr;
  return audioSourceChannels_[channel].get();
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
  CDLongAudioSource* source = audioSourceForChannel(channel);
  if (source != nullptr) source->load(filePath);
  return source;
}

bool CDAudioManager::isBackgroundMusicPlaying() const { return backgroundMusic_->isPlaying(); }

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath) { backgroundMusic_->load(filePath); }

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
  // The file is loaded even when the mode or mute keeps it from playing.
  backgroundMusic_->load(filePath);
  if (!willPlayBackgroundMusic_ || mute_) return;
  backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
  backgroundMusic_->play();
}

void CDAudioManager::stopBackgroundMusic() { backgroundMusic_->stop(); }

void CDAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }

void CDAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

void CDAudioManager::resumeBackgroundMusic() {
  if (!willPlayBackgroundMusic_ || mute_) return;
  backgroundMusic_->resume();
}

void CDAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener) {
  backgroundMusicCompletionListener_ = std::move(listener);
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {
  if (backgroundMusicCompletionListener_) backgroundMusicCompletionListener_();
}

void CDAudioManager::setMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  soundEngine_->setMute(mute);
  for (auto& channel : audioSourceChannels_) channel->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  soundEngine_->setEnabled(enabled);
  for (auto& channel : audioSourceChannels_) channel->setEnabled(enabled);
}

void CDAudioManager::setResignBehavior(int behavior, bool autoHandle) {
  // The observers are added once at most, and a later call with autoHandle false does not remove
  // them. The behaviour itself is updated on each call.
  if (!isObservingAppEvents_ && autoHandle) {
    auto& center = hostkit::NotificationCenter::defaultCenter();
    observations_.push_back(center.addObserver("UIApplicationWillResignActiveNotification",
                                               [this] { applicationWillResignActive(); }));
    observations_.push_back(center.addObserver("UIApplicationDidBecomeActiveNotification",
                                               [this] { applicationDidBecomeActive(); }));
    observations_.push_back(center.addObserver("UIApplicationWillTerminateNotification",
                                               [this] { applicationWillTerminate(); }));
    isObservingAppEvents_ = true;
  }
  resignBehavior_ = behavior;
}

void CDAudioManager::applicationWillResignActive() {
  resigned_ = true;
  // mode_ is left alone here, so applicationDidBecomeActive can restore the proper category from
  // it.
  audioSessionSetCategory(hostkit::kAudioSessionCategoryAmbient);
  if (resignBehavior_ == kAMRBDoNothing) return;
  for (auto& channel : audioSourceChannels_) {
    // isPlaying must be read before stop, since the mark decides which channels resume on return.
    if (resignBehavior_ == kAMRBStopPlay) channel->setSystemPaused(channel->isPlaying());
    channel->stop();
  }
}

void CDAudioManager::applicationDidBecomeActive() {
  if (!resigned_) return;
  resigned_ = false;
  // Looks again at other audio in the default mode: if some started meanwhile,
  // willPlayBackgroundMusic_ turns false and no channel resumes.
  setMode(mode_);
  if (resignBehavior_ != kAMRBStopPlay || !willPlayBackgroundMusic_) return;
  for (auto& channel : audioSourceChannels_) {
    if (!channel->systemPaused()) continue;
    channel->resume();
    channel->setSystemPaused(false);
  }
}

void CDAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

void CDAudioManager::beginInterruption() { audioSessionInterrupted(); }

void CDAudioManager::endInterruption() { audioSessionResumed(); }

void CDAudioManager::endInterruptionWithFlags(int flags) {
  // With other flags the manager stays interrupted until a later resume call.
  if (flags == 1) audioSessionResumed();
}

void CDAudioManager::audioSessionInterrupted() {
  // A repeated notice is ignored, so the session and context are taken down once per interruption.
  if (interrupted_) return;
  interrupted_ = true;
  cancelActivationRetry();
  audioSessionSetActive(false);
  if (alcGetCurrentContext() != nullptr) {
    alcMakeContextCurrent(nullptr);
    alGetError();
  }
}

void CDAudioManager::audioSessionResumed() {
  if (!interrupted_) return;
  // Cleared before activation succeeds, so another end notice does not start a second chain of
  // retries.
  interrupted_ = false;
  if (audioSessionSetActive(true)) {
    restoreOpenALContext();
  } else {
    retryActivation(kActivationRetries);
  }
}

// The main thread never sleeps: each retry waits on a run-loop timer.
void CDAudioManager::retryActivation(int triesLeft) {
  // Counting down from 10 at 0.5 seconds apart, the last try comes about 5 seconds after the first
  // failure. That try restores the context even if activation fails again.
  activationRetry_ = hostkit::RunLoop::main().schedule(kActivationRetryDelay, [this, triesLeft] {
    // This timer has fired, so its id is cleared before a further retry stores a new one.
    activationRetry_ = 0;
    if (audioSessionSetActive(true) || triesLeft <= 1) {
      restoreOpenALContext();
    } else {
      retryActivation(triesLeft - 1);
    }
  });
}

void CDAudioManager::cancelActivationRetry() {
  if (activationRetry_ == 0) return;
  hostkit::RunLoop::main().cancel(activationRetry_);
  activationRetry_ = 0;
}

void CDAudioManager::restoreOpenALContext() {
  // A context that is already current is kept. Otherwise alGetError clears an error left from the
  // switch.
  if (alcGetCurrentContext() != nullptr) return;
  alcMakeContextCurrent(soundEngine_->openALContext());
  alGetError();
}

void CDAudioManager::badAlContextHandler() {
  // Lets a bad-context notice end an interruption whose end was never reported, but only while no
  // context is current.
  if (interrupted_ && alcGetCurrentContext() == nullptr) audioSessionResumed();
}
