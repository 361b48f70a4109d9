// The flips: both scenes turn about the screen's middle with an orbit camera.
#include "crane2d/actions/CCActionCamera.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"

namespace crane2d {

// The halves follow one another: the out scene turns away during the first, the in scene turns
// into view during the second. Only the in scene's sequence carries finishAction(), so the
// transition ends when that sequence does.
void CCTransitionSceneOriented::runFlip(bool firstSet, float inAngleX, float outAngleX, bool zoom,
                                        bool showAfterSpawn) {
  const float half = static_cast<float>(m_fDuration / 2);
  // Both sets bring the in scene to face front: 270 + 90 = 360, or 90 - 90 = 0. The out scene
  // starts at 0 and ends edge-on at 90 or -90, which is where the swap is least visible.
  const float inAngleZ = firstSet ? 270 : 90;
  const float inDeltaZ = firstSet ? 90 : -90;
  const float outDeltaZ = firstSet ? 90 : -90;
  m_pInScene->setIsVisible(false);

  CCFiniteTimeAction* inCamera =
      CCOrbitCamera::actionWithDuration(half, 1, 0, inAngleZ, inDeltaZ, inAngleX, 0);
  CCFiniteTimeAction* outCamera =
      CCOrbitCamera::actionWithDuration(half, 1, 0, 0, outDeltaZ, outAngleX, 0);
  CCFiniteTimeAction* wait = CCDelayTime::actionWithDuration(half);

  if (!zoom) {
    m_pInScene->runAction(
        CCSequence::actions(wait, CCShow::action(), inCamera, finishAction(), nullptr));
    // The trailing delay keeps the out scene's sequence as long as the in scene's.
    m_pOutScene->runAction(CCSequence::actions(outCamera, CCHide::action(),
                                               CCDelayTime::actionWithDuration(half), nullptr));
    return;
  }
  // The out scene shrinks to 0.5 in the first half, so the two sizes match at the swap before the
  // in scene grows back to 1.
  m_pInScene->setScale(0.5f);
  CCFiniteTimeAction* grow =
      CCSpawn::actions(inCamera, CCScaleTo::actionWithDuration(half, 1.0f), CCShow::action(), nullptr);
  // The in scene cannot appear before the wait ends, because its show is inside grow.
  m_pInScene->runAction(
      showAfterSpawn
          ? CCSequence::actions(wait, grow, CCShow::action(), finishAction(), nullptr)
          : CCSequence::actions(wait, grow, finishAction(), nullptr));
  m_pOutScene->runAction(CCSequence::actions(
      CCSpawn::actions(outCamera, CCScaleTo::actionWithDuration(half, 0.5f), nullptr),
      CCHide::action(), CCDelayTime::actionWithDuration(half), nullptr));
}

void CCTransitionFlipX::onEnter() {
  CCTransitionScene::onEnter();
  runFlip(m_eOrientation == kOrientationRightOver, 0, 0, false, false);
}

void CCTransitionFlipY::onEnter() {
  CCTransitionScene::onEnter();
  runFlip(m_eOrientation == kOrientationUpOver, 90, 90, false, false);
}

void CCTransitionFlipAngular::onEnter() {
  CCTransitionScene::onEnter();
  runFlip(m_eOrientation == kOrientationRightOver, -45, 45, false, false);
}

void CCTransitionZoomFlipX::onEnter() {
  CCTransitionScene::onEnter();
  runFlip(m_eOrientation == kOrientationRightOver, 0, 0, true, false);
}

// An X angle of 90 for both cameras tips the orbit so the scenes turn vertically, hence the test
// for up rather than right.
void CCTransitionZoomFlipY::onEnter() {
  CCTransitionScene::onEnter();
  runFlip(m_eOrientation == kOrientationUpOver, 90, 90, true, false);
}

void CCTransitionZoomFlipAngular::onEnter() {
  CCTransitionScene::onEnter();
  runFlip(m_eOrientation == kOrientationRightOver, -45, 45, true, true);
}

}  // namespace crane2d
