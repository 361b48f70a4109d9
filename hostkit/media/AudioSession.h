#ifndef HOSTKIT_MEDIA_AUDIOSESSION_H
#define HOSTKIT_MEDIA_AUDIOSESSION_H

#include <functional>
#include <map>
#include <string>

namespace hostkit {

// The shared audio session in place of the phone's: a category, activation,
// facts about other audio and the route, and interruptions. Main thread.
extern const char* const kAudioSessionCategoryAmbient;
extern const char* const kAudioSessionCategorySoloAmbient;
extern const char* const kAudioSessionCategoryPlayback;
extern const char* const kAudioSessionCategoryPlayAndRecord;

class AudioSessionDelegate {
 public:
  virtual ~AudioSessionDelegate() = default;
  virtual void beginInterruption() {}
  // flags 1: the session may be resumed.
  virtual void endInterruptionWithFlags(int flags) { (void)flags; }
};

class AudioSession {
 public:
  static AudioSession& shared();

  void setDelegate(AudioSessionDelegate* delegate) { delegate_ = delegate; }
  AudioSessionDelegate* delegate() const { return delegate_; }

  bool setCategory(const std::string& category);
  const std::string& category() const { return category_; }
  bool setActive(bool active);
  bool isActive() const { return active_; }
  bool isOtherAudioPlaying() const { return otherAudioPlaying_; }
  // The current route ("Speaker", "Headphones"); "" when there is none.
  const std::string& currentRoute() const { return route_; }

  // Audio players hear interruptions too (they pause at the beginning).
  using InterruptionListener = std::function<void(bool began)>;
  int addInterruptionListener(InterruptionListener listener);
  void removeInterruptionListener(int token);

 private:
  friend class AudioSessionDriver;
  AudioSession() = default;

  AudioSessionDelegate* delegate_ = nullptr;
  std::string category_ = kAudioSessionCategorySoloAmbient;
  bool active_ = false;
  bool otherAudioPlaying_ = false;
  std::string route_ = "Speaker";
  int failingActivations_ = 0;
  int activationAttempts_ = 0;
  std::map<int, InterruptionListener> listeners_;
  int nextListener_ = 1;
};

// Test driver of the shared session.
class AudioSessionDriver {
 public:
  static void setOtherAudioPlaying(bool playing);
  static void setRoute(const std::string& route);
  // The next `count` activations fail.
  static void failActivations(int count);
  static int activationAttempts();
  static void beginInterruption();
  static void endInterruption(bool mayResume);
  // Back to the start-up state (keeps the delegate and listeners).
  static void resetForTests();
};

}  // namespace hostkit

#endif
