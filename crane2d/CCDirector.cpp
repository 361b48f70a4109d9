/*
 * Drives the game frame by frame: mainLoop calls drawScene, which measures the elapsed time, ticks
 * the scheduler, swaps in a waiting scene, draws, and leaves mainLoop to pop the autorelease pool.
 * Pushing, replacing or popping a scene only edits the stack and sets m_pNextScene; the switch
 * happens inside drawScene. The window size is held unrotated, in points and in pixels, and
 * projection and orientation are computed from the pixels. Stopping the animation sets a flag that
 * mainLoop checks, so ticks may still arrive.
 */
#include "crane2d/CCDirector.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdio>

#include "crane2d/CCScheduler.h"
#include "crane2d/ccMacros.h"
#include "crane2d/actions/CCActionManager.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/keypad_dispatcher/CCKeypadDispatcher.h"
#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"
#include "crane2d/platform/CCApplication.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/glu.h"
#include "crane2d/sprite_nodes/CCAnimationCache.h"
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"
#include "crane2d/support/CCNotificationCenter.h"
#include "crane2d/support/CCUserDefault.h"
#include "crane2d/textures/CCTextureCache.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/foundation/Terminate.h"

namespace crane2d {

namespace {
constexpr double kDefaultInterval = 1.0 / 60;
// A paused director still draws, but asks for four frames a second instead of sixty.
constexpr double kPausedInterval = 1.0 / 4;
// Counts the terminator, so snprintf keeps at most nine characters of the rate.
constexpr int kFPSTextSize = 10;

CCLabelTTF* newFPSLabel(float fontSize) {
  CCLabelTTF* label = CCLabelTTF::labelWithString("00.0", "Arial", fontSize);
  CC_SAFE_RETAIN(label);
  return label;
}
}  // namespace

CCDirector* CCDirector::sharedDirector() {
  // The flag is cleared before init runs, so a sharedDirector call made from within init gets the
  // object back instead of starting init again.
  static CCDisplayLinkDirector s_sharedDirector;
  static bool s_bFirstRun = true;
  if (s_bFirstRun) {
    s_bFirstRun = false;
    s_sharedDirector.init();
  }
  return &s_sharedDirector;
}

bool CCDirector::init() {
  m_pRunningScene = nullptr;
  m_pNextScene = nullptr;
  m_pNotificationNode = nullptr;
  m_dOldAnimationInterval = m_dAnimationInterval = kDefaultInterval;
  m_pobScenesStack = new CCMutableArray<CCScene*>();
  m_eProjection = kCCDirectorProjectionDefault;
  m_pobOpenGLView = nullptr;
  m_fContentScaleFactor = 1;
  m_bIsContentScaleSupported = false;
  m_bRetinaDisplay = false;
  m_fAccumDt = 0;
  m_fFrameRate = 0;
  m_uTotalFrames = m_uFrames = 0;
  m_pszFPS = new char[kFPSTextSize]();
  m_pLastUpdate = new cc_timeval();
  m_bDisplayFPS = false;
  m_bPaused = false;
  m_bPurgeDirecotorInNextLoop = false;
  m_obWinSizeInPixels = m_obWinSizeInPoints = CCSizeZero;
  m_eDeviceOrientation = CCDeviceOrientationPortrait;
  // A pool has to be in place before the first frame, since mainLoop pops one after each draw.
  CCPoolManager::getInstance()->push();
  return true;
}

CCDirector::~CCDirector() {
  CC_SAFE_RELEASE_NULL(m_pFPSLabel);
  CC_SAFE_RELEASE_NULL(m_pRunningScene);
  CC_SAFE_RELEASE_NULL(m_pNotificationNode);
  CC_SAFE_RELEASE_NULL(m_pobScenesStack);
  delete m_pLastUpdate;
  delete[] m_pszFPS;
  CCKeypadDispatcher::purgeSharedDispatcher();
}

// ---- the frame ----

void CCDirector::drawScene() {
  calculateDeltaTime();
  if (!m_bPaused) CCScheduler::sharedScheduler()->tick(m_dDeltaTime);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Comes after the tick, so a scene requested by a scheduled callback is already drawn in this
  // frame.
  if (m_pNextScene) setNextScene();

  // The matching glPopMatrix takes the orientation transform off again; without the pair the
  // rotation would build up from frame to frame.
  glPushMatrix();
  applyOrientation();
  // The GL state every node's draw starts from.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);

  if (m_pRunningScene) m_pRunningScene->visit();
  // Drawn after the scene and held apart from the stack, so this node stays through scene changes.
  if (m_pNotificationNode) m_pNotificationNode->visit();
  if (m_bDisplayFPS) showFPS();

  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopMatrix();

  ++m_uTotalFrames;
  if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
}

void CCDirector::calculateDeltaTime() {
  cc_timeval now;
  // When the clock can't be read, the last update time is kept, so the next good reading also
  // covers this frame.
  if (CCTime::gettimeofdayCrane2d(&now, nullptr) != 0) {
    m_dDeltaTime = 0;
    return;
  }
  // The microsecond part may be negative: from 10 s 900000 us to 11 s 100000 us gives 1 - 0.8 =
  // 0.2 s.
  float delta = (now.tv_sec - m_pLastUpdate->tv_sec) +
                (now.tv_usec - m_pLastUpdate->tv_usec) / 1000000.0f;
  // A clock that was set back gives zero, so the scheduler never sees negative time.
  m_dDeltaTime = delta > 0 ? delta : 0;
  *m_pLastUpdate = now;
}

void CCDirector::setNextScene() {
  // Both tests are made up front because the two pointers change below. Going from scene A through
  // transition T to scene B, A gets no onExit here and T gets onEnter; later T gets onExit and B
  // gets no onEnter here.
  bool runningIsTransition = dynamic_cast<CCTransitionScene*>(m_pRunningScene) != nullptr;
  bool newIsTransition = dynamic_cast<CCTransitionScene*>(m_pNextScene) != nullptr;

  // A transition scene gives the enter and exit events itself.
  if (!newIsTransition && m_pRunningScene) {
    m_pRunningScene->onExit();
    if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
  }
  if (m_pRunningScene) m_pRunningScene->release();
  m_pRunningScene = m_pNextScene;
  m_pNextScene->retain();
  m_pNextScene = nullptr;

  if (!runningIsTransition && m_pRunningScene) {
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterTransitionDidFinish();
  }
}

void CCDirector::showFPS() {
  if (!m_pFPSLabel && m_fFPSLabelSize > 0) m_pFPSLabel = newFPSLabel(m_fFPSLabelSize);
  ++m_uFrames;
  m_fAccumDt += m_dDeltaTime;
  // The rate is an average over a little more than half a second, which keeps the text readable.
  // With 0.04 s per frame, the 13th frame brings the sum to 0.52 s and the text becomes 25.0.
  if (m_fAccumDt > 0.5) {
    m_fFrameRate = m_uFrames / m_fAccumDt;
    m_uFrames = 0;
    m_fAccumDt = 0;
    std::snprintf(m_pszFPS, kFPSTextSize, "%.1f", m_fFrameRate);
    if (m_pFPSLabel) m_pFPSLabel->setString(m_pszFPS);
  }
  if (m_pFPSLabel) m_pFPSLabel->draw();
}

// ---- scenes ----

void CCDirector::runWithScene(CCScene* scene) {
  if (!scene) return;
  pushScene(scene);
  startAnimation();
}

void CCDirector::pushScene(CCScene* scene) {
  if (!scene) return;
  // The covered scene stays in the stack and may return, so it gets onExit but no cleanup.
  m_bSendCleanupToScene = false;
  m_pobScenesStack->addObject(scene);
  // Borrowed: no reference is taken until setNextScene retains the scene.
  m_pNextScene = scene;
}

void CCDirector::replaceScene(CCScene* scene) {
  if (!scene) return;
  unsigned int count = m_pobScenesStack->count();
  // The replaced scene leaves the stack, so it is cleaned up as well. With an empty stack the call
  // adds the scene as a push would.
  m_bSendCleanupToScene = true;
  if (count == 0) {
    m_pobScenesStack->addObject(scene);
  } else {
    m_pobScenesStack->replaceObjectAtIndex(count - 1, scene);
  }
  m_pNextScene = scene;
}

void CCDirector::popScene() {
  m_pobScenesStack->removeLastObject();
  unsigned int count = m_pobScenesStack->count();
  // Popping the last scene ends the process. Otherwise the new top takes over: with A and B
  // stacked, a pop leaves a count of 1 and index 0, which is A.
  if (count == 0) {
    end();
    return;
  }
  m_bSendCleanupToScene = true;
  m_pNextScene = m_pobScenesStack->getObjectAtIndex(count - 1);
}

void CCDirector::end() {
  m_bPurgeDirecotorInNextLoop = true;
  // The process ends here: no scene is told it leaves and nothing is saved.
  hostkit::terminate(0);
}

void CCDirector::setNotificationNode(CCNode* node) {
  // Retained before the old node is released, so that setting the same node again can't destroy
  // it. Null just removes the current node.
  CC_SAFE_RETAIN(node);
  CC_SAFE_RELEASE(m_pNotificationNode);
  m_pNotificationNode = node;
}

void CCDirector::purgeDirector() {
  // Touch delegates go first, so no touch reaches a scene that is being taken down. onExit and
  // cleanup then run while the scheduler, action manager and caches still exist.
  CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();
  if (m_pRunningScene) {
    m_pRunningScene->onExit();
    m_pRunningScene->cleanup();
  }
  dropScenesCachesAndView(true);
}

void CCDirector::releaseAtExit() {
  CCTouchDispatcher::sharedDispatcher()->releaseAtExit();
  dropScenesCachesAndView(false);
}

void CCDirector::dropScenesCachesAndView(bool purgeUserDefaults) {
  CC_SAFE_RELEASE_NULL(m_pRunningScene);
  // This pointer holds no reference of its own, so it is cleared before the stack lets go of the
  // scenes.
  m_pNextScene = nullptr;
  m_pobScenesStack->removeAllObjects();
  stopAnimation();
  CC_SAFE_RELEASE_NULL(m_pFPSLabel);
  // Zero lets setGLDefaultValues choose a label size again when another view is set.
  m_fFPSLabelSize = 0;
  CCLabelBMFont::purgeCachedData();
  CCAnimationCache::purgeSharedAnimationCache();
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCActionManager::purgeSharedManager();
  CCScheduler::purgeSharedScheduler();
  CCTextureCache::purgeSharedTextureCache();
  if (purgeUserDefaults) CCUserDefault::purgeSharedUserDefault();
  CCNotificationCenter::purgeNotifCenter();
  CCPoolManager::getInstance()->pop();
  // setOpenGLView retains nothing, so this release uses up the reference that came with the view.
  if (m_pobOpenGLView) m_pobOpenGLView->release();
  m_pobOpenGLView = nullptr;
}

void CCDirector::purgeCachedData() {
  CCLabelBMFont::purgeCachedData();
  // Unused frames go before unused textures, so a texture held only by such a frame can be dropped
  // in the same call.
  CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFramesWithSameTexture();
  CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// ---- clock ----

void CCDirector::pause() {
  // A second pause must not get further, or the slow interval would be saved as the old one and
  // resume would keep it.
  if (m_bPaused) return;
  m_dOldAnimationInterval = m_dAnimationInterval;
  setAnimationInterval(kPausedInterval);
  m_bPaused = true;
}

void CCDirector::resume() {
  if (!m_bPaused) return;
  // Brings back the interval saved by pause; one set during the pause is overwritten.
  setAnimationInterval(m_dOldAnimationInterval);
  // Time spent before the resume is not counted in the next frame's delta.
  CCTime::gettimeofdayCrane2d(m_pLastUpdate, nullptr);
  m_bPaused = false;
  m_dDeltaTime = 0;
}

// ---- view, sizes, projection ----

void CCDirector::setOpenGLView(CCEGLView* view) {
  if (view == m_pobOpenGLView) return;
  m_pobOpenGLView = view;
  m_obWinSizeInPoints = m_pobOpenGLView->getSize();
  // The pixel size must be known before setGLDefaultValues, which builds the projection from it.
  m_obWinSizeInPixels = CCSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                               m_obWinSizeInPoints.height * m_fContentScaleFactor);
  setGLDefaultValues();
  if (m_fContentScaleFactor != 1) updateContentScaleFactor();
  CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
  m_pobOpenGLView->setTouchDelegate(dispatcher);
  dispatcher->setDispatchEvents(true);
}

void CCDirector::setGLDefaultValues() {
  glEnable(GL_BLEND);
  // Expects colours already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearDepthf(1.0f);
  glEnable(GL_DEPTH_TEST);
  // With "less or equal", a node drawn later at the same depth covers the earlier one, so draw
  // order decides.
  glDepthFunc(GL_LEQUAL);
  setProjection(m_eProjection);
  glClearColor(0, 0, 0, 1);
  if (!m_pFPSLabel && m_fFPSLabelSize == 0) m_fFPSLabelSize = 24;
}

void CCDirector::setProjection(ccDirectorProjection projection) {
  CCSize size = m_obWinSizeInPixels;
  float zeye = getZEye();
  switch (projection) {
    case kCCDirectorProjection2D:
      if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      // One unit is one pixel, with the origin at the bottom left.
      glOrthof(0, size.width, 0, size.height, -1024 * m_fContentScaleFactor,
               1024 * m_fContentScaleFactor);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    case kCCDirectorProjection3D: {
      if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      float zNear = 0.5f;
      float zFar = 1500.0f;
      // The fixed far plane can be too near for a large screen. At a height of 2048 pixels the eye
      // is about 1770.7 away, beyond 1500, and the plane z = 0 would be clipped; here the range
      // becomes about 746.7 to 2794.7.
      if (m_pobOpenGLView && m_pobOpenGLView->isIpad() && m_pobOpenGLView->getMainScreenScale() > 1.0f) {
        zNear = zeye - size.height / 2;
        zFar = zeye + size.height / 2;
      }
      gluPerspective(60, size.width / size.height, zNear, zFar);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      gluLookAt(size.width / 2, size.height / 2, zeye, size.width / 2, size.height / 2, 0, 0, 1, 0);
      break;
    }
    // Leaves the matrices and viewport as the caller set them and only records the mode.
    case kCCDirectorProjectionCustom:
      break;
  }
  m_eProjection = projection;
}

// The argument is ignored; the size is read again from the view, which is why callers may pass
// CCSizeZero.
void CCDirector::reshapeProjection(const CCSize&) {
  if (m_pobOpenGLView) m_obWinSizeInPoints = m_pobOpenGLView->getSize();
  m_obWinSizeInPixels = CCSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                               m_obWinSizeInPoints.height * m_fContentScaleFactor);
  setProjection(m_eProjection);
}

// Chosen to go with the 60 degree field of view, which shows about 1.1547 times the distance. For
// a height of 480 the eye is at about 415, where some 479 units are visible, so z = 0 maps nearly
// one unit to one pixel.
float CCDirector::getZEye() const { return m_obWinSizeInPixels.height / 1.1566f; }

CCSize CCDirector::getWinSize() const {
  CCSize size = m_obWinSizeInPoints;
  if (m_eDeviceOrientation == CCDeviceOrientationLandscapeLeft ||
      m_eDeviceOrientation == CCDeviceOrientationLandscapeRight) {
    // The stored size stays that of the upright view: 320 x 480 is reported as 480 x 320 in
    // landscape.
    return CCSize(size.height, size.width);
  }
  return size;
}

CCSize CCDirector::getWinSizeInPixels() const {
  CCSize size = getWinSize();
  return CCSize(size.width * m_fContentScaleFactor, size.height * m_fContentScaleFactor);
}

CCSize CCDirector::getDisplaySizeInPixels() const { return m_obWinSizeInPixels; }

// Turns a point with its origin at the view's top left into scene coordinates for the current
// orientation. On a 320 x 480 view in landscape right, (10, 20) becomes (480 - 20, 320 - 10) =
// (460, 310).
CCPoint CCDirector::convertToGL(const CCPoint& point) const {
  CCSize s = m_obWinSizeInPoints;
  switch (m_eDeviceOrientation) {
    case CCDeviceOrientationPortrait:
      return CCPoint(point.x, s.height - point.y);
    case CCDeviceOrientationPortraitUpsideDown:
      return CCPoint(s.width - point.x, point.y);
    case CCDeviceOrientationLandscapeLeft:
      return CCPoint(point.y, point.x);
    case CCDeviceOrientationLandscapeRight:
      return CCPoint(s.height - point.y, s.width - point.x);
  }
  return CCPointZero;
}

CCPoint CCDirector::convertToUI(const CCPoint& point) const {
  // Every other conversion is its own inverse.
  if (m_eDeviceOrientation == CCDeviceOrientationLandscapeRight) {
    // Takes (460, 310) back to (320 - 310, 480 - 460) = (10, 20); convertToGL would give (170,
    // -140).
    return CCPoint(m_obWinSizeInPoints.width - point.y, m_obWinSizeInPoints.height - point.x);
  }
  return convertToGL(point);
}

void CCDirector::setContentScaleFactor(float scaleFactor) {
  if (scaleFactor == m_fContentScaleFactor) return;
  m_fContentScaleFactor = scaleFactor;
  // The size in points stays fixed and only the pixel size follows the scale. The projection is
  // rebuilt last, from the new pixels.
  m_obWinSizeInPixels = CCSize(m_obWinSizeInPoints.width * scaleFactor,
                               m_obWinSizeInPoints.height * scaleFactor);
  if (m_pobOpenGLView) updateContentScaleFactor();
  setProjection(m_eProjection);
}

void CCDirector::updateContentScaleFactor() {
  // Needs a view to be set. One that can't change its scale is left alone, though the director
  // keeps its own factor.
  if (!m_pobOpenGLView->canSetContentScaleFactor()) return;
  m_pobOpenGLView->setContentScaleFactor(m_fContentScaleFactor);
  m_bIsContentScaleSupported = true;
}

// Returns true if the scale was changed, in either direction, or was already 2 when enabling.
// Switching off what is already off returns false, as does a missing view or a main screen of
// scale 1.
bool CCDirector::enableRetinaDisplay(bool enabled) {
  if (enabled && m_fContentScaleFactor == 2) return true;
  if (!enabled && m_fContentScaleFactor == 1) return false;
  if (!m_pobOpenGLView || !m_pobOpenGLView->canSetContentScaleFactor()) return false;
  if (m_pobOpenGLView->getMainScreenScale() == 1.0f) return false;
  setContentScaleFactor(enabled ? 2.0f : 1.0f);
  // Textures loaded under the old scale are dropped, and the FPS label is made anew at its next
  // showing.
  CCTextureCache::purgeSharedTextureCache();
  if (m_pFPSLabel || m_fFPSLabelSize > 0) {
    CC_SAFE_RELEASE_NULL(m_pFPSLabel);
    m_fFPSLabelSize = 10;
  }
  m_bRetinaDisplay = m_fContentScaleFactor == 2;
  return true;
}

void CCDirector::setDeviceOrientation(ccDeviceOrientation orientation) {
  // The application may settle on another orientation than the one asked for, and its answer is
  // what counts. The casts rely on both enums using the same numbers.
  auto applied = static_cast<ccDeviceOrientation>(
      CCApplication::sharedApplication().setOrientation(
          static_cast<CCApplication::Orientation>(orientation)));
  if (applied == m_eDeviceOrientation) {
    reshapeProjection(CCSizeZero);
  } else {
    m_eDeviceOrientation = applied;
  }
}

void CCDirector::applyOrientation() {
  CCSize s = m_obWinSizeInPixels;
  float w = s.width / 2;
  float h = s.height / 2;
  switch (m_eDeviceOrientation) {
    case CCDeviceOrientationPortrait:
      break;
    case CCDeviceOrientationPortraitUpsideDown:
      glTranslatef(w, h, 0);
      glRotatef(180, 0, 0, 1);
      glTranslatef(-w, -h, 0);
      break;
    case CCDeviceOrientationLandscapeLeft:
      glTranslatef(w, h, 0);
      glRotatef(-90, 0, 0, 1);
      // GL applies these calls to a vertex in reverse order: centre the scene, turn it, move it to
      // the view's centre. The halves are swapped because the scene is as wide as the view is
      // high. On 320 x 480, the scene's origin goes to (-240, -160), then (-160, 240), then (0,
      // 480), the view's top left.
      glTranslatef(-h, -w, 0);
      break;
    case CCDeviceOrientationLandscapeRight:
      glTranslatef(w, h, 0);
      glRotatef(90, 0, 0, 1);
      glTranslatef(-h, -w, 0);
      break;
  }
}

// ---- display-link director ----

void CCDisplayLinkDirector::startAnimation() {
  // Stamping the clock here keeps the time before the start, or while stopped, out of the first
  // delta.
  CCTime::gettimeofdayCrane2d(m_pLastUpdate, nullptr);
  m_bInvalid = false;
  CCApplication::sharedApplication().setAnimationInterval(m_dAnimationInterval);
}

void CCDisplayLinkDirector::stopAnimation() { m_bInvalid = true; }

void CCDisplayLinkDirector::setAnimationInterval(double interval) {
  // NaN, infinite and negative values are refused and the current interval stays; zero is
  // accepted.
  if (!std::isfinite(interval) || interval < 0) {
    CCLog("CCDirector::setAnimationInterval: %f refused", interval);
    return;
  }
  m_dAnimationInterval = interval;
  // A running director restarts to hand the new interval to the application. A stopped one only
  // stores it, and startAnimation passes it on later.
  if (!m_bInvalid) {
    stopAnimation();
    startAnimation();
  }
}

void CCDisplayLinkDirector::mainLoop() {
  // A requested purge takes the place of this frame, so nothing is drawn from scenes about to be
  // dropped.
  if (m_bPurgeDirecotorInNextLoop) {
    purgeDirector();
    m_bPurgeDirecotorInNextLoop = false;
    return;
  }
  if (m_bInvalid) return;
  drawScene();
  // Popped after the draw, so autoreleased objects made during the frame last until it is
  // finished.
  CCPoolManager::getInstance()->pop();
}

}  // namespace crane2d
