/*
 * Runs the change from one scene to another as a scene of its own. initWithDuration takes the
 * running scene as the out scene, retains both and turns touches off; draw then visits both in the
 * order chosen by sceneOrder. The change ends when finish resets the scenes and schedules
 * setNewScene, which gives the in scene to the director. Enter, exit and cleanup calls are split
 * between the two scenes to match.
 */
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"

#include "crane2d/CCCamera.h"
#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/ccMacros.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"

namespace crane2d {

namespace {

// Transitions made and neither handed over nor destroyed.
int g_transitionsHoldingTouches = 0;

void holdTouches() {
  ++g_transitionsHoldingTouches;
  CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);
}

// With two transitions alive, the first release takes the count from 2 to 1 and touches stay off;
// the second reaches 0 and turns them on.
void releaseTouches() {
  if (--g_transitionsHoldingTouches == 0) {
    CCTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
  }
}

void resetScene(CCScene* scene, bool visible) {
  scene->setIsVisible(visible);
  scene->setPosition(CCPointZero);
  scene->setScale(1.0f);
  scene->setRotation(0);
  scene->getCamera()->restore();
}

}  // namespace

CCTransitionScene::~CCTransitionScene() {
  if (m_bHoldsTouches) releaseTouches();
  CC_SAFE_RELEASE(m_pInScene);
  CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::transitionWithDuration(ccTime t, CCScene* scene) {
  return actions::made<CCTransitionScene>(
      [&](CCTransitionScene* self) { return self->initWithDuration(t, scene); });
}

bool CCTransitionScene::initWithDuration(ccTime t, CCScene* scene) {
  CCDirector* director = CCDirector::sharedDirector();
  CCScene* running = director->getRunningScene();
  if (!scene || !running) {
    CCLog("Transition: %s", scene ? "no scene is running" : "no in scene given");
    return false;
  }
  if (!CCScene::init()) return false;
  m_fDuration = t;
  // Retaining before releasing keeps the scene alive if a repeated init passes the same one.
  CC_SAFE_RETAIN(scene);
  CC_SAFE_RELEASE(m_pInScene);
  m_pInScene = scene;
  running->retain();
  CC_SAFE_RELEASE(m_pOutScene);
  m_pOutScene = running;
  if (!m_bHoldsTouches) {
    m_bHoldsTouches = true;
    holdTouches();
  }
  sceneOrder();
  return true;
}

void CCTransitionScene::sceneOrder() { m_bIsInSceneOnTop = true; }

void CCTransitionScene::draw() {
  CCScene::draw();
  if (m_bIsInSceneOnTop) {
    m_pOutScene->visit();
    m_pInScene->visit();
  } else {
    m_pInScene->visit();
    m_pOutScene->visit();
  }
}

void CCTransitionScene::onEnter() {
  CCScene::onEnter();
  // The out scene was already running, so only the in scene is entered here.
  m_pInScene->onEnter();
}

void CCTransitionScene::onExit() {
  CCScene::onExit();
  // The out scene's exit waits until the transition itself leaves; the in scene had its onEnter at
  // the start and now learns that the transition is over.
  m_pOutScene->onExit();
  m_pInScene->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup() {
  CCScene::cleanup();
  if (m_bIsSendCleanupToScene) m_pOutScene->cleanup();
}

void CCTransitionScene::finish() {
  resetScene(m_pInScene, true);
  resetScene(m_pOutScene, false);
  schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::hideOutShowIn() {
  m_pInScene->setIsVisible(true);
  m_pOutScene->setIsVisible(false);
}

void CCTransitionScene::setNewScene(ccTime) {
  unschedule(schedule_selector(CCTransitionScene::setNewScene));
  CCDirector* director = CCDirector::sharedDirector();
  // Stored before replaceScene puts this transition out, because cleanup reads it to decide
  // whether the out scene is cleaned up too.
  m_bIsSendCleanupToScene = director->isSendCleanupToScene();
  director->replaceScene(m_pInScene);
  if (m_bHoldsTouches) {
    // Clearing the flag keeps the destructor from releasing the same hold again.
    m_bHoldsTouches = false;
    releaseTouches();
  }
  // Undoes the hiding done by finish, so the out scene is visible if it is shown again.
  m_pOutScene->setIsVisible(true);
}

CCFiniteTimeAction* CCTransitionScene::finishAction() {
  return CCCallFunc::actionWithTarget(this, callfunc_selector(CCTransitionScene::finish));
}

CCFiniteTimeAction* CCTransitionScene::hideOutShowInAction() {
  return CCCallFunc::actionWithTarget(this, callfunc_selector(CCTransitionScene::hideOutShowIn));
}

// ---- oriented ----

CCTransitionSceneOriented* CCTransitionSceneOriented::transitionWithDuration(
    ccTime t, CCScene* scene, tOrientation orientation) {
  return actions::made<CCTransitionSceneOriented>([&](CCTransitionSceneOriented* self) {
    return self->initWithDuration(t, scene, orientation);
  });
}

bool CCTransitionSceneOriented::initWithDuration(ccTime t, CCScene* scene, tOrientation orientation) {
  // The base init has already called sceneOrder by the time the orientation is stored, so an
  // override of it cannot depend on m_eOrientation.
  if (!CCTransitionScene::initWithDuration(t, scene)) return false;
  m_eOrientation = orientation;
  return true;
}

}  // namespace crane2d
