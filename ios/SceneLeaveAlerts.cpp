/*
 * Compares each frame's scene with the previous one and, on a change, dismisses the alerts
 * recorded after the previous frame.
 */
#include "ios/SceneLeaveAlerts.h"

void SceneLeaveAlerts::afterFrame(const void* runningScene) {
  if (scene_ && runningScene != scene_) {
    for (const auto& before : shownBefore_) {
      // The list holds weak references, so an alert destroyed since the last frame is skipped.
      if (auto alert = before.lock()) alert->dismiss(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0);
    }
  }
  scene_ = runningScene;
  const auto shown = hostkit::AlertView::shownAlerts();
  shownBefore_.assign(shown.begin(), shown.end());
}
