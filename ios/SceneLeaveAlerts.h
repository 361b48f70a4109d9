#ifndef IOS_SCENELEAVEALERTS_H
#define IOS_SCENELEAVEALERTS_H

#include <memory>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"

// A headless run of a set length has no one to answer an alert. As a person
// leaving a screen would, the alerts shown over a scene are answered with
// their cancel button (the first when they have none) once the game moves to
// another scene, so the next scene's frames show that scene. An alert the new
// scene opens as it comes stays for it.
class SceneLeaveAlerts {
 public:
  // Called after each frame with the scene then running.
  void afterFrame(const void* runningScene);

 private:
  const void* scene_ = nullptr;
  std::vector<std::weak_ptr<hostkit::AlertView>> shownBefore_;
};

#endif
