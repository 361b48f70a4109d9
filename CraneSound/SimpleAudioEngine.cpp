/*
 * Passes the facade's calls on to the engine of the same name in the global namespace. That engine
 * is fetched through its sharedEngine on every forwarded call, so no pointer to it is kept here
 * that end could leave dangling. On the way, null paths become empty strings and new volumes are
 * brought into 0 to 1.
 */
#include "CraneSound/SimpleAudioEngine.h"

#include <cmath>
#include <string>

#include "CraneSound/SimpleAudioEngineCore.h"

namespace CraneSound {

namespace {

SimpleAudioEngine* s_pEngine = nullptr;
void (*s_endObserver)(SimpleAudioEngine*) = nullptr;

::SimpleAudioEngine* engine() { return ::SimpleAudioEngine::sharedEngine(); }

// Building a std::string from a null pointer is undefined, so null is replaced first.
std::string text(const char* path) { return path != nullptr ? path : ""; }

// fmin and fmax pass the number over a NaN: NaN ends as 1.
float clampVolume(float volume) {
  // 1.5 becomes 1 in fmin; -0.2 passes fmin and becomes 0 in fmax. Swapping the two calls would
  // turn NaN into 0 instead.
  return static_cast<float>(std::fmax(std::fmin(static_cast<double>(volume), 1.0), 0.0));
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  if (s_pEngine == nullptr) s_pEngine = new SimpleAudioEngine();
  return s_pEngine;
}

void SimpleAudioEngine::end() {
  // Runs before the delete, while the address is still valid, and only if a facade object was
  // made. The observer stays set for the next one.
  if (s_pEngine != nullptr && s_endObserver != nullptr) s_endObserver(s_pEngine);
  delete s_pEngine;
  // Lets a later sharedEngine make a new facade and a repeated end skip the observer.
  s_pEngine = nullptr;
  ::SimpleAudioEngine::end();
}

void SimpleAudioEngine::setEndObserver(void (*observer)(SimpleAudioEngine*)) { s_endObserver = observer; }

void SimpleAudioEngine::setResource(const char*) {}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) { engine()->preloadBackgroundMusic(text(path)); }

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
  engine()->playBackgroundMusic(text(path), loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool) { engine()->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { engine()->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { engine()->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { engine()->rewindBackgroundMusic(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return engine()->willPlayBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return engine()->isBackgroundMusicPlaying(); }

float SimpleAudioEngine::getBackgroundMusicVolume() { return engine()->backgroundMusicVolume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
  engine()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume() { return engine()->effectsVolume(); }

void SimpleAudioEngine::setEffectsVolume(float volume) { engine()->setEffectsVolume(clampVolume(volume)); }

bool SimpleAudioEngine::hasSoundDevice() { return engine()->hasSoundDevice(); }

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop) {
  return engine()->playEffect(text(path), loop);
}

void SimpleAudioEngine::stopEffect(unsigned int effectId) { engine()->stopEffect(effectId); }

void SimpleAudioEngine::preloadEffect(const char* path) { engine()->preloadEffect(text(path)); }

void SimpleAudioEngine::unloadEffect(const char* path) { engine()->unloadEffect(text(path)); }

}  // namespace CraneSound
