/*
 * Closes the platform window on a scene change, but only if it was already showing after the
 * previous frame.
 */
#include "ios/SceneLeavePlatform.h"

#include "platform_sdk/Controller/QLSDKWindow.h"

void SceneLeavePlatform::afterFrame(const void* runningScene) {
  QLSDKWindow& window = QLSDKWindow::shared();
  if (scene_ && runningScene != scene_ && shownBefore_ && window.currentIsShow) window.closePlatform();
  scene_ = runningScene;
  shownBefore_ = window.currentIsShow;
}
