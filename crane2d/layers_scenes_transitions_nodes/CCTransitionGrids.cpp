// The transitions that run grid effects on the scenes.
#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionEase.h"
#include "crane2d/actions/CCActionGrid.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionTiledGrid.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"

namespace crane2d {

namespace {

CCSize winSize() { return CCDirector::sharedDirector()->getWinSize(); }

// Twelve tiles up, square-ish tiles across.
ccGridSize tileGridSize() {
  // A 480 by 320 window gives 12 * 480 / 320 = 18 columns. The cast drops any fraction, so 1136 by
  // 640 gives 21 from 21.3.
  const CCSize s = winSize();
  return ccg(static_cast<int>(12.0f * s.width / s.height), 12);
}

}  // namespace

// ---- turn off tiles ----

void CCTransitionTurnOffTiles::sceneOrder() { m_bIsInSceneOnTop = false; }

// The effect runs at an even pace, as the action comes back unwrapped.
CCActionInterval* CCTransitionTurnOffTiles::easeActionWithAction(CCActionInterval* action) {
  return action;
}

void CCTransitionTurnOffTiles::onEnter() {
  CCTransitionScene::onEnter();
  // The tiles vanish from the out scene, which sceneOrder() keeps on top, so the in scene shows
  // through the holes. The grid belongs to the out scene because the sequence runs there, and
  // CCStopGrid has to run on that same node.
  CCActionInterval* turnOff = CCTurnOffTiles::actionWithSize(tileGridSize(), m_fDuration);
  m_pOutScene->runAction(CCSequence::actions(easeActionWithAction(turnOff), finishAction(),
                                             CCStopGrid::action(), nullptr));
}

// ---- split ----

CCActionInterval* CCTransitionSplitCols::action() {
  // Half the duration, because onEnter plays the split forwards and then in reverse.
  return CCSplitCols::actionWithCols(3, m_fDuration / 2);
}

CCActionInterval* CCTransitionSplitRows::action() {
  return CCSplitRows::actionWithRows(3, m_fDuration / 2);
}

// The easing wraps the whole there-and-back sequence, not each half: the motion is slow at both
// ends and fastest around the swap in the middle.
CCActionInterval* CCTransitionSplitCols::easeActionWithAction(CCActionInterval* action) {
  return CCEaseInOut::actionWithAction(action, 3.0f);
}

void CCTransitionSplitCols::onEnter() {
  CCTransitionScene::onEnter();
  // Hidden so that the first half splits the out scene alone; hideOutShowInAction() swaps them
  // once the pieces are apart.
  m_pInScene->setIsVisible(false);
  CCActionInterval* split = action();
  // With a duration of 1 this is 0.5 of splitting, the swap, and 0.5 of closing, which adds up to
  // the full time.
  auto* there = static_cast<CCActionInterval*>(
      CCSequence::actions(split, hideOutShowInAction(), split->reverse(), nullptr));
  // On the transition itself: the effect covers both scenes as drawn.
  runAction(CCSequence::actions(easeActionWithAction(there), finishAction(), CCStopGrid::action(),
                                nullptr));
}

// ---- fade tiles ----

void CCTransitionFadeTR::sceneOrder() { m_bIsInSceneOnTop = false; }

// This takes the full duration, unlike the split, since the tiles fade once and are not brought
// back.
CCActionInterval* CCTransitionFadeTR::actionWithSize(const ccGridSize& size) {
  return CCFadeOutTRTiles::actionWithSize(size, m_fDuration);
}

CCActionInterval* CCTransitionFadeBL::actionWithSize(const ccGridSize& size) {
  return CCFadeOutBLTiles::actionWithSize(size, m_fDuration);
}

CCActionInterval* CCTransitionFadeUp::actionWithSize(const ccGridSize& size) {
  return CCFadeOutUpTiles::actionWithSize(size, m_fDuration);
}

CCActionInterval* CCTransitionFadeDown::actionWithSize(const ccGridSize& size) {
  return CCFadeOutDownTiles::actionWithSize(size, m_fDuration);
}

CCActionInterval* CCTransitionFadeTR::easeActionWithAction(CCActionInterval* action) {
  return action;
}

void CCTransitionFadeTR::onEnter() {
  CCTransitionScene::onEnter();
  // The tile size goes to actionWithSize(), which picks the direction of the fade, and the result
  // is then eased. The steps around it stay the same for each direction.
  m_pOutScene->runAction(CCSequence::actions(easeActionWithAction(actionWithSize(tileGridSize())),
                                             finishAction(), CCStopGrid::action(), nullptr));
}

// ---- page turn ----

CCTransitionPageTurn* CCTransitionPageTurn::transitionWithDuration(ccTime t, CCScene* scene,
                                                                   bool backwards) {
  return actions::made<CCTransitionPageTurn>(
      [&](CCTransitionPageTurn* self) { return self->initWithDuration(t, scene, backwards); });
}

bool CCTransitionPageTurn::initWithDuration(ccTime t, CCScene* scene, bool backwards) {
  // Stored first: sceneOrder reads it.
  m_bBack = backwards;
  return CCTransitionScene::initWithDuration(t, scene);
}

// Going back, the in scene is the page that comes down over the out scene, so it must be on top.
// Going forward, the out scene is the page that lifts away.
void CCTransitionPageTurn::sceneOrder() { m_bIsInSceneOnTop = m_bBack; }

CCActionInterval* CCTransitionPageTurn::actionWithSize(const ccGridSize& size) {
  CCActionInterval* turn = CCPageTurn3D::actionWithSize(size, m_fDuration);
  // CCReverseTime plays the same turn from its end to its start, so the page begins turned away
  // and finishes flat.
  return m_bBack ? CCReverseTime::actionWithAction(turn) : turn;
}

void CCTransitionPageTurn::onEnter() {
  CCTransitionScene::onEnter();
  const CCSize s = winSize();
  // The longer side gets 16 cells: 480 by 320 uses 16 by 12. A square window falls to 12 by 16.
  const ccGridSize size = s.width > s.height ? ccg(16, 12) : ccg(12, 16);
  if (!m_bBack) {
    m_pOutScene->runAction(CCSequence::actions(actionWithSize(size), finishAction(),
                                               CCStopGrid::action(), nullptr));
    return;
  }
  // The in scene is on top here, so if it were visible before the sequence begins it could cover
  // the out scene as a flat page. CCShow reveals it as the reversed turn starts.
  m_pInScene->setIsVisible(false);
  m_pInScene->runAction(CCSequence::actions(CCShow::action(), actionWithSize(size), finishAction(),
                                            CCStopGrid::action(), nullptr));
}

}  // namespace crane2d
