/*
 * Keeps one process-wide record of audio state that the app reads and sets through AudioSession,
 * while AudioSessionDriver, a friend, writes the parts a phone would decide. An interruption
 * starts in the driver and goes to the listeners first, then to the delegate. There is no locking,
 * so both sides must run on the same thread.
 */
#include "hostkit/media/AudioSession.h"

#include <vector>

namespace hostkit {

const char* const kAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
const char* const kAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
const char* const kAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
const char* const kAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

AudioSession& AudioSession::shared() {
  // Never destroyed: objects that outlive main may still reach it.
  static AudioSession* instance = new AudioSession();
  return *instance;
}

// Compares by text, so an equal string from elsewhere is accepted; an unknown name leaves the
// current category as it was.
bool AudioSession::setCategory(const std::string& category) {
  if (category != kAudioSessionCategoryAmbient && category != kAudioSessionCategorySoloAmbient &&
      category != kAudioSessionCategoryPlayback && category != kAudioSessionCategoryPlayAndRecord) {
    return false;
  }
  category_ = category;
  return true;
}

// Only activations are counted and can fail. After failActivations(2), two setActive(true) calls
// return false and leave active_ unchanged, and the third succeeds; activationAttempts_ has then
// grown by 3.
bool AudioSession::setActive(bool active) {
  if (active) {
    ++activationAttempts_;
    if (failingActivations_ > 0) {
      --failingActivations_;
      return false;
    }
  }
  active_ = active;
  return true;
}

// Tokens count up from 1 and are not reused, so removing a stale token erases nothing.
int AudioSession::addInterruptionListener(InterruptionListener listener) {
  const int token = nextListener_++;
  listeners_.emplace(token, std::move(listener));
  return token;
}

void AudioSession::removeInterruptionListener(int token) { listeners_.erase(token); }

namespace {

// A listener may remove listeners while it runs.
void tellListeners(const std::map<int, AudioSession::InterruptionListener>& listeners, bool began) {
  // The tokens are copied first because erasing from the map would break a loop over it. Looking
  // each one up again skips a listener that an earlier one removed.
  std::vector<int> tokens;
  for (const auto& entry : listeners) tokens.push_back(entry.first);
  for (int token : tokens) {
    auto it = listeners.find(token);
    if (it != listeners.end()) it->second(began);
  }
}

}  // namespace

void AudioSessionDriver::setOtherAudioPlaying(bool playing) { AudioSession::shared().otherAudioPlaying_ = playing; }

void AudioSessionDriver::setRoute(const std::string& route) { AudioSession::shared().route_ = route; }

void AudioSessionDriver::failActivations(int count) { AudioSession::shared().failingActivations_ = count; }

int AudioSessionDriver::activationAttempts() { return AudioSession::shared().activationAttempts_; }

void AudioSessionDriver::beginInterruption() {
  AudioSession& session = AudioSession::shared();
  // Cleared before anyone is told, so callbacks already see an inactive session.
  session.active_ = false;
  tellListeners(session.listeners_, true);
  if (session.delegate_ != nullptr) session.delegate_->beginInterruption();
}

// Leaves active_ false: whoever wants sound again must call setActive(true).
void AudioSessionDriver::endInterruption(bool mayResume) {
  AudioSession& session = AudioSession::shared();
  tellListeners(session.listeners_, false);
  if (session.delegate_ != nullptr) session.delegate_->endInterruptionWithFlags(mayResume ? 1 : 0);
}

void AudioSessionDriver::resetForTests() {
  AudioSession& session = AudioSession::shared();
  session.category_ = kAudioSessionCategorySoloAmbient;
  session.active_ = false;
  session.otherAudioPlaying_ = false;
  session.route_ = "Speaker";
  session.failingActivations_ = 0;
  session.activationAttempts_ = 0;
}

}  // namespace hostkit
