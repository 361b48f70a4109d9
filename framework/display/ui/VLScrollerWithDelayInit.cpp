/*
 * Scrolls a one-axis list whose elements can be supplied on demand. Touches and motions both go
 * through setScrollDistance, which shifts the layout by m_fDistance; scrolling forward makes it
 * negative when horizontal and positive when vertical. Dragging builds up a speed, and release()
 * turns it into a single motion state (fly, spring back, snap or sprint) that update() advances.
 * checkAndRequestElements keeps a window of wanted indexes around the clip, asks for at most one
 * missing element per call and shows or hides slots as the window moves.
 */
#include "framework/display/ui/VLScrollerWithDelayInit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "crane2d/CCDirector.h"
#include "framework/base/luasupport/VLLuaFunctionDelegate.h"
#include "framework/base/luasupport/VLScriptEngine.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "hostkit/foundation/IntegerRange.h"

using crane2d::CCNode;
using crane2d::CCPoint;
using crane2d::CCRect;

namespace vortlane {

// These defaults hold zero until resetForTests fills them. The constructor copies them, so a later
// change reaches new scrollers only; fixedTimeInnerFactor is the exception, since touchMove reads
// it live.
float VLScrollerWithDelayInit::dampingDefault;
float VLScrollerWithDelayInit::maxSpeedDefault;
float VLScrollerWithDelayInit::fixedTimeInnerFactor;
double VLScrollerWithDelayInit::defaultReturnDuration;
float VLScrollerWithDelayInit::defaultSprintDuration;
float VLScrollerWithDelayInit::defaultDirectionTanTouchMove;
float VLScrollerWithDelayInit::defaultFavFactorForFixedIndexMove;
float VLScrollerWithDelayInit::defaultLeastStartSpeedForSprintMove;
float VLScrollerWithDelayInit::defaultLeastDistanceForTriggerTouchMove;

namespace {

// One above the lowest 32-bit int, so the background node sorts behind siblings with ordinary
// z-orders.
constexpr int kBackgroundZOrder = -2147483647;

// Runs during static initialisation, so the defaults have their values before ordinary code builds
// a scroller.
const bool kDefaultsSet = [] {
  VLScrollerWithDelayInit::resetForTests();
  return true;
}();

// An absolute tolerance, used for speeds and remaining distances to decide that nothing is left to
// animate.
bool nearZero(float value) { return std::fabs(value) < FLT_EPSILON; }

// Takes the pointer by reference and nulls it, so a setter given no new function leaves a clear
// "no callback" state.
void releaseHandle(VLLuaFunctionDelegate*& handle) {
  if (handle) handle->release();
  handle = nullptr;
}

}  // namespace

void VLScrollerWithDelayInit::resetForTests() {
  dampingDefault = 480;
  maxSpeedDefault = 480;
  fixedTimeInnerFactor = 60;
  defaultReturnDuration = 0.6f;
  defaultSprintDuration = 0.2f;
  defaultDirectionTanTouchMove = 10000;
  defaultFavFactorForFixedIndexMove = 0.5f;
  defaultLeastStartSpeedForSprintMove = 120;
  defaultLeastDistanceForTriggerTouchMove = 10;
}

VLScrollerWithDelayInit::VLScrollerWithDelayInit()
    : m_fMaxSpeed(maxSpeedDefault),
      m_fDamping(dampingDefault),
      m_fFavFactor(defaultFavFactorForFixedIndexMove),
      m_fLeastStartDistance(defaultLeastDistanceForTriggerTouchMove),
      m_fLeastSprintSpeed(defaultLeastStartSpeedForSprintMove),
      m_dSprintDuration(defaultSprintDuration),
      m_fReturnDuration(static_cast<float>(defaultReturnDuration)),
      m_fMinTan(-defaultDirectionTanTouchMove),
      m_fMaxTan(defaultDirectionTanTouchMove) {
  (void)kDefaultsSet;
}

// Returns nullptr when init fails; the half-built object is deleted directly because it has not
// yet been handed to autorelease.
VLScrollerWithDelayInit* VLScrollerWithDelayInit::node(int direction, float limit, float gapH, float gapV,
                                                       float defaultWidth, float defaultHeight, int wrapMode, int count,
                                                       bool touchEnabled) {
  auto* scroller = new VLScrollerWithDelayInit();
  if (!scroller->init(direction, limit, gapH, gapV, defaultWidth, defaultHeight, wrapMode, count, touchEnabled)) {
    delete scroller;
    return nullptr;
  }
  scroller->autorelease();
  return scroller;
}

// The listeners hold this object as their target, so they are unmapped before it goes away. The
// background node is released here to balance the retain taken when it was created or set.
VLScrollerWithDelayInit::~VLScrollerWithDelayInit() {
  if (m_bTouchEnabled) setIsScrollerTouchEnable(false);
  if (m_pBgNode) m_pBgNode->release();
  releaseHandle(m_pRequestCallback);
  releaseHandle(m_pInvisibleCallback);
}

bool VLScrollerWithDelayInit::init(int direction, float limit, float gapH, float gapV, float defaultWidth,
                                   float defaultHeight, int wrapMode, int count, bool touchEnabled) {
  if (!VLLayoutWithDelayInit::init(direction, limit, gapH, gapV, defaultWidth, defaultHeight, wrapMode, count)) {
    return false;
  }
  setIsScrollerTouchEnable(touchEnabled);
  // The window end starts at the element count, so the first check with a nearer end hides the
  // slots beyond it.
  m_nWindowEnd = m_nElementCount;
  return true;
}

// The gap goes to the scrolling axis chosen by direction and the other gap is 1; limit and default
// cell sizes are 0.
bool VLScrollerWithDelayInit::initLeaf(int direction, float gap, int count, bool paging) {
  const bool columns = direction == kColumns;
  if (!VLLayoutWithDelayInit::init(direction, 0, columns ? gap : 1, columns ? 1 : gap, 0, 0, 1, count)) return false;
  setIsScrollerTouchEnable(true);
  m_nWindowEnd = m_nElementCount;
  if (paging) {
    // The fields are set directly rather than through setIsMustStopAtFxiedIndex, whose snapNow
    // would already scroll, request elements and send an index event.
    m_bStopAtIndex = true;
    m_nScrollIndex = 0;
  }
  return true;
}

// An all-zero rect leaves clip, background and motion limits as they are and updates just the
// offsets and the buffer. The result is true in either case.
bool VLScrollerWithDelayInit::setVisibleRect(const CCRect& rect, int offsetX, int offsetY, int buffer) {
  if (!CCRect::CCRectEqualToRect(rect, CCRect(0, 0, 0, 0))) {
    setScissorRect(rect);
    // A node already supplied through setPBgNodeForTouchHit is kept as it stands. The extra retain
    // keeps the node alive independently of the child list.
    if (!m_pBgNode) {
      m_pBgNode = CCNode::node();
      m_pBgNode->retain();
      addChild(m_pBgNode, kBackgroundZOrder);
      m_pBgNode->setPosition(rect.origin);
      m_pBgNode->setContentSize(rect.size);
    }
    m_fTopOffset = rect.size.height;
    // Limits scale with the clip's length along the scrolling axis, so the time a full-speed fling
    // takes to stop does not depend on the clip size.
    if (m_bSizeDerivedMotion) {
      const float length = isHorizontal() ? rect.size.width : rect.size.height;
      m_fMaxSpeed = m_fSpeedFactor * length;
      m_fDamping = m_fDampingFactor * length;
    }
  }
  m_fOffsetX = static_cast<float>(offsetX);
  m_fOffsetY = static_cast<float>(offsetY);
  m_fFinalOffsetX = m_fOffsetX;
  m_fFinalOffsetY = m_fOffsetY;
  m_nBuffer = buffer;
  return true;
}

// Retains the new node before releasing the old one, and returns early for the same node. The node
// is not added as a child here; null just clears the reference.
void VLScrollerWithDelayInit::setPBgNodeForTouchHit(CCNode* node) {
  if (node == m_pBgNode) return;
  if (node) node->retain();
  if (m_pBgNode) m_pBgNode->release();
  m_pBgNode = node;
}

// A function id of 0 or less removes the callback, after which requestElement falls back to
// dispatching an event.
void VLScrollerWithDelayInit::setLuaRequestElementCallback(crane2d::VLScriptTargetID target, int function) {
  releaseHandle(m_pRequestCallback);
  if (function > 0) m_pRequestCallback = new VLLuaFunctionDelegate(target, function);
}

void VLScrollerWithDelayInit::setLuaElementInVisibleNotifyCallback(crane2d::VLScriptTargetID target, int function) {
  releaseHandle(m_pInvisibleCallback);
  if (function > 0) m_pInvisibleCallback = new VLLuaFunctionDelegate(target, function);
}

// Returns early when nothing changes, so listeners are not mapped twice. Both "up" event types
// lead to touchUp; if both arrive for one touch, the second finds m_bTouching false and does
// nothing.
void VLScrollerWithDelayInit::setIsScrollerTouchEnable(bool on) {
  if (on == m_bTouchEnabled) return;
  m_bTouchEnabled = on;
  const struct {
    int type;
    SEL_VLEventHandler handler;
  } listeners[] = {
      {TOUCH_EVENT_DOWN, vlevent_selector(VLScrollerWithDelayInit::touchDown)},
      {TOUCH_EVENT_MOVE_ROLL, vlevent_selector(VLScrollerWithDelayInit::touchMove)},
      {TOUCH_EVENT_UP_ANYWAY, vlevent_selector(VLScrollerWithDelayInit::touchUp)},
      {TOUCH_EVENT_UP, vlevent_selector(VLScrollerWithDelayInit::touchUp)},
      {TOUCH_EVENT_MOVE_ROLL_IN, vlevent_selector(VLScrollerWithDelayInit::touchRollIn)},
      {TOUCH_EVENT_MOVE_ROLL_OUT, vlevent_selector(VLScrollerWithDelayInit::touchRollOut)},
  };
  for (const auto& listener : listeners) {
    if (on) {
      mapEventListener(getEventDispatcher(), listener.type, this, listener.handler, 0);
    } else {
      unmapEventListener(getEventDispatcher(), listener.type, this, listener.handler);
    }
  }
}

// ---- distance and bounds

bool VLScrollerWithDelayInit::setScrollDistance(float distance) {
  // NaN or infinity is refused here because it would spread into the offsets and into later
  // distances, which are computed from this one.
  if (!std::isfinite(distance)) return false;
  // Taken before m_fDistance changes, so it measures the travel since the last check up to the
  // previous call.
  const float moved = m_fDistance - m_fLastCheckedDistance;
  m_fDistance = distance;
  if (isHorizontal()) {
    setFinalOffsetX(m_fOffsetX + distance, true);
  } else {
    setFinalOffsetY(m_fOffsetY + distance, true);
  }
  // Checking the window after about one cell of travel saves work on small steps. With a default
  // length of 0 the check runs on each call.
  if (std::fabs(moved) >= defaultLength()) checkAndRequestElements(true);
  getEventDispatcher()->dispatchEvent(VLEvent::gerVLEvent(EVT_SCROLLER_MOVE));
  return true;
}

// Gives the cell's place along the scrolling axis as a value that grows forward, for both axes. A
// cell not laid out yet forces a layout; a negative or still missing index yields 0.
float VLScrollerWithDelayInit::cellPosition(int index) {
  if (index >= static_cast<int>(m_cells.size())) forceCallNextPosition();
  if (index < 0 || index >= static_cast<int>(m_cells.size())) return 0;
  return isHorizontal() ? m_cells[index].origin.x : -m_cells[index].origin.y;
}

float VLScrollerWithDelayInit::distanceOfIndex(int index) {
  // Horizontal: the negated x; vertical: the negated y, which is -A.
  return isHorizontal() ? -cellPosition(index) : cellPosition(index);
}

// Returns the distance unchanged when it is within bounds, which lets callers detect a hit by
// exact comparison. Without a clip, elements or a laid-out last cell there is no bound to apply.
float VLScrollerWithDelayInit::getScrollDistanceInBound(float distance, bool recompute, bool allowOverrun) {
  if (!getHaveScissorRect() || m_nElementCount <= 0) return distance;
  if (recompute) callNextPosition();
  const int last = m_nElementCount - 1;
  if (last >= static_cast<int>(m_cells.size())) forceCallNextPosition();
  if (last >= static_cast<int>(m_cells.size())) return distance;
  const float overrun = allowOverrun ? kOverrun : 0;
  CCRect rect;
  getElementRect(getElementAtIndex(last), rect);
  CCRect clip;
  getScissorRect(clip);
  const CCRect& cell = m_cells[last];
  if (isHorizontal()) {
    if (distance > overrun) return overrun;
    const float end = cell.origin.x + rect.size.width + overrun;
    // With a clip of 300, a last cell at x 900 and width 100, and no overrun, end is 1000, so a
    // distance of -800 becomes -700. When the content is shorter than the clip, min() pins it to
    // the start instead of pushing it to the far edge.
    if (clip.size.width - distance > end) return std::min(clip.size.width - end, overrun);
    return distance;
  }
  if (distance < -overrun) return -overrun;
  const float end = rect.size.height - cell.origin.y - clip.size.height + overrun;
  // The vertical mirror: a last cell at y -900 and height 100 in a clip of 300 gives a limit of
  // 700. max() keeps short content at the start.
  if (distance > end) return std::max(end, -overrun);
  return distance;
}

// Returns true only if the distance had to be changed, so a caller can tell that an end was
// reached.
bool VLScrollerWithDelayInit::checkArriveBoundAndLockScrollDistance(bool recompute, bool allowOverrun) {
  if (!getHaveScissorRect() || m_nElementCount <= 0) return false;
  const float bounded = getScrollDistanceInBound(m_fDistance, recompute, allowOverrun);
  if (bounded == m_fDistance) return false;
  setScrollDistance(bounded);
  return true;
}

// ---- indexes and the element window

int VLScrollerWithDelayInit::getNextIndexWithFavFavAndAtFixedIndex(float distance, float bias) {
  const int count = m_nElementCount;
  if (count <= 0 || !std::isfinite(distance)) return 0;
  auto limited = [count](int index) { return std::max(0, std::min(index, count - 1)); };
  const float p = isHorizontal() ? -distance : distance;
  const float size = defaultLength();
  // Without a default size the cells are searched instead of divided into.
  if (size > 0) {
    const float q = p / size;
    const float whole = std::trunc(q);
    // Tested before the conversion because a larger float does not fit an int; such positions go
    // straight to the first or last cell.
    if (!std::isfinite(q) || std::fabs(whole) > 2147483520.0f) return limited(q < 0 ? 0 : count - 1);
    const int i = hostkit::clampedFromDouble<int>(whole);
    if (q - whole <= 0.01f) return limited(i);
    if ((whole + 1) - q <= 0.01f) return limited(i + 1);
  }
  int lower = -1, upper = -1;
  for (int i = 0; i < count; ++i) {
    const float at = cellPosition(i);
    if (at == p) return i;
    if (at < p) lower = i;
    if (at > p && upper < 0) upper = i;
  }
  if (lower < 0) return 0;
  if (upper < 0) return count - 1;
  // Ratio of the distance past the lower cell to the distance left to the upper. With cells at 0
  // and 100 and p = 60 it is 1.5: bias 0.3 needs more than 2.33 and stays lower, bias -0.3 needs
  // more than 0.43 and goes upper. A bias of 0 gives an infinite threshold, hence the lower cell.
  const float ratio = (p - cellPosition(lower)) / (cellPosition(upper) - p);
  if (bias >= 0) return ratio > 1 / bias - 1 ? upper : lower;
  // Bias -1 leans on the lower cell entirely.
  if (bias + 1 == 0) return lower;
  return ratio > -bias / (bias + 1) ? upper : lower;
}

// Finds the first cell whose leading edge is at or past the clip's start, so a cell cut by that
// edge is not counted. With cells 100 wide, a clip from 0 and a distance of -150, the answer is 2.
// Returns the count if no laid-out cell qualifies.
int VLScrollerWithDelayInit::getLogicVisibleElementStartIndex() {
  if (!getHaveScissorRect() || m_nElementCount <= 0) return 0;
  CCRect clip;
  getScissorRect(clip);
  for (int i = 0; i < m_nElementCount && i < static_cast<int>(m_cells.size()); ++i) {
    const CCRect& cell = m_cells[i];
    if (isHorizontal() ? cell.origin.x + m_fDistance >= clip.origin.x : cell.origin.y + m_fDistance <= clip.origin.y) {
      return i;
    }
  }
  return m_nElementCount;
}

// Finds the first cell whose trailing edge passes the clip's end, so the result is exclusive: with
// the same cells, a clip of 300 and a distance of -150 it is 4, and cells 2 and 3 are fully
// visible.
int VLScrollerWithDelayInit::getLogicVisibleElementEndIndex() {
  if (!getHaveScissorRect() || m_nElementCount <= 0) return m_nElementCount;
  CCRect clip;
  getScissorRect(clip);
  for (int i = 0; i < m_nElementCount && i < static_cast<int>(m_cells.size()); ++i) {
    const CCRect& cell = m_cells[i];
    if (isHorizontal() ? cell.origin.x + cell.size.width + m_fDistance > clip.size.width
                       : cell.origin.y - cell.size.height + m_fDistance < -clip.size.height) {
      return i;
    }
  }
  return m_nElementCount;
}

void VLScrollerWithDelayInit::checkAndRequestElements(bool recompute) {
  if (recompute) callNextPosition();
  m_fLastCheckedDistance = m_fDistance;
  // The extra -1 brings in the cell cut by the leading edge, and the exclusive end index already
  // names the one cut by the trailing edge. Fully visible cells 2 and 3 with no buffer thus give
  // the window 1 to 4.
  const int start = std::max(getLogicVisibleElementStartIndex() - m_nBuffer - 1, 0);
  const int end = std::min(getLogicVisibleElementEndIndex() + m_nBuffer, m_nElementCount - 1);
  for (int i = start; i <= end; ++i) {
    if (!getActualElement(i)) {
      requestElement(i);
      // Stops after the first missing element, so a long empty list does not ask for its whole
      // window in one go.
      break;
    }
  }
  setNeedVisibleStartIndex(start);
  setNeedVisibleEndIndex(end);
  VLLayoutBase::refresh();
}

// A script callback replaces the event altogether: once one is set, no event is sent even if there
// is no script engine.
void VLScrollerWithDelayInit::requestElement(int index) {
  if (m_pRequestCallback) {
    if (crane2d::CCScriptEngineProtocol* engine = scriptEngine()) {
      engine->executeVLScrollerElementCallback(m_pRequestCallback->getTargetID(), m_pRequestCallback->getFunctionID(),
                                               index, this);
    }
    return;
  }
  getEventDispatcher()->dispatchEvent(VLEvent::gerVLEvent(EVT_SCROLLER_DELAY_INIT_REQUIRE_ELEMENT, index));
}

// Works on the half-open range from..to.
void VLScrollerWithDelayInit::showRange(int from, int to, bool visible) {
  // Only existing slots: the range may span the whole list.
  for (auto slot = m_slots.lower_bound(from); slot != m_slots.end() && slot->first < to;) {
    const int index = slot->first;
    CCNode* node = slot->second;
    changeElementVisibleStatus(index, node, visible);
    slot = m_slots.upper_bound(index);  // a callback may change the slots
  }
}

// Touches just the slots between the old and new start: moving from 2 to 5 hides 2, 3 and 4, and
// moving back shows them.
void VLScrollerWithDelayInit::setNeedVisibleStartIndex(int start) {
  if (start > m_nWindowStart) showRange(m_nWindowStart, start, false);
  if (start < m_nWindowStart) showRange(start, m_nWindowStart, true);
  m_nWindowStart = start;
}

// The end is inclusive, hence the + 1 on both sides: going from 9 to 6 hides 7, 8 and 9.
void VLScrollerWithDelayInit::setNeedVisibleEndIndex(int end) {
  if (end < m_nWindowEnd) showRange(end + 1, m_nWindowEnd + 1, false);
  if (end > m_nWindowEnd) showRange(m_nWindowEnd + 1, end + 1, true);
  m_nWindowEnd = end;
}

// The callback reports hiding only, and runs after the node's flag has changed.
void VLScrollerWithDelayInit::changeElementVisibleStatus(int index, CCNode* node, bool visible) {
  node->setIsVisible(visible);
  if (visible || !m_pInvisibleCallback) return;
  if (crane2d::CCScriptEngineProtocol* engine = scriptEngine()) {
    engine->executeVLScrollerElementCallback(m_pInvisibleCallback->getTargetID(), m_pInvisibleCallback->getFunctionID(),
                                             index, this);
  }
}

void VLScrollerWithDelayInit::resetNeedVisibleStatus() {
  const int start = m_nWindowStart;
  const int end = m_nWindowEnd;
  m_nWindowStart = m_nElementCount;
  setNeedVisibleStartIndex(start);
  m_nWindowEnd = -1;
  setNeedVisibleEndIndex(end);
}

// Sends the event on a real change and after storing the index, so a listener reads the new value.
// Negative means "no index" and is not announced.
void VLScrollerWithDelayInit::setScrollIndex(int index) {
  if (index == m_nScrollIndex) return;
  m_nScrollIndex = index;
  if (index >= 0) {
    getEventDispatcher()->dispatchEvent(VLEvent::gerVLEvent(EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE, index));
  }
}

// Refuses an index out of range, unlike the sprint, which clamps it. The animated path sets the
// index at the start of the sprint, and the sprint's end comes back here without animation to land
// exactly.
bool VLScrollerWithDelayInit::setToScrollIndex(int index, bool animated, bool recompute) {
  if (index < 0 || index >= m_nElementCount) return false;
  if (animated) {
    checkAndStartSprintByFixedIndex(index);
    return true;
  }
  if (recompute) callNextPosition();
  setScrollDistance(distanceOfIndex(index));
  checkAndRequestElements(true);
  setScrollIndex(index);
  return true;
}

// A bias of -0.5 makes the threshold ratio 1, so the nearer cell wins and an exact midpoint stays
// with the lower one.
void VLScrollerWithDelayInit::snapNow() {
  setToScrollIndex(getNextIndexWithFavFavAndAtFixedIndex(m_fDistance, -0.5f), false, false);
}

void VLScrollerWithDelayInit::setIsMustStopAtFxiedIndex(bool on) {
  if (on == m_bStopAtIndex) return;
  m_bStopAtIndex = on;
  if (on) {
    snapNow();
  } else {
    // Written directly so that leaving the mode sends no index event.
    m_nScrollIndex = -1;
  }
}

void VLScrollerWithDelayInit::refresh(bool checkElements) {
  if (!checkElements) {
    VLLayoutBase::refresh();
    return;
  }
  checkAndRequestElements(true);
  if (m_bStopAtIndex) snapNow();
}

// Does nothing if the element is already fully visible. Offset 0 brings it to the start of the
// clip. A negative offset counts from the far end: with four cells visible, index 10 and offset -1
// give 10 + 1 - 4 = 7, so 10 becomes the last visible cell.
bool VLScrollerWithDelayInit::makeElementVisibleAtIndex(int index, int offset, bool recompute) {
  if (recompute) callNextPosition();
  const int start = getLogicVisibleElementStartIndex();
  const int end = getLogicVisibleElementEndIndex();
  if (index >= start && index < end) return true;
  if (m_nElementCount <= 0) return false;
  int target = index - offset;
  if (offset < 0) target -= end - start;
  checkAndStartSprintByFixedIndex(std::max(0, std::min(target, m_nElementCount - 1)));
  return true;
}

// ---- touches

void VLScrollerWithDelayInit::press() {
  m_bTouching = true;
  m_fTimer = 0;
  m_fPendingDrag = 0;
  m_bDragging = false;
  m_nMotion = kIdle;
  m_fSpeed = 0;
  unscheduleUpdate();
}

void VLScrollerWithDelayInit::touchDown(VLEvent*) { press(); }

void VLScrollerWithDelayInit::touchRollIn(VLEvent*) {
  // Ignored while already touching, since a second press would throw away the drag in progress.
  if (m_bRollInAsPress && !m_bTouching) press();
}

void VLScrollerWithDelayInit::touchMove(VLEvent* event) {
  auto* touchEvent = dynamic_cast<VLTouchEvent*>(event);
  if (!m_bTouching || !touchEvent || !touchEvent->getPTouch()) return;
  crane2d::CCDirector* director = crane2d::CCDirector::sharedDirector();
  const CCPoint now = director->convertToGL(touchEvent->getPTouch()->locationInView());
  const CCPoint before = director->convertToGL(touchEvent->getPTouch()->previousLocationInView());
  const float along = isHorizontal() ? now.x - before.x : now.y - before.y;
  const float across = isHorizontal() ? now.y - before.y : now.x - before.x;
  if (m_bDirectionCheck) {
    // Guards the division below; a purely sideways move has no travel to apply anyway.
    if (std::fabs(along) < FLT_EPSILON) return;
    const float tangent = across / along;
    if (tangent < m_fMinTan || tangent > m_fMaxTan) return;
  }
  // Averages the new speed with the old to smooth uneven moves. With a factor of 60, moves of 4
  // and then 8 give 240 and then 120 + 240 = 360. A zero speed takes the first value whole, so the
  // start is not halved.
  m_fSpeed = nearZero(m_fSpeed) ? along * fixedTimeInnerFactor : m_fSpeed * 0.5f + along * 0.5f * fixedTimeInnerFactor;
  moveBy(along);
}

void VLScrollerWithDelayInit::moveBy(float along) {
  if (m_bDragging) {
    setScrollDistance(m_fDistance + along);
    return;
  }
  // Small moves are summed with their sign until they reach the threshold, then applied together:
  // with a threshold of 10, moves of 4, 4 and 3 scroll by 11 at once. Until then children keep
  // receiving touches; release() gives them back.
  m_fPendingDrag += along;
  if (std::fabs(m_fPendingDrag) < m_fLeastStartDistance) return;
  setIsTouchChildren(false);
  m_bDragging = true;
  setScrollDistance(m_fDistance + m_fPendingDrag);
  m_fPendingDrag = 0;
}

void VLScrollerWithDelayInit::touchUp(VLEvent*) { release(); }
void VLScrollerWithDelayInit::touchRollOut(VLEvent*) { release(); }

// Ends the gesture once, however many up or roll-out events arrive. With stopping at indexes, a
// fast drag goes one cell on and anything slower settles by bias; otherwise the capped speed
// starts a glide, or a return to the bounds if there is no speed.
void VLScrollerWithDelayInit::release() {
  if (!m_bTouching) return;
  setIsTouchChildren(true);
  if (m_bStopAtIndex) {
    if (m_bDragging && std::fabs(m_fSpeed) >= m_fLeastSprintSpeed) {
      const bool positive = m_fSpeed > 0;
      // Dragging towards positive x goes back to an earlier cell, while dragging towards positive
      // y goes forward, so the sign flips with the axis.
      const int step = isHorizontal() ? (positive ? -1 : 1) : (positive ? 1 : -1);
      checkAndStartSprintByFixedIndex(m_nScrollIndex + step);
    } else {
      checkAndStartReturnFromFixedIndex(m_fSpeed > 0 ? m_fFavFactor : -m_fFavFactor);
    }
  } else {
    m_fSpeed = std::max(-m_fMaxSpeed, std::min(m_fSpeed, m_fMaxSpeed));
    checkAndStartMoveBySpeedWithDamping();
    if (nearZero(m_fSpeed)) checkAndStartReturnFromBoundWhenNeed();
  }
  m_bTouching = false;
  m_bDragging = false;
}

// ---- motions

void VLScrollerWithDelayInit::startMotion(int state) {
  m_nMotion = state;
  scheduleUpdate();
}

void VLScrollerWithDelayInit::stopMotion() {
  m_nMotion = kIdle;
  unscheduleUpdate();
}

void VLScrollerWithDelayInit::checkAndStartMoveBySpeedWithDamping() {
  if (nearZero(m_fSpeed)) return;
  startMotion(kFlying);
}

void VLScrollerWithDelayInit::checkAndStartReturnFromBoundWhenNeed() {
  const float target = getScrollDistanceInBound(m_fDistance, false, false);
  m_fSpringStart = m_fDistance;
  m_fSpringChange = target - m_fDistance;
  m_fTimer = m_fReturnDuration;
  if (nearZero(m_fSpringChange)) {
    // Stops explicitly because a flight that ends inside the bounds also comes through here and
    // still has its update scheduled.
    stopMotion();
  } else if (m_fReturnDuration <= 0) {
    // A zero duration jumps at once, as updateReturingFromBound divides by it.
    setScrollDistance(target);
    stopMotion();
  } else {
    startMotion(kSpringBack);
  }
}

// The index is chosen and announced before the glide begins, so listeners learn the destination
// early.
void VLScrollerWithDelayInit::checkAndStartReturnFromFixedIndex(float bias) {
  const int index = getNextIndexWithFavFavAndAtFixedIndex(m_fDistance, bias);
  setScrollIndex(index);
  m_fSpringStart = m_fDistance;
  m_fSpringChange = distanceOfIndex(index) - m_fDistance;
  m_fTimer = m_fReturnDuration;
  if (nearZero(m_fSpringChange)) {
    stopMotion();
  } else if (m_fReturnDuration <= 0) {
    setScrollDistance(m_fSpringStart + m_fSpringChange);
    stopMotion();
  } else {
    startMotion(kSnapping);
  }
}

void VLScrollerWithDelayInit::checkAndStartSprintByFixedIndex(int index) {
  if (m_nElementCount <= 0) return;
  index = std::max(0, std::min(index, m_nElementCount - 1));
  // Kept apart from m_nScrollIndex so the landing uses the cell this sprint aimed at.
  m_nSprintIndex = index;
  setScrollIndex(index);
  m_fSprintTarget = distanceOfIndex(index);
  m_fTimer = static_cast<float>(m_dSprintDuration);
  if (m_dSprintDuration <= 0) {
    finishSprint();
    return;
  }
  // A constant speed that covers the gap in the set time: 100 units in 0.2 is 500. The zero case
  // has returned above, which avoids the division.
  m_fSpeed = static_cast<float>((m_fSprintTarget - m_fDistance) / m_dSprintDuration);
  startMotion(kSprinting);
}

void VLScrollerWithDelayInit::update(crane2d::ccTime dt) {
  const float step = static_cast<float>(dt);
  switch (m_nMotion) {
    case kFlying: updateMoveByStartSpeedWithDamping(step); break;
    case kSpringBack:
    case kSnapping: updateReturingFromBound(step); break;
    case kSprinting: updateSprintingRun(step); break;
    default: stopMotion();
  }
}

void VLScrollerWithDelayInit::updateMoveByStartSpeedWithDamping(float dt) {
  const float a = m_fSpeed > 0 ? -m_fDamping : m_fDamping;
  float v = m_fSpeed + a * dt;
  // Damping may not reverse the motion; a sign change means the scroller came to rest within this
  // step.
  if (v * m_fSpeed < 0) v = 0;
  // Uses the mean of the old and new speed, which is exact for constant damping: from 480 with
  // damping 480, a step of 0.5 moves 180.
  const float next = m_fDistance + (m_fSpeed + v) * 0.5f * dt;
  // Flight may run past an end by up to kOverrun. A step beyond that is dropped, and the return
  // starts from the last accepted distance.
  if (getScrollDistanceInBound(next, false, true) == next) {
    setScrollDistance(next);
    if (v != 0) {
      m_fSpeed = v;
      return;
    }
  }
  m_fSpeed = 0;
  checkAndStartReturnFromBoundWhenNeed();
}

void VLScrollerWithDelayInit::updateReturingFromBound(float dt) {
  m_fTimer -= dt;
  // Held at 1 so the last step lands on the target, not short of it.
  const float p = std::min(1.0f, (m_fReturnDuration - m_fTimer) / m_fReturnDuration);
  // An ease-out curve: halfway through the time, 2p - p² is already 0.75 of the way, and it
  // reaches exactly 1 at the end.
  setScrollDistance(m_fSpringStart + m_fSpringChange * (2 * p - p * p));
  if (m_fTimer <= 0) finishReturn();
}

void VLScrollerWithDelayInit::finishReturn() {
  stopMotion();
  // Cells may have changed during the glide, so the layout is recomputed before the final clamp
  // without overrun.
  callNextPosition();
  const float bounded = getScrollDistanceInBound(m_fDistance, false, false);
  if (bounded != m_fDistance) setScrollDistance(bounded);
}

void VLScrollerWithDelayInit::updateSprintingRun(float dt) {
  m_fTimer -= dt;
  // The step that uses up the timer is not added; finishSprint sets the target itself, so uneven
  // frames leave no error.
  if (m_fTimer > 0) {
    setScrollDistance(m_fDistance + m_fSpeed * dt);
    return;
  }
  finishSprint();
}

// With stopping at indexes the landing is looked up again from the cell's current position;
// otherwise the distance stored at the start of the sprint is used.
void VLScrollerWithDelayInit::finishSprint() {
  stopMotion();
  if (m_bStopAtIndex) {
    setToScrollIndex(m_nSprintIndex, false, false);
  } else {
    setScrollDistance(m_fSprintTarget);
    checkAndRequestElements(false);
  }
}

}  // namespace vortlane
