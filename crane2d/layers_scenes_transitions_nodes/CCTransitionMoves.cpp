// The transitions that move, scale and turn the scenes themselves.
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionEase.h"
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"

namespace crane2d {

namespace {

CCSize winSize() { return CCDirector::sharedDirector()->getWinSize(); }

}  // namespace

// ---- rotate and zoom, jump and zoom ----

void CCTransitionRotoZoom::onEnter() {
  CCTransitionScene::onEnter();
  // This matches the shrink below: the reverse of scaling by 0.001 multiplies by 1000, and 0.001 *
  // 1000 brings the in scene back to full size. Changing one value without the other would leave
  // it at the wrong size.
  m_pInScene->setScale(0.001f);
  m_pOutScene->setScale(1.0f);
  m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
  const ccTime half = m_fDuration / 2;
  // The out scene makes two full turns while shrinking, then waits. Reversed, the wait comes
  // first, so the in scene starts to grow only when the out scene is gone.
  CCActionInterval* rotoZoom = static_cast<CCActionInterval*>(CCSequence::actions(
      CCSpawn::actions(CCScaleBy::actionWithDuration(half, 0.001f),
                       CCRotateBy::actionWithDuration(half, 720), nullptr),
      CCDelayTime::actionWithDuration(half), nullptr));
  m_pOutScene->runAction(rotoZoom);
  m_pInScene->runAction(CCSequence::actions(rotoZoom->reverse(), finishAction(), nullptr));
}

void CCTransitionJumpZoom::onEnter() {
  CCTransitionScene::onEnter();
  const CCSize s = winSize();
  m_pInScene->setScale(0.5f);
  // One window width to the right, which is the distance the jump below covers leftwards, so the
  // in scene lands at x = 0.
  m_pInScene->setPosition(CCPoint(s.width, 0));
  m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // With a duration of 4, the out scene shrinks from 0 to 1 and jumps away from 1 to 2; the in
  // scene waits until 2, jumps in until 3 and grows to full size by 4.
  const ccTime quarter = m_fDuration / 4;
  CCActionInterval* jump = CCJumpBy::actionWithDuration(quarter, CCPoint(-s.width, 0), s.width / 4, 2);
  // Each scene runs its own copy: the two runs follow one another.
  auto* jumpAgain = static_cast<CCActionInterval*>(jump->copy());
  // By the Cocoa convention copy() hands over a reference that the caller owns; autorelease gives
  // it up once the sequence has taken its own.
  jumpAgain->autorelease();
  m_pOutScene->runAction(
      CCSequence::actions(CCScaleTo::actionWithDuration(quarter, 0.5f), jump, nullptr));
  m_pInScene->runAction(CCSequence::actions(
      CCDelayTime::actionWithDuration(m_fDuration / 2),
      CCSequence::actions(jumpAgain, CCScaleTo::actionWithDuration(quarter, 1.0f), nullptr),
      finishAction(), nullptr));
}

// ---- move in ----

void CCTransitionMoveInL::initScenes() { m_pInScene->setPosition(CCPoint(-winSize().width, 0)); }

void CCTransitionMoveInR::initScenes() { m_pInScene->setPosition(CCPoint(winSize().width, 0)); }

// Y grows upwards, so a positive height puts the scene above the window.
void CCTransitionMoveInT::initScenes() { m_pInScene->setPosition(CCPoint(0, winSize().height)); }

void CCTransitionMoveInB::initScenes() { m_pInScene->setPosition(CCPoint(0, -winSize().height)); }

// The target is absolute, so the same move serves whichever side initScenes() started from.
CCActionInterval* CCTransitionMoveInL::action() {
  return CCMoveTo::actionWithDuration(m_fDuration, CCPoint(0, 0));
}

CCActionInterval* CCTransitionMoveInL::easeActionWithAction(CCActionInterval* action) {
  return CCEaseOut::actionWithAction(action, 2.0f);
}

void CCTransitionMoveInL::onEnter() {
  CCTransitionScene::onEnter();
  // This has to come before the action runs, since CCMoveTo starts from wherever the scene stands
  // at that moment.
  initScenes();
  m_pInScene->runAction(
      CCSequence::actions(easeActionWithAction(action()), finishAction(), nullptr));
}

// ---- slide in ----

namespace {

// The slide distance: half a point short of the window.
float across() { return winSize().width - 0.5f; }
// A 480 by 320 window gives 479.5 and 319.5, so the sliding scenes overlap by half a point instead
// of leaving a seam.
float upward() { return winSize().height - 0.5f; }

}  // namespace

// The order decides which scene is drawn over the other in the half-point overlap.
void CCTransitionSlideInL::sceneOrder() { m_bIsInSceneOnTop = false; }
void CCTransitionSlideInR::sceneOrder() { m_bIsInSceneOnTop = true; }
void CCTransitionSlideInT::sceneOrder() { m_bIsInSceneOnTop = false; }
void CCTransitionSlideInB::sceneOrder() { m_bIsInSceneOnTop = true; }

// Each starting offset is the exact opposite of the distance in the matching action(): -479.5 +
// 479.5 = 0. Both must change together, or the in scene stops short of the origin or runs past it.
void CCTransitionSlideInL::initScenes() { m_pInScene->setPosition(CCPoint(-across(), 0)); }
void CCTransitionSlideInR::initScenes() { m_pInScene->setPosition(CCPoint(across(), 0)); }
void CCTransitionSlideInT::initScenes() { m_pInScene->setPosition(CCPoint(0, upward())); }
void CCTransitionSlideInB::initScenes() { m_pInScene->setPosition(CCPoint(0, -upward())); }

// A relative move, because both scenes use it: the in scene goes from -479.5 to 0 while the out
// scene goes from 0 to 479.5.
CCActionInterval* CCTransitionSlideInL::action() {
  return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(across(), 0));
}

CCActionInterval* CCTransitionSlideInR::action() {
  return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(-across(), 0));
}

CCActionInterval* CCTransitionSlideInT::action() {
  return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(0, -upward()));
}

CCActionInterval* CCTransitionSlideInB::action() {
  return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(0, upward()));
}

CCActionInterval* CCTransitionSlideInL::easeActionWithAction(CCActionInterval* action) {
  return CCEaseOut::actionWithAction(action, 2.0f);
}

void CCTransitionSlideInL::onEnter() {
  CCTransitionScene::onEnter();
  initScenes();
  // Two separate actions are needed, as a running action keeps the state of a single target.
  CCActionInterval* in = action();
  CCActionInterval* out = action();
  m_pInScene->runAction(easeActionWithAction(in));
  // Both slides have the same length and easing, so finishing from the out scene alone is enough.
  m_pOutScene->runAction(CCSequence::actions(easeActionWithAction(out), finishAction(), nullptr));
}

// ---- shrink and grow ----

CCActionInterval* CCTransitionShrinkGrow::easeActionWithAction(CCActionInterval* action) {
  return CCEaseOut::actionWithAction(action, 2.0f);
}

void CCTransitionShrinkGrow::onEnter() {
  CCTransitionScene::onEnter();
  m_pInScene->setScale(0.001f);
  m_pOutScene->setScale(1.0f);
  // The anchors set the fixed points of the scaling: in a 480-wide window the in scene grows from
  // x = 320 and the out scene shrinks towards x = 160.
  m_pInScene->setAnchorPoint(CCPoint(2 / 3.0f, 0.5f));
  m_pOutScene->setAnchorPoint(CCPoint(1 / 3.0f, 0.5f));
  m_pInScene->runAction(easeActionWithAction(CCScaleTo::actionWithDuration(m_fDuration, 1.0f)));
  m_pOutScene->runAction(CCSequence::actions(
      easeActionWithAction(CCScaleTo::actionWithDuration(m_fDuration, 0.01f)), finishAction(),
      nullptr));
}

}  // namespace crane2d
