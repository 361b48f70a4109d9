#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONRADIAL_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONRADIAL_H

#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"
#include "crane2d/misc_nodes/CCProgressTimer.h"

namespace crane2d {

class CCRenderTexture;

// A snapshot of a scene the size of the window, centred, or null (the
// render texture could not be made).
CCRenderTexture* snapshotOfScene(CCScene* scene, bool clearFirst);

// A snapshot of the out scene wiped away around the centre, uncovering the
// in scene. A snapshot that cannot be made finishes the transition at once.
class CCTransitionRadialCCW : public CCTransitionWith<CCTransitionRadialCCW, CCTransitionScene> {
 public:
  void sceneOrder() override;
  void onEnter() override;
  void onExit() override;

 protected:
  virtual CCProgressTimerType radialType();
};

class CCTransitionRadialCW : public CCTransitionWith<CCTransitionRadialCW, CCTransitionRadialCCW> {
 protected:
  CCProgressTimerType radialType() override;
};

}  // namespace crane2d

#endif
