/*
 * Stores nodes in a sparse map of slot numbers and reports a separate slot count to the base
 * layout, which then makes a cell for filled and empty slots alike. Inserting retains a node, and
 * dropNode undoes that when the slot is cleared or replaced. Structural and size changes mark the
 * positions dirty; those without a refresh argument need a later refresh to show.
 */
#include "framework/display/ui/VLLayoutWithDelayInit.h"

#include <algorithm>
#include <vector>

#include "crane2d/platform/CCCommon.h"

using crane2d::CCNode;
using crane2d::CCPoint;
using crane2d::CCRect;

namespace vortlane {

VLLayoutWithDelayInit* VLLayoutWithDelayInit::node(int direction, float limit, float gapH, float gapV,
                                                   float defaultWidth, float defaultHeight, int wrapMode, int count) {
  auto* layout = new VLLayoutWithDelayInit();
  if (!layout->init(direction, limit, gapH, gapV, defaultWidth, defaultHeight, wrapMode, count)) {
    delete layout;
    return nullptr;
  }
  layout->autorelease();
  return layout;
}

VLLayoutWithDelayInit::~VLLayoutWithDelayInit() {
  // insertElement stores no null node, so the release needs no check.
  for (auto& slot : m_slots) slot.second->release();
}

bool VLLayoutWithDelayInit::init(int direction, float limit, float gapH, float gapV, float defaultWidth,
                                 float defaultHeight, int wrapMode, int count) {
  // No array is handed to the base, since the nodes live in m_slots.
  if (!VLLayoutBase::init(direction, limit, gapH, gapV, wrapMode, nullptr)) return false;
  m_fDefaultWidth = defaultWidth;
  m_fDefaultHeight = defaultHeight;
  // Forces the count into 0 to 1048576: -1 becomes 0.
  m_nElementCount = std::max(0, std::min(count, kMaxElementCount));
  return true;
}

// The slot's reference keeps the node alive while it leaves the stage; the release comes last, as
// it may destroy the node.
void VLLayoutWithDelayInit::dropNode(CCNode* node) {
  makeNodeRemoveFromStage(node);
  node->release();
}

// Replaces what a slot holds instead of pushing later elements along. A null node empties the slot
// and keeps the count. With 3 slots, index 7 raises the count to 8 and leaves 3 to 6 empty, while
// index -1 fills slot 3.
bool VLLayoutWithDelayInit::insertElement(CCNode* node, int index, bool refreshNow) {
  if (index >= kMaxElementCount || (index < 0 && node && m_nElementCount >= kMaxElementCount)) {
    crane2d::CCLog("VLLayoutWithDelayInit::insertElement refused: slot %d is past the limit", index);
    return false;
  }
  if (index >= 0) {
    auto found = m_slots.find(index);
    if (found != m_slots.end()) {
      // Dropping and then retaining the same node could destroy it in between, so this case ends
      // early.
      if (found->second == node) return false;
      CCNode* old = found->second;
      m_slots.erase(found);
      dropNode(old);
    }
  }
  if (node) {
    node->retain();
    if (index >= m_nElementCount) m_nElementCount = index + 1;
    if (index < 0) index = m_nElementCount++;
    m_slots[index] = node;
    // One missing default is enough to take both from this node: 100 by 0 with an 80 by 30 node
    // becomes 80 by 30. The base version is called to measure the node itself, past a fixed size.
    if (m_fDefaultWidth == 0 || m_fDefaultHeight == 0) {
      CCRect rect;
      VLLayoutBase::getElementRect(node, rect);
      m_fDefaultWidth = rect.size.width;
      m_fDefaultHeight = rect.size.height;
    }
  }
  m_bPosDirty = true;
  if (refreshNow) refresh();
  return true;
}

CCNode* VLLayoutWithDelayInit::getElementAtIndex(int index) { return getActualElement(index); }

CCNode* VLLayoutWithDelayInit::getActualElement(int index) {
  auto found = m_slots.find(index);
  return found == m_slots.end() ? nullptr : found->second;
}

void VLLayoutWithDelayInit::getElementRect(CCNode* node, CCRect& out) {
  // One fixed dimension above 0 overrides measuring on both axes: 50 and 0 give every slot 50 by
  // 0.
  if (m_fFixedWidth > 0 || m_fFixedHeight > 0) {
    out = CCRect(0, 0, m_fFixedWidth, m_fFixedHeight);
  } else if (node) {
    VLLayoutBase::getElementRect(node, out);
  } else {
    out = CCRect(0, 0, m_fDefaultWidth, m_fDefaultHeight);
  }
}

void VLLayoutWithDelayInit::setPositionForElement(CCNode* node, const CCRect& cell) {
  if (node) VLLayoutBase::setPositionForElement(node, cell);
}

void VLLayoutWithDelayInit::setPositionForElement(CCNode* node, const CCRect& cell, const CCPoint& origin) {
  if (node) VLLayoutBase::setPositionForElement(node, cell, origin);
}

bool VLLayoutWithDelayInit::removeElement(CCNode* node, bool refreshNow, bool shift) {
  if (!node) return false;
  for (auto& slot : m_slots) {
    // Returning at once matters: the removal changes m_slots and would invalidate the loop.
    if (slot.second == node) return removeElementByIndex(slot.first, refreshNow, shift);
  }
  return false;
}

bool VLLayoutWithDelayInit::removeElementByIndex(int index, bool refreshNow, bool shift) {
  if (index < 0 || index >= m_nElementCount) return false;
  auto found = m_slots.find(index);
  if (found != m_slots.end()) {
    CCNode* node = found->second;
    m_slots.erase(found);
    dropNode(node);
  }
  if (shift) {
    std::map<int, CCNode*> moved;
    // Closes the gap: with slots 1, 3 and 4, removing 3 leaves 1 and 3, the latter being the old
    // 4. The removed index has no entry by now, so no two keys collide.
    for (auto& slot : m_slots) moved[slot.first > index ? slot.first - 1 : slot.first] = slot.second;
    m_slots.swap(moved);
    --m_nElementCount;
  }
  m_bPosDirty = true;
  if (refreshNow) refresh();
  return true;
}

bool VLLayoutWithDelayInit::removeAllExistElement(bool resetCount) {
  std::map<int, CCNode*> slots;
  // Emptied before the nodes are dropped, so m_slots holds no released pointer meanwhile. Without
  // resetCount the slots stay, as empty ones.
  slots.swap(m_slots);
  for (auto& slot : slots) dropNode(slot.second);
  if (resetCount) m_nElementCount = 0;
  m_bPosDirty = true;
  return true;
}

void VLLayoutWithDelayInit::setElementMaxCount(int count) {
  count = std::max(0, std::min(count, kMaxElementCount));
  if (count < m_nElementCount) {
    std::vector<CCNode*> dropped;
    // Going from 5 to 3 drops slots 3 and 4; raising the count just adds empty slots.
    for (auto slot = m_slots.lower_bound(count); slot != m_slots.end();) {
      dropped.push_back(slot->second);
      slot = m_slots.erase(slot);
    }
    for (CCNode* node : dropped) dropNode(node);
  }
  m_nElementCount = count;
  m_bPosDirty = true;
}

// Equal values are skipped so that setting the same size again causes no new layout.
void VLLayoutWithDelayInit::setDirtyWhenChanged(float& field, float value) {
  if (field == value) return;
  field = value;
  m_bPosDirty = true;
}

void VLLayoutWithDelayInit::setIgnoreActualElmentSize(bool on) {
  if (on == m_bIgnoreActualSize) return;
  m_bIgnoreActualSize = on;
  m_bPosDirty = true;
}

void VLLayoutWithDelayInit::setFixedWidth(float width) { setDirtyWhenChanged(m_fFixedWidth, width); }
void VLLayoutWithDelayInit::setFixedHeight(float height) { setDirtyWhenChanged(m_fFixedHeight, height); }
void VLLayoutWithDelayInit::setDefaultElementWidth(float width) { setDirtyWhenChanged(m_fDefaultWidth, width); }
void VLLayoutWithDelayInit::setDefaultElementHeight(float height) { setDirtyWhenChanged(m_fDefaultHeight, height); }

}  // namespace vortlane
