/*
 * Implements the scene tree: a node places, draws and runs itself and passes the same work down to
 * its children. Setters store values in points and in pixels and mark the cached matrices dirty;
 * the matrices are rebuilt when next read. Children are kept sorted by z order, which visit relies
 * on to draw the negative ones before the node itself and the rest after it. Entering and leaving
 * the running state resumes and pauses actions and timers, while cleanup removes them. A parent
 * owns its children through the array, but the link back to the parent is not retained.
 */
#include "crane2d/base_nodes/CCNode.h"

#include <algorithm>
#include <cmath>

#include "crane2d/CCCamera.h"
#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionManager.h"
#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "crane2d/sprite_nodes/CCSpriteRun.h"
#include "crane2d/support/CCPointExtension.h"
#include "crane2d/support/TransformUtils.h"
#include "crane2d/touch_dispatcher/CCTouch.h"

namespace crane2d {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

bool isZero(const CCPoint& point) { return point.x == 0.0f && point.y == 0.0f; }

CCNode* childAt(CCArray* children, unsigned int index) {
  return static_cast<CCNode*>(children->data->arr[index]);
}

CCRect divided(const CCRect& rect, float factor) {
  return CCRect(rect.origin.x / factor, rect.origin.y / factor, rect.size.width / factor,
                rect.size.height / factor);
}

// Calls `pass` on every child in array order. A handler run by the pass may
// remove the child it runs for (or an earlier sibling); the walk goes on after
// that child wherever it now is, so the sibling that slides into its place is
// not skipped.
template <typename Pass>
void forEachChild(CCArray* children, Pass pass) {
  for (unsigned int i = 0; children && i < children->count();) {
    CCNode* child = childAt(children, i);
    if (!child) break;
    pass(child);
    // With children A, B, C and B running at index 1: if B removes itself, C slides to index 1 and
    // i stays, so C is next. If B removes A, B is found at index 0 and i becomes 1, which is again
    // C.
    if (i < children->count() && childAt(children, i) == child) {
      ++i;
    } else if (unsigned int now = children->indexOfObject(child); now != CCArray::kNotFound) {
      i = now + 1;
    }
  }
}

void runScriptHandler(int handler, int event) {
  // A handler id of 0 means none is registered. Without a script engine the event is dropped
  // silently.
  if (!handler) return;
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->executeFunctionWithIntegerData(handler, event);
  }
}

}  // namespace

CCNode::CCNode() {
  m_tTransform = m_tInverse = CCAffineTransformMakeIdentity();
  std::fill(std::begin(m_pTransformGL), std::end(m_pTransformGL), 0.0f);
}

CCNode::~CCNode() {
  // The node owns its handler id: nobody else can release it now.
  CCNode::unregisterScriptHandler();
  CC_SAFE_RELEASE(m_pCamera);
  CC_SAFE_RELEASE(m_pGrid);
  if (m_pChildren) {
    // A child retained elsewhere can outlive this node and would otherwise keep a pointer to freed
    // memory.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i) childAt(m_pChildren, i)->setParent(nullptr);
    m_pChildren->release();
  }
}

// The result is autoreleased, so the caller must retain it or add it to a parent to keep it.
CCNode* CCNode::node() {
  auto* result = new CCNode();
  result->autorelease();
  return result;
}

// Three caches hang on the same inputs: the affine matrix, its inverse and the OpenGL form. Each
// has its own flag because each is rebuilt by a different reader. A setter that changes position,
// rotation, scale, skew, anchor or size must come through here, or the node keeps drawing at its
// old place.
void CCNode::setAllTransformsDirty() {
  m_bIsTransformDirty = m_bIsInverseDirty = m_bIsTransformGLDirty = true;
}

// Transform and geometry

int CCNode::getZOrder() { return m_nZOrder; }

float CCNode::getVertexZ() { return m_fVertexZ / CC_CONTENT_SCALE_FACTOR(); }

// Kept in pixels only. No matrix is marked dirty because transform applies this depth as a
// separate translation.
void CCNode::setVertexZ(float vertexZ) { m_fVertexZ = vertexZ * CC_CONTENT_SCALE_FACTOR(); }

float CCNode::getRotation() { return m_fRotation; }

void CCNode::setRotation(float rotation) {
  m_fRotation = rotation;
  setAllTransformsDirty();
}

// Reports the X scale, which speaks for both axes only while they are equal.
float CCNode::getScale() { return m_fScaleX; }

void CCNode::setScale(float scale) {
  m_fScaleX = m_fScaleY = scale;
  setAllTransformsDirty();
}

float CCNode::getScaleX() { return m_fScaleX; }

void CCNode::setScaleX(float scaleX) {
  m_fScaleX = scaleX;
  setAllTransformsDirty();
}

float CCNode::getScaleY() { return m_fScaleY; }

void CCNode::setScaleY(float scaleY) {
  m_fScaleY = scaleY;
  setAllTransformsDirty();
}

const CCPoint& CCNode::getPosition() { return m_tPosition; }

// Both units are stored so that neither getter has to convert: at scale factor 2, (10, 20) in
// points gives (20, 40) in pixels. The matrices are built from the pixel value.
void CCNode::setPosition(const CCPoint& position) {
  m_tPosition = position;
  float factor = CC_CONTENT_SCALE_FACTOR();
  m_tPositionInPixels = factor == 1.0f ? position : ccpMult(position, factor);
  setAllTransformsDirty();
}

const CCPoint& CCNode::getPositionInPixels() { return m_tPositionInPixels; }

void CCNode::setPositionInPixels(const CCPoint& position) {
  m_tPositionInPixels = position;
  float factor = CC_CONTENT_SCALE_FACTOR();
  m_tPosition = factor == 1.0f ? position : ccpMult(position, 1.0f / factor);
  setAllTransformsDirty();
}

CCPoint CCNode::getPositionLua() { return m_tPosition; }

void CCNode::getPosition(float* x, float* y) {
  if (x) *x = m_tPosition.x;
  if (y) *y = m_tPosition.y;
}

float CCNode::getPositionX() { return m_tPosition.x; }

float CCNode::getPositionY() { return m_tPosition.y; }

// Going through setPosition keeps the pixel copy and the dirty flags in step.
void CCNode::setPositionX(float x) { setPosition(ccp(x, m_tPosition.y)); }

void CCNode::setPositionY(float y) { setPosition(ccp(m_tPosition.x, y)); }

void CCNode::setPosition(float x, float y) { setPosition(ccp(x, y)); }

void CCNode::setPositionInPixels(float x, float y) { setPositionInPixels(ccp(x, y)); }

float CCNode::getSkewX() { return m_fSkewX; }

void CCNode::setSkewX(float skewX) {
  m_fSkewX = skewX;
  setAllTransformsDirty();
}

float CCNode::getSkewY() { return m_fSkewY; }

void CCNode::setSkewY(float skewY) {
  m_fSkewY = skewY;
  setAllTransformsDirty();
}

CCArray* CCNode::getChildren() { return m_pChildren; }

unsigned int CCNode::getChildrenCount() { return m_pChildren ? m_pChildren->count() : 0; }

// The camera is made on first request and belongs to the node. From then on transform calls it on
// each visit without an active grid, so merely asking for it adds work.
CCCamera* CCNode::getCamera() {
  if (!m_pCamera) m_pCamera = new CCCamera();
  return m_pCamera;
}

CCGridBase* CCNode::getGrid() { return m_pGrid; }

void CCNode::setGrid(CCGridBase* grid) {
  // Retain comes before release so that setting the current grid again cannot free it.
  CC_SAFE_RETAIN(grid);
  CC_SAFE_RELEASE(m_pGrid);
  m_pGrid = grid;
}

bool CCNode::getIsVisible() { return m_bIsVisible; }

void CCNode::setIsVisible(bool visible) { m_bIsVisible = visible; }

const CCPoint& CCNode::getAnchorPoint() { return m_tAnchorPoint; }

void CCNode::setAnchorPoint(const CCPoint& point) {
  if (CCPoint::CCPointEqualToPoint(point, m_tAnchorPoint)) return;
  m_tAnchorPoint = point;
  // The anchor is a fraction of the content size; this is the same spot in pixels. A 100 by 50
  // pixel node with anchor (0.5, 0.5) gets (50, 25).
  m_tAnchorPointInPixels = ccp(m_tContentSizeInPixels.width * point.x,
                               m_tContentSizeInPixels.height * point.y);
  setAllTransformsDirty();
}

const CCPoint& CCNode::getAnchorPointInPixels() { return m_tAnchorPointInPixels; }

const CCSize& CCNode::getContentSize() { return m_tContentSize; }

void CCNode::setContentSize(const CCSize& size) {
  if (CCSize::CCSizeEqualToSize(size, m_tContentSize)) return;
  m_tContentSize = size;
  float factor = CC_CONTENT_SCALE_FACTOR();
  m_tContentSizeInPixels =
      factor == 1.0f ? size : CCSizeMake(size.width * factor, size.height * factor);
  // The anchor in pixels depends on the size, so it has to be worked out again although the
  // fraction is unchanged.
  m_tAnchorPointInPixels = ccp(m_tContentSizeInPixels.width * m_tAnchorPoint.x,
                               m_tContentSizeInPixels.height * m_tAnchorPoint.y);
  setAllTransformsDirty();
}

const CCSize& CCNode::getContentSizeInPixels() { return m_tContentSizeInPixels; }

void CCNode::setContentSizeInPixels(const CCSize& size) {
  if (CCSize::CCSizeEqualToSize(size, m_tContentSizeInPixels)) return;
  m_tContentSizeInPixels = size;
  float factor = CC_CONTENT_SCALE_FACTOR();
  m_tContentSize = factor == 1.0f ? size : CCSizeMake(size.width / factor, size.height / factor);
  m_tAnchorPointInPixels = ccp(m_tContentSizeInPixels.width * m_tAnchorPoint.x,
                               m_tContentSizeInPixels.height * m_tAnchorPoint.y);
  setAllTransformsDirty();
}

bool CCNode::getIsRunning() { return m_bIsRunning; }

CCNode* CCNode::getParent() { return m_pParent; }

// The parent is not retained: it already owns the child through its array, and a second owning
// link would keep both alive for ever.
void CCNode::setParent(CCNode* parent) { m_pParent = parent; }

bool CCNode::getIsRelativeAnchorPoint() { return m_bIsRelativeAnchorPoint; }

void CCNode::setIsRelativeAnchorPoint(bool relative) {
  m_bIsRelativeAnchorPoint = relative;
  setAllTransformsDirty();
}

int CCNode::getTag() { return m_nTag; }

void CCNode::setTag(int tag) { m_nTag = tag; }

void* CCNode::getUserData() { return m_pUserData; }

void CCNode::setUserData(void* data) { m_pUserData = data; }

// Life cycle. The passes read the children's count again each step and
// survive a handler that changes the children (see forEachChild).

void CCNode::onEnter() {
  // Children enter before the node's own timers and actions resume and before its script handler
  // runs, so that handler finds them already entered.
  forEachChild(m_pChildren, [](CCNode* child) { child->onEnter(); });
  resumeSchedulerAndActions();
  m_bIsRunning = true;
  runScriptHandler(m_nScriptHandler, kCCNodeOnEnter);
}

void CCNode::onEnterTransitionDidFinish() {
  forEachChild(m_pChildren, [](CCNode* child) { child->onEnterTransitionDidFinish(); });
}

void CCNode::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the handler runs. If the handler removes this node, removeChild sees that it
  // has stopped and does not call onExit a second time.
  m_bIsRunning = false;
  runScriptHandler(m_nScriptHandler, kCCNodeOnExit);
  forEachChild(m_pChildren, [](CCNode* child) { child->onExit(); });
}

void CCNode::cleanup() {
  // onExit only pauses actions and timers, so a node removed without cleanup picks them up again
  // when it next enters. After this call there is nothing left to resume.
  CCActionManager::sharedManager()->removeAllActionsFromTarget(this);
  CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
  forEachChild(m_pChildren, [](CCNode* child) { child->cleanup(); });
}

void CCNode::registerScriptHandler(int handler) {
  // The earlier handler is given back to the engine first, since its id would be lost once
  // overwritten.
  unregisterScriptHandler();
  m_nScriptHandler = handler;
}

void CCNode::unregisterScriptHandler() {
  if (!m_nScriptHandler) return;
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->removeLuaHandler(m_nScriptHandler);
  }
  m_nScriptHandler = 0;
}

// Children

void CCNode::insertChild(CCNode* child, int z) {
  // Keeps the array in ascending z order, with equal values in the order they were added.
  // Appending covers the common case. Otherwise the child goes before the first larger value:
  // adding z 0 to children with 0, 0, 2 puts it at index 2. The array must already exist.
  auto* last = static_cast<CCNode*>(m_pChildren->lastObject());
  if (!last || last->getZOrder() <= z) {
    m_pChildren->addObject(child);
  } else {
    for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
      if (childAt(m_pChildren, i)->getZOrder() > z) {
        m_pChildren->insertObject(child, i);
        break;
      }
    }
  }
  child->m_nZOrder = z;
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
  if (!child) return;
  // A node lives in one children array only.
  if (child->m_pParent || child == this) {
    CCLog("CCNode::addChild: the child already has a parent; not added");
    return;
  }
  // An ancestor as child would make the tree a cycle.
  for (CCNode* at = m_pParent; at != nullptr; at = at->m_pParent) {
    if (at == child) {
      CCLog("CCNode::addChild: the child is an ancestor of this node; not added");
      return;
    }
  }
  if (!m_pChildren) {
    m_pChildren = new CCArray();
    m_pChildren->initWithCapacity(4);
  }
  // Tag, parent and colour multiplier are set before onEnter, so the child's handlers see a node
  // that is fully in the tree.
  insertChild(child, zOrder);
  child->m_nTag = tag;
  child->setParent(this);
  child->recursiveUpdateCombinedColorMultiplier(m_tCombinedColorMultiplier);
  // The child missed this node's own onEnter pass, so it gets both calls here. Under a node that
  // is not running it waits for that pass.
  if (m_bIsRunning) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void CCNode::addChild(CCNode* child, int zOrder) {
  if (child) addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child) {
  // The shorter overloads fall back on the z order and tag the child already carries.
  if (child) addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
  // Only a direct child is removed; a deeper descendant or a stranger is ignored.
  if (!m_pChildren || !child || !m_pChildren->containsObject(child)) return;
  // A child whose exit handler removes it again has already left: a second
  // onExit would run the handler again, without end.
  if (m_bIsRunning && child->m_bIsRunning) child->onExit();
  if (cleanup) child->cleanup();
  // The link is cut while the array still holds the child, because removeObject may drop the last
  // reference and destroy it.
  child->setParent(nullptr);
  m_pChildren->removeObject(child);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
  // With duplicate tags only the first match goes; the others stay.
  if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
  // The parent's array may hold the last reference, so this node may no longer exist when the call
  // returns.
  if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
  if (!m_pChildren || m_pChildren->count() == 0) return;
  // The children stay in the array while they are told to leave, and it is emptied in one step
  // afterwards. That saves shifting the rest for each child removed.
  forEachChild(m_pChildren, [this, cleanup](CCNode* child) {
    if (m_bIsRunning && child->m_bIsRunning) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
  });
  m_pChildren->removeAllObjects();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
  if (!m_pChildren || !child || !m_pChildren->containsObject(child)) return;
  // The array may be the only owner, so an extra reference carries the child across the gap
  // between removal and insertion. It does not exit or enter again, and it lands behind siblings
  // of equal z.
  child->retain();
  m_pChildren->removeObject(child);
  insertChild(child, zOrder);
  child->release();
}

CCNode* CCNode::getChildByTag(int tag) {
  // Searches direct children only and returns the first match in z order.
  for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i) {
    CCNode* child = childAt(m_pChildren, i);
    if (child->m_nTag == tag) return child;
  }
  return nullptr;
}

// Actions and scheduling

CCAction* CCNode::runAction(CCAction* action) {
  // On a node that is not running the action is added paused, and onEnter resumes it. The same
  // pointer is handed back so that calls can be chained.
  CCActionManager::sharedManager()->addAction(action, this, !m_bIsRunning);
  return action;
}

void CCNode::stopAllActions() { CCActionManager::sharedManager()->removeAllActionsFromTarget(this); }

void CCNode::stopAction(CCAction* action) { CCActionManager::sharedManager()->removeAction(action); }

void CCNode::stopActionByTag(int tag) {
  CCActionManager::sharedManager()->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
  return CCActionManager::sharedManager()->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions() {
  return CCActionManager::sharedManager()->numberOfRunningActionsInTarget(this);
}

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
  // As with actions, the timer starts paused unless the node is running.
  CCScheduler::sharedScheduler()->scheduleUpdateForTarget(this, priority, !m_bIsRunning);
}

void CCNode::unscheduleUpdate() { CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(this); }

void CCNode::schedule(SEL_SCHEDULE selector, ccTime interval) {
  CCScheduler::sharedScheduler()->scheduleSelector(selector, this, interval, !m_bIsRunning);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
  if (!selector) return;
  CCScheduler::sharedScheduler()->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
  CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
  CCScheduler::sharedScheduler()->pauseTarget(this);
  CCActionManager::sharedManager()->pauseTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
  CCScheduler::sharedScheduler()->resumeTarget(this);
  CCActionManager::sharedManager()->resumeTarget(this);
}

// Drawing

void CCNode::draw() {}

void CCNode::visit() {
  // An invisible node hides its whole subtree, since the children are visited only from here.
  if (!m_bIsVisible) return;
  glPushMatrix();
  if (m_pGrid && m_pGrid->isActive()) {
    m_pGrid->beforeDraw();
    transformAncestors();
  }
  transform();

  if (m_bIgnoreAlpha) {
    m_fCombinedAlpha = 1.0f;
  } else {
    // Must be settled before the children are visited, as they multiply by it: alpha 0.5 under a
    // parent at 0.5 gives 0.25.
    m_fCombinedAlpha = m_pParent ? m_fAlpha * m_pParent->m_fCombinedAlpha : m_fAlpha;
  }

  // Loose plain sprites in a row join one run and draw together; the run is
  // drawn before anything else draws or moves the matrix.
  CCSpriteRun& run = CCSpriteRun::shared();
  // The index is passed by reference so that the second call goes on where the first stopped. With
  // z orders -2, -1, 0, 3 the first call ends at index 2, draw runs, and the second call takes the
  // last two. This works only because the array is sorted.
  auto visitChildren = [&](unsigned int& i, bool belowZeroOnly) {
    for (; m_pChildren && i < m_pChildren->count(); ++i) {
      CCNode* child = childAt(m_pChildren, i);
      if (belowZeroOnly && child->m_nZOrder >= 0) break;
      // A child that joins the run is not visited; the flush draws it.
      if (run.join(child)) continue;
      run.flush();
      child->visit();
    }
    // Sprites still waiting must be drawn now, before the node's own draw or the matrix pop that
    // follows.
    run.flush();
  };
  unsigned int i = 0;
  visitChildren(i, true);
  draw();
  visitChildren(i, false);

  if (m_pGrid && m_pGrid->isActive()) m_pGrid->afterDraw(this);
  glPopMatrix();
}

void CCNode::transform() {
  // The OpenGL matrix is rebuilt only after a change; a node at rest just multiplies the cached
  // one.
  if (m_bIsTransformGLDirty) {
    CCAffineTransform t = nodeToParentTransform();
    CGAffineToGL(&t, m_pTransformGL);
    m_bIsTransformGLDirty = false;
  }
  glMultMatrixf(m_pTransformGL);
  if (m_fVertexZ != 0.0f) glTranslatef(0, 0, m_fVertexZ);

  // With an active grid, the grid applies the camera after drawing.
  if (m_pCamera && !(m_pGrid && m_pGrid->isActive())) {
    bool aroundAnchor = !isZero(m_tAnchorPointInPixels);
    // The camera works around the anchor point: the origin is moved there, the camera applied, and
    // the origin moved back.
    if (aroundAnchor) glTranslatef(m_tAnchorPointInPixels.x, m_tAnchorPointInPixels.y, 0);
    m_pCamera->locate();
    if (aroundAnchor) glTranslatef(-m_tAnchorPointInPixels.x, -m_tAnchorPointInPixels.y, 0);
  }
}

void CCNode::transformAncestors() {
  if (!m_pParent) return;
  // The recursion reaches the root before it multiplies anything. OpenGL applies the last
  // multiplied matrix to the vertices first, so the outermost node has to come first.
  m_pParent->transformAncestors();
  m_pParent->transform();
}

// Transforms

CCAffineTransform CCNode::nodeToParentTransform() {
  if (!m_bIsTransformDirty) return m_tTransform;
  // Each step added here acts on a point before the earlier ones, so read from the bottom up:
  // shift by the anchor, scale, skew, rotate, then move to the position. With position (100, 100),
  // scale 2 and anchor (10, 10) in pixels, the anchor itself lands on (100, 100) and the node's
  // origin on (80, 80).
  CCAffineTransform t = CCAffineTransformMakeIdentity();
  if (!m_bIsRelativeAnchorPoint && !isZero(m_tAnchorPointInPixels)) {
    // Offsets the anchor shift at the end, so an unscaled, unrotated node has its origin, not its
    // anchor, at the position. Rotation and scale still turn around the anchor.
    t = CCAffineTransformTranslate(t, m_tAnchorPointInPixels.x, m_tAnchorPointInPixels.y);
  }
  if (!isZero(m_tPositionInPixels)) {
    t = CCAffineTransformTranslate(t, m_tPositionInPixels.x, m_tPositionInPixels.y);
  }
  // Positive degrees turn clockwise on the screen.
  if (m_fRotation != 0.0f) t = CCAffineTransformRotate(t, -m_fRotation * kRadiansPerDegree);
  if (m_fSkewX != 0.0f || m_fSkewY != 0.0f) {
    CCAffineTransform skew = CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kRadiansPerDegree),
                                                   std::tan(m_fSkewX * kRadiansPerDegree), 1.0f,
                                                   0.0f, 0.0f);
    // Skew goes in front of what is built so far, so it acts before rotation and after scale.
    t = CCAffineTransformConcat(skew, t);
  }
  if (m_fScaleX != 1.0f || m_fScaleY != 1.0f) t = CCAffineTransformScale(t, m_fScaleX, m_fScaleY);
  if (!isZero(m_tAnchorPointInPixels)) {
    t = CCAffineTransformTranslate(t, -m_tAnchorPointInPixels.x, -m_tAnchorPointInPixels.y);
  }
  m_tTransform = t;
  m_bIsTransformDirty = false;
  return m_tTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
  // Has its own flag because the forward matrix may have been rebuilt, and its flag cleared,
  // without the inverse being asked for.
  if (m_bIsInverseDirty) {
    m_tInverse = CCAffineTransformInvert(nodeToParentTransform());
    m_bIsInverseDirty = false;
  }
  return m_tInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
  CCAffineTransform t = nodeToParentTransform();
  // Walks from the node outwards, applying its own matrix first and the root's last. The result is
  // not cached: a change in an ancestor does not mark its descendants dirty.
  for (CCNode* p = getParent(); p; p = p->getParent()) {
    t = CCAffineTransformConcat(t, p->nodeToParentTransform());
  }
  return t;
}

CCAffineTransform CCNode::worldToNodeTransform() {
  return CCAffineTransformInvert(nodeToWorldTransform());
}

// Conversions

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
  float factor = CC_CONTENT_SCALE_FACTOR();
  if (factor == 1.0f) return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
  // The matrices are in pixels, so the point is scaled up, transformed and scaled down. At factor
  // 2, for a root node at x = 10 points, world x = 15 becomes 30 pixels, then 10, then 5 points.
  CCPoint point = CCPointApplyAffineTransform(ccpMult(worldPoint, factor), worldToNodeTransform());
  return ccp(point.x / factor, point.y / factor);
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
  float factor = CC_CONTENT_SCALE_FACTOR();
  if (factor == 1.0f) return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
  CCPoint point = CCPointApplyAffineTransform(ccpMult(nodePoint, factor), nodeToWorldTransform());
  return ccp(point.x / factor, point.y / factor);
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
  float factor = CC_CONTENT_SCALE_FACTOR();
  // Measures from the anchor instead of the bottom left corner: with the anchor at (10, 10)
  // points, a hit at (12, 10) becomes (2, 0).
  CCPoint anchor = ccp(m_tAnchorPointInPixels.x / factor, m_tAnchorPointInPixels.y / factor);
  return ccpSub(convertToNodeSpace(worldPoint), anchor);
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
  float factor = CC_CONTENT_SCALE_FACTOR();
  CCPoint anchor = ccp(m_tAnchorPointInPixels.x / factor, m_tAnchorPointInPixels.y / factor);
  return convertToWorldSpace(ccpAdd(nodePoint, anchor));
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
  CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return convertToNodeSpace(point);
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
  CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return convertToNodeSpaceAR(point);
}

CCRect CCNode::boundingBoxInPixels() {
  // Covers the node's own content only, not its children. The result is the upright box around the
  // transformed corners, so a 100 by 50 node turned by 90 degrees gives 50 by 100.
  CCRect rect(0, 0, m_tContentSizeInPixels.width, m_tContentSizeInPixels.height);
  return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCRect CCNode::boundingBox() { return divided(boundingBoxInPixels(), CC_CONTENT_SCALE_FACTOR()); }

// Touch hooks

bool CCNode::isContextSizeAsActualContextSize() { return true; }

bool CCNode::isTouchHitSelf(const CCPoint& worldPoint) {
  if (!isContextSizeAsActualContextSize()) return false;
  // Testing in node space takes rotation, scale and skew into account, so the hit area is the real
  // shape and not its bounding box.
  CCPoint point = convertToNodeSpace(worldPoint);
  return CCRect::CCRectContainsPoint(
      CCRect(0, 0, m_tContentSize.width, m_tContentSize.height), point);
}

bool CCNode::isSureTouchNotInSelf(const CCPoint&) { return false; }

bool CCNode::getIsTouchEnable() { return m_bIsTouchEnable; }

void CCNode::setIsTouchEnable(bool enable) { m_bIsTouchEnable = enable; }

bool CCNode::getIsTouchChildren() { return m_bIsTouchChildren; }

void CCNode::setIsTouchChildren(bool enable) { m_bIsTouchChildren = enable; }

// Bounding rectangles

void CCNode::boundRectInPixels(CCRect& out, bool visibleOnly, bool inParent) {
  bool ownContent = isContextSizeAsActualContextSize();
  float width = m_tContentSizeInPixels.width;
  float height = m_tContentSizeInPixels.height;
  CCRect own(0, 0, width, height);

  // A childless node ends the recursion with its own content, or with an empty rectangle if its
  // size does not stand for real content.
  if (getChildrenCount() == 0) {
    if (!ownContent) {
      out = CCRectZero;
    } else {
      out = inParent ? CCRectApplyAffineTransform(own, nodeToParentTransform()) : own;
    }
    return;
  }

  bool ownBox = ownContent && width > 0 && height > 0;
  // Without a box of its own the node starts inside out, with the minimum far above the maximum,
  // so the first child counted sets all four edges.
  float minX = ownBox ? 0.0f : 2147483648.0f;
  float minY = minX;
  float maxX = ownBox ? width : -2147483648.0f;
  float maxY = ownBox ? height : -2147483648.0f;
  bool counted = false;
  for (unsigned int i = m_pChildren->count(); i-- > 0;) {
    CCNode* child = childAt(m_pChildren, i);
    if (visibleOnly && !child->getIsVisible()) continue;
    CCRect r;
    // The child answers in this node's space, so the boxes can be joined directly. An own box of
    // 100 by 50 and a child reaching from (80, 40) to (130, 70) give 130 by 70 from the origin.
    child->getBoundRecInParentInPixels(r, true);
    minX = std::min(minX, r.origin.x);
    minY = std::min(minY, r.origin.y);
    maxX = std::max(maxX, r.origin.x + r.size.width);
    maxY = std::max(maxY, r.origin.y + r.size.height);
    counted = true;
  }
  // Nothing moved the starting values, and using them would give a huge negative size.
  if (!counted && !ownBox) {
    out = CCRectZero;
    return;
  }
  out = CCRect(minX, minY, maxX - minX, maxY - minY);
  // The joined box is turned into parent space only once it is complete.
  if (inParent) out = CCRectApplyAffineTransform(out, nodeToParentTransform());
}

void CCNode::getBoundRecInParentInPixels(CCRect& out, bool visibleOnly) {
  boundRectInPixels(out, visibleOnly, true);
}

void CCNode::getBoundRectSelfInPixels(CCRect& out, bool visibleOnly) {
  boundRectInPixels(out, visibleOnly, false);
}

void CCNode::getBoundRectInParent(CCRect& out, bool visibleOnly) {
  getBoundRecInParentInPixels(out, visibleOnly);
  // The whole calculation runs in pixels; only the final rectangle is turned into points.
  out = divided(out, CC_CONTENT_SCALE_FACTOR());
}

void CCNode::getBoundRectSelf(CCRect& out, bool visibleOnly) {
  getBoundRectSelfInPixels(out, visibleOnly);
  out = divided(out, CC_CONTENT_SCALE_FACTOR());
}

CCRect CCNode::getBoundRect(bool visibleOnly) {
  CCRect out;
  getBoundRectInParent(out, visibleOnly);
  return out;
}

CCRect CCNode::getBoundRectAsSelf(bool visibleOnly) {
  CCRect out;
  getBoundRectSelf(out, visibleOnly);
  return out;
}

// Colour multiplier

const ccColor4F& CCNode::getColorMultiplier() { return m_tColorMultiplier; }

void CCNode::setColorMultiplier(const ccColor4F& multiplier) {
  m_tColorMultiplier = multiplier;
  m_tCombinedColorMultiplier = multiplier;
  recursiveUpdateCombinedColorMultiplier(ccColor4F{1, 1, 1, 1});
}

void CCNode::recursiveUpdateCombinedColorMultiplier(const ccColor4F& parentCombined) {
  // Colour is combined when it changes and pushed down the tree, so drawing can read a finished
  // value. A red multiplier of 0.5 under a parent at 0.5 gives 0.25, and the children start from
  // that.
  m_tCombinedColorMultiplier = {m_tColorMultiplier.r * parentCombined.r,
                                m_tColorMultiplier.g * parentCombined.g,
                                m_tColorMultiplier.b * parentCombined.b,
                                m_tColorMultiplier.a * parentCombined.a};
  for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i) {
    childAt(m_pChildren, i)->recursiveUpdateCombinedColorMultiplier(m_tCombinedColorMultiplier);
  }
}

}  // namespace crane2d
