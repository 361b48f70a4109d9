/*
 * Scrolls a grid of nodes inside a clipping rectangle by moving one container node. All items stay
 * in m_pItems, but a window of up to three pages is attached to the container, and visit shifts
 * that window before drawing. touchMove drags the container freely, touchUp starts a glide, and
 * the scheduled update stops the glide and pulls the container back once it leaves the permitted
 * range. initScroller has to run first, as the touch and movement methods do nothing without a
 * container.
 */
#include "framework/display/ui/VLScroller.h"

#include <algorithm>
#include <cmath>

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionMotion.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "hostkit/foundation/IntegerRange.h"

using crane2d::CCArray;
using crane2d::CCNode;
using crane2d::CCPoint;
using crane2d::CCRect;

namespace vortlane {

namespace {

// moveByInertia turns the last drag step into a speed with kGlideSpeedFactor and counts
// kGlideStepSeconds for each braking step.
constexpr float kGlideStepSeconds = 0.5f;
constexpr float kGlideSpeedFactor = 30;
constexpr double kMoveSeconds = 0.5;

float signOf(float value) { return value < 0 ? -1.0f : 1.0f; }

}  // namespace

VLScroller* VLScroller::node(CCArray* items, const CCRect& clip, bool horizontal, int rows, int columns,
                             float cellWidth, float cellHeight, float offsetX, float offsetY,
                             const crane2d::CCSize& contentSize) {
  auto* scroller =
      new VLScroller(items, clip, horizontal, rows, columns, cellWidth, cellHeight, offsetX, offsetY, contentSize);
  // Runs after the constructor because it attaches the first m_nAttachedCount items, using the
  // clip and cell sizes set there.
  scroller->initScroller();
  scroller->autorelease();
  return scroller;
}

VLScroller::VLScroller() : m_pItems(CCArray::array()) {
  m_pItems->retain();
  resetAttachedCount();
}

VLScroller::VLScroller(CCArray* items, const CCRect& clip, bool horizontal, int rows, int columns, float cellWidth,
                       float cellHeight, float offsetX, float offsetY, const crane2d::CCSize& contentSize)
    : m_pItems(items ? CCArray::arrayWithArray(items) : CCArray::array()),
      m_bHorizontal(horizontal),
      m_nColumns(columns),
      m_nRows(rows),
      m_fCellHeight(cellHeight),
      m_fCellWidth(cellWidth),
      m_fOffsetX(offsetX),
      m_fOffsetY(offsetY),
      m_fInertia(kInertiaWithArguments),
      m_tContentSize(contentSize) {
  m_pItems->retain();
  resetAttachedCount();
  setScissorRect(clip);
}

VLScroller::~VLScroller() {
  // initScroller creates the container and maps the listeners together, so a container means there
  // are listeners to unmap.
  if (m_pContainer) {
    unmapEventListener(getEventDispatcher(), TOUCH_EVENT_MOVE_SENSITIVE, this, vlevent_selector(VLScroller::touchMove));
    unmapEventListener(getEventDispatcher(), TOUCH_EVENT_UP_ANYWAY, this, vlevent_selector(VLScroller::touchUp));
    m_pContainer->stopAllActions();
  }
  stopAllActions();
  m_pItems->release();
}

void VLScroller::resetAttachedCount() {
  // A page count from the scripts may be anything: keep the product sane.
  const long long page = static_cast<long long>(std::max(m_nRows, 0)) * std::max(m_nColumns, 0);
  // Three pages leave room for one before and one after the current page. 2 rows by 3 columns give
  // 18 for 50 items, and 10 for 10 items.
  m_nAttachedCount = static_cast<int>(std::min<long long>(3 * page, itemCount()));
}

void VLScroller::initScroller() {
  // A second call would map the listeners twice, so it ends here.
  if (m_pContainer) return;
  setContentSize(m_tContentSize);
  m_pContainer = VLBaseNode::node();
  m_pContainer->setPosition(CCPoint(0, 0));
  addChild(m_pContainer);
  for (int i = 0; i < m_nAttachedCount; ++i) attach(i);
  mapEventListener(getEventDispatcher(), TOUCH_EVENT_MOVE_SENSITIVE, this, vlevent_selector(VLScroller::touchMove), 0);
  mapEventListener(getEventDispatcher(), TOUCH_EVENT_UP_ANYWAY, this, vlevent_selector(VLScroller::touchUp), 0);
}

float VLScroller::clipHeight() const {
  CCRect clip;
  return getScissorRect(clip) ? clip.size.height : 0;
}

// Horizontal grids fill each column from the top: with 2 rows, 100 by 50 cells and no offsets,
// index 4 lies at (200, 50) and index 5 at (200, 0). Vertical grids fill rows downwards from the
// clip's top edge: with 3 columns and a clip 200 high, index 4 lies at (100, 100).
CCPoint VLScroller::calcPosition(int index) const {
  const int rows = std::max(m_nRows, 1);
  const int columns = std::max(m_nColumns, 1);
  if (m_bHorizontal) {
    return CCPoint(m_fOffsetX + m_fCellWidth * static_cast<float>(index / rows),
                   m_fCellHeight * static_cast<float>(rows - 1 - index % rows) + m_fOffsetY);
  }
  return CCPoint(m_fCellWidth * static_cast<float>(index % columns) + m_fOffsetX,
                 clipHeight() - m_fCellHeight * static_cast<float>(index / columns + 1) + m_fOffsetY);
}

CCNode* VLScroller::itemAt(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return static_cast<CCNode*>(m_pItems->objectAtIndex(static_cast<unsigned int>(index)));
}

void VLScroller::attach(int index) {
  CCNode* item = itemAt(index);
  if (!item || !m_pContainer) return;
  item->setPosition(calcPosition(index));
  // An item that already has a parent keeps it and is just repositioned.
  if (!item->getParent()) m_pContainer->addChild(item);
}

void VLScroller::detach(int index) {
  CCNode* item = itemAt(index);
  // No cleanup, since the item may come back when the window returns; m_pItems keeps it alive.
  if (item && m_pContainer && item->getParent() == m_pContainer) m_pContainer->removeChild(item, false);
}

int VLScroller::getCurrentIndex() const {
  if (!m_pContainer) return 0;
  const CCPoint at = m_pContainer->getPosition();
  // A zero cell size has no pages to count.
  const float cell = m_bHorizontal ? m_fCellWidth : m_fCellHeight;
  if (cell == 0) return 0;
  // The container moves left or up as the list advances. At x = -250 with cells 100 wide this
  // gives 2 columns, and with 2 rows index 4. Dragged past the start, the result is negative;
  // refreshItems raises its window start to 0.
  const float steps = std::floor(m_bHorizontal ? -at.x / cell : at.y / cell);
  if (!std::isfinite(steps) || std::fabs(steps) > 1e9f) return 0;
  return hostkit::clampedFromDouble<int>(steps) * (m_bHorizontal ? m_nRows : m_nColumns);
}

void VLScroller::refreshItems() {
  if (!m_pContainer) return;
  int start = std::max(getCurrentIndex() - pageItems(), 0);
  // Near the end the window is held back so that it stays full: with 50 items, 18 attached and a
  // page of 6, index 40 asks for 34 but gets 32, which covers 32 to 49.
  if (start > m_nFirstAttached) start = std::max(std::min(start, itemCount() - m_nAttachedCount), 0);
  if (start > m_nFirstAttached) {
    // Detaches what falls off in front: moving from 20 to 32 these are 20 to 31. Going back from
    // 20 to 10 with 18 attached, the other branch detaches 28 to 37.
    for (int i = m_nFirstAttached; i < start; ++i) detach(i);
  } else if (start < m_nFirstAttached) {
    for (int i = start + m_nAttachedCount; i < m_nFirstAttached + m_nAttachedCount; ++i) detach(i);
  }
  for (int i = start; i < start + m_nAttachedCount; ++i) attach(i);
  m_nFirstAttached = start;
}

void VLScroller::visit() {
  // Refreshing first makes the attached items match the container's position in the same frame.
  refreshItems();
  VLBaseNode::visit();
}

void VLScroller::addItem(CCNode* node, int index) {
  if (!node) return;
  if (index < 0 || index >= itemCount()) {
    m_pItems->addObject(node);
    index = itemCount() - 1;
  } else {
    m_pItems->insertObject(node, static_cast<unsigned int>(index));
  }
  // Must follow the insertion, since the number of items caps the window.
  resetAttachedCount();
  if (index >= m_nFirstAttached && index < m_nFirstAttached + m_nAttachedCount) attach(index);
  refreshPositions();
}

void VLScroller::addItems(CCArray* nodes, int index) {
  if (!nodes) return;
  for (unsigned int k = 0; k < nodes->count(); ++k) {
    addItem(static_cast<CCNode*>(nodes->objectAtIndex(k)), index < 0 ? -1 : index + static_cast<int>(k));
  }
}

void VLScroller::removeItem(int index) {
  CCNode* item = itemAt(index);
  if (!item) return;
  // Cleaned up, unlike in detach, as the item is leaving the scroller. This comes before the array
  // drops its reference to the item.
  if (m_pContainer && item->getParent() == m_pContainer) m_pContainer->removeChild(item, true);
  m_pItems->removeObjectAtIndex(static_cast<unsigned int>(index));
  resetAttachedCount();
  refreshPositions();
}

void VLScroller::removeItem(CCNode* node) {
  if (!node) return;
  const unsigned int index = m_pItems->indexOfObject(node);
  if (index != CCArray::kNotFound) removeItem(static_cast<int>(index));
}

void VLScroller::exchangeItems(int i, int j) {
  if (!itemAt(i) || !itemAt(j)) return;
  m_pItems->exchangeObjectAtIndex(static_cast<unsigned int>(i), static_cast<unsigned int>(j));
  refreshPositions();
}

void VLScroller::refreshPositions() {
  for (int i = 0; i < itemCount(); ++i) itemAt(i)->setPosition(calcPosition(i));
  m_nFirstAttached = 0;
  refreshItems();
  // Pulls the container back when the list has become shorter than the current scroll position.
  update(0);
}

// Keeps the container between the first and the last page. For 10 items in 1 row, 3 columns of
// width 100 and no offset, the last item is at 900, so x runs from -700 to 0. For 10 items in 1
// column, cell height 50 and a clip of 200, y runs from 0 to 300. With countTest, a list of no
// more items than m_nColumns, or m_nRows when vertical, goes to 0 instead of the bound.
CCPoint VLScroller::clamped(CCPoint at, bool countTest) const {
  const int count = itemCount();
  const CCPoint last = count > 0 ? calcPosition(count - 1) : CCPoint(0, 0);
  if (m_bHorizontal) {
    const float bound = -(last.x - m_fCellWidth * static_cast<float>(m_nColumns - 1));
    if (at.x > 0) {
      at.x = 0;
    } else if (at.x < bound) {
      at.x = (!countTest || count > m_nColumns) ? bound : 0;
    }
  } else {
    const float bound = -(last.y - m_fOffsetY);
    if (at.y < 0) {
      at.y = 0;
    } else if (at.y > bound) {
      at.y = (!countTest || count > m_nRows) ? bound : 0;
    }
  }
  return at;
}

void VLScroller::update(crane2d::ccTime) {
  if (!m_pContainer) return;
  const CCPoint at = m_pContainer->getPosition();
  const CCPoint bounded = clamped(at, true);
  // Inside the range nothing changes and the schedule stays, so a running glide is checked on the
  // next call too.
  if (bounded.x == at.x && bounded.y == at.y) return;
  m_pContainer->setPosition(bounded);
  // Ends a glide that would otherwise carry the container out again.
  m_pContainer->stopAllActions();
  unscheduleUpdate();
}

// The ease has no inner action yet; moveWithAction supplies it through initWithAction.
void VLScroller::move(float distance) {
  auto* ease = new crane2d::CCEaseIn();
  ease->setRate(0.5f);
  ease->autorelease();
  moveWithAction(ease, distance);
}

// A positive distance moves the container left or down: x -100 and a distance of 150 give -250.
// The target is clamped before the action is made. A null ease gives a plain move.
void VLScroller::moveWithAction(crane2d::CCActionEase* ease, float distance) {
  if (!m_pContainer || !std::isfinite(distance)) return;
  CCPoint target = m_pContainer->getPosition();
  if (m_bHorizontal) {
    target.x -= distance;
  } else {
    target.y -= distance;
  }
  auto* moveTo = crane2d::CCMoveTo::actionWithDuration(kMoveSeconds, clamped(target, false));
  if (!moveTo) return;
  if (!ease) {
    m_pContainer->runAction(moveTo);
    return;
  }
  if (!ease->initWithAction(moveTo)) return;
  m_pContainer->runAction(ease);
}

void VLScroller::setContainerPosition(const CCPoint& position) {
  if (m_pContainer) m_pContainer->setPosition(position);
}

CCPoint VLScroller::getContainerPosition() const { return m_pContainer ? m_pContainer->getPosition() : CCPoint(0, 0); }

void VLScroller::touchMove(VLEvent* event) {
  auto* touchEvent = dynamic_cast<VLTouchEvent*>(event);
  if (!touchEvent || !touchEvent->getPTouch() || !m_pContainer) return;
  // Ends a running glide and its checks, so that the drag alone moves the container and may pass
  // the edges.
  unscheduleUpdate();
  m_pContainer->stopAllActions();
  m_pContainer->setIsTouchChildren(false);
  m_bDragging = true;
  crane2d::CCDirector* director = crane2d::CCDirector::sharedDirector();
  const CCPoint now = director->convertToGL(touchEvent->getPTouch()->locationInView());
  const CCPoint before = director->convertToGL(touchEvent->getPTouch()->previousLocationInView());
  // Opposite to the finger's motion; subtracting it below makes the container follow the finger.
  // Going from 200 to 188 gives 12 and moves the container by -12.
  const float step = m_bHorizontal ? before.x - now.x : before.y - now.y;
  CCPoint at = m_pContainer->getPosition();
  if (m_bHorizontal) {
    at.x -= step;
  } else {
    at.y -= step;
  }
  m_pContainer->setPosition(at);
  m_fLastDragStep = step;
  getEventDispatcher()->dispatchEvent(VLEvent::gerVLEvent(EVT_SCROLLER_MOVE));
}

void VLScroller::touchUp(VLEvent* event) {
  auto* touchEvent = dynamic_cast<VLTouchEvent*>(event);
  if (!touchEvent || !touchEvent->getPTouch() || !m_pContainer) return;
  // Children get their touches back only if a drag had switched them off.
  if (m_bDragging) {
    m_pContainer->setIsTouchChildren(true);
    m_bDragging = false;
  }
  unscheduleUpdate();
  // The glide's target is not clamped, so update is scheduled right after it to stop it at the
  // edge.
  moveByInertia();
  scheduleUpdate();
}

// Sums a speed that falls by m_fInertia per step. With an inertia of 100 and a last step of 12,
// the speed 360 adds 360, 260 and 160 and stops at 60: the container travels -780 in 1.5 seconds.
void VLScroller::moveByInertia() {
  float v = m_fLastDragStep * kGlideSpeedFactor;
  float sum = 0;
  int steps = 0;
  // An inertia of 0 or less would never stop the glide: then there is none.
  if (m_fInertia > 0 && std::fabs(v) > m_fInertia) {
    while (std::fabs(v) > m_fInertia) {
      sum += v;
      v -= m_fInertia * signOf(v);
      ++steps;
    }
  }
  // Cleared so that a later touch without a drag adds no distance.
  m_fLastDragStep = 0;
  CCPoint target = m_pContainer->getPosition();
  if (m_bHorizontal) {
    target.x -= sum;
  } else {
    target.y -= sum;
  }
  auto* glide = crane2d::CCMoveTo::actionWithDuration(steps * kGlideStepSeconds, target);
  if (auto* eased = crane2d::CCEaseExponentialOut::actionWithAction(glide)) m_pContainer->runAction(eased);
}

}  // namespace vortlane
