#ifndef IOS_SCENELEAVEPLATFORM_H
#define IOS_SCENELEAVEPLATFORM_H

// A headless run of a set length has no one to leave the platform's screens.
// As a person going back to the game would, the platform's window shown over
// a scene is closed once the game moves to another scene, so the next scene's
// frames show that scene. A window the new scene opens stays for it.
class SceneLeavePlatform {
 public:
  // Called after each frame with the scene then running.
  void afterFrame(const void* runningScene);

 private:
  const void* scene_ = nullptr;
  bool shownBefore_ = false;
};

#endif
