/*
 * Computes cells for a list of nodes and then moves the nodes into them. Changes to the elements
 * set m_bPosDirty; refresh calls callNextPosition, which rebuilds m_cells and m_origins through
 * layOut when dirty, and then renderPosition, which adopts the nodes as children and places them.
 * Callers that pass refreshNow as false can batch several changes and must call refresh
 * afterwards. Both passes reach the elements through the virtual getElementCount and
 * getElementAtIndex, so a subclass may store them differently.
 */
#include "framework/display/ui/VLLayoutBase.h"

#include <algorithm>

using crane2d::CCArray;
using crane2d::CCNode;
using crane2d::CCPoint;
using crane2d::CCRect;

namespace vortlane {

VLLayoutBase* VLLayoutBase::node(int direction, float limit, float gapH, float gapV, int wrapMode, CCArray* elements) {
  auto* layout = new VLLayoutBase();
  if (!layout->init(direction, limit, gapH, gapV, wrapMode, elements)) {
    // Not autoreleased yet, so it has to be deleted directly.
    delete layout;
    return nullptr;
  }
  layout->autorelease();
  return layout;
}

VLLayoutBase::~VLLayoutBase() {
  if (m_pElements) m_pElements->release();
}

bool VLLayoutBase::init(int direction, float limit, float gapH, float gapV, int wrapMode, CCArray* elements) {
  m_nDirection = direction;
  // The limit bounds the width of rows or the height of columns; the other limit stays 0 and is
  // not read for this direction.
  if (direction == kRows) m_fWidthLimit = limit;
  if (direction == kColumns) m_fHeightLimit = limit;
  m_fGapH = gapH;
  m_fGapV = gapV;
  m_nWrapMode = wrapMode;
  if (elements) {
    m_pElements = CCArray::arrayWithArray(elements);
    m_pElements->retain();
  }
  return true;
}

bool VLLayoutBase::insertElementArr(CCArray* elements, int index, bool refreshNow) {
  if (elements) {
    if (!m_pElements) {
      m_pElements = CCArray::arrayWithArray(elements);
      m_pElements->retain();
    } else {
      for (unsigned int k = 0; k < elements->count(); ++k) {
        // Advancing the index with k keeps the order: three nodes at index 2 go to 2, 3 and 4.
        // Refreshing waits for the end of the batch.
        insertElement(static_cast<CCNode*>(elements->objectAtIndex(k)), index < 0 ? -1 : index + static_cast<int>(k),
                      false);
      }
    }
  }
  m_bPosDirty = true;
  if (refreshNow) refresh();
  return true;
}

bool VLLayoutBase::insertElement(CCNode* node, int index, bool refreshNow) {
  if (!m_pElements) {
    m_pElements = CCArray::array();
    m_pElements->retain();
  }
  // An index past the end appends, so the node is never lost.
  if (index < 0 || index >= static_cast<int>(m_pElements->count())) {
    m_pElements->addObject(node);
  } else {
    m_pElements->insertObject(node, static_cast<unsigned int>(index));
  }
  m_bPosDirty = true;
  if (refreshNow) refresh();
  return true;
}

bool VLLayoutBase::removeElement(CCNode* node, bool refreshNow) {
  if (!m_pElements) return true;
  // Taken off its parent first, while the array still holds its reference to the node.
  makeNodeRemoveFromStage(node);
  m_pElements->removeObject(node);
  m_bPosDirty = true;
  if (refreshNow) refresh();
  return true;
}

int VLLayoutBase::getElementCount() { return m_pElements ? static_cast<int>(m_pElements->count()) : 0; }

CCNode* VLLayoutBase::getElementAtIndex(int index) {
  if (index < 0 || index >= getElementCount()) return nullptr;
  return static_cast<CCNode*>(m_pElements->objectAtIndex(static_cast<unsigned int>(index)));
}

void VLLayoutBase::setFinalOffsetX(float x, bool render) {
  m_fFinalOffsetX = x;
  if (render) renderPosition();
}

void VLLayoutBase::setFinalOffsetY(float y, bool render) {
  m_fFinalOffsetY = y;
  if (render) renderPosition();
}

void VLLayoutBase::callNextPosition() {
  if (!m_bPosDirty) return;
  if (m_nDirection == kColumns) {
    calNextPositionForExtendsH(false);
  } else {
    calNextPositionForExtendsV(false);
  }
  m_bPosDirty = false;
}

// Recomputes even when nothing is dirty, and passes true to get past the fixed-size shortcut in
// layOut as well.
void VLLayoutBase::forceCallNextPosition() {
  if (m_nDirection == kColumns) {
    calNextPositionForExtendsH(true);
  } else {
    calNextPositionForExtendsV(true);
  }
  m_bPosDirty = false;
}

void VLLayoutBase::refresh() {
  callNextPosition();
  renderPosition();
}

void VLLayoutBase::renderPosition() {
  // m_cells may be shorter than the element list when elements were added without a recompute, so
  // the smaller bound wins.
  const int end = std::min(getRenderEndIndex(), static_cast<int>(m_cells.size()));
  for (int i = std::max(getRenderStartIndex(), 0); i < end; ++i) {
    CCNode* element = getElementAtIndex(i);
    if (!element) continue;
    checkElementInLayout(element);
    // m_origins can be empty after the option was switched on without a new layOut; the plain
    // placement is then used.
    if (m_bAutoOffsetAnchorPoint && i < static_cast<int>(m_origins.size())) {
      setPositionForElement(element, m_cells[i], m_origins[i]);
    } else {
      setPositionForElement(element, m_cells[i]);
    }
  }
}

void VLLayoutBase::setIsAutoOffsetAnchorPoint(bool on, bool refreshNow) {
  if (on == m_bAutoOffsetAnchorPoint) return;
  m_bAutoOffsetAnchorPoint = on;
  if (!on) m_origins.clear();
  m_bPosDirty = true;
  if (refreshNow) refresh();
}

void VLLayoutBase::makeNodeRemoveFromStage(CCNode* node) {
  if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

void VLLayoutBase::checkElementInLayout(CCNode* node) {
  if (!node || node->getParent() == this) return;
  // A node can have one parent, so it leaves the old one before it is added here.
  makeNodeRemoveFromStage(node);
  addChild(node);
}

void VLLayoutBase::getElementRect(CCNode* node, CCRect& out) {
  if (!node) {
    out = CCRect(0, 0, 0, 0);
    return;
  }
  // Yields the box relative to the node's own position: an unscaled 40 by 20 node anchored at its
  // centre gives origin (-20, -10).
  node->getBoundRectInParent(out, true);
  out.origin.x -= node->getPosition().x;
  out.origin.y -= node->getPosition().y;
}

void VLLayoutBase::setPositionForElement(CCNode* node, const CCRect& cell) {
  setPositionForElement(node, cell, CCPoint(0, 0));
}

// The cell's y is its top edge and y grows upwards, hence the subtracted height. Cell (50, -25)
// sized 40 by 20 with origin (-20, -10) and no offsets gives (70, -35), so the box spans x 50 to
// 90 and y -45 to -25.
void VLLayoutBase::setPositionForElement(CCNode* node, const CCRect& cell, const CCPoint& origin) {
  node->setPosition(CCPoint(cell.origin.x + m_fFinalOffsetX - origin.x,
                            cell.origin.y + m_fFinalOffsetY - origin.y - cell.size.height + m_fTopOffset));
}

void VLLayoutBase::calNextPositionForExtendsV(bool force) { layOut(force, false); }

void VLLayoutBase::calNextPositionForExtendsH(bool force) { layOut(force, true); }

void VLLayoutBase::layOut(bool force, bool columns) {
  const int count = getElementCount();
  if (count <= 0) return;
  // For elements of one size, an unchanged count is taken to mean unchanged cells, so the old ones
  // are kept unless forced.
  if (!force && m_bFixedSize && static_cast<int>(m_cells.size()) == count) return;
  m_cells.clear();
  m_origins.clear();
  // Along: x in a row, -y in a column; across: the other.
  float along = 0, across = 0, thickest = 0;
  int placed = 0;
  const float limit = columns ? m_fHeightLimit : m_fWidthLimit;
  const float gapAlong = columns ? m_fGapV : m_fGapH;
  const float gapAcross = columns ? m_fGapH : m_fGapV;
  for (int i = 0; i < count; ++i) {
    CCRect rect;
    getElementRect(getElementAtIndex(i), rect);
    if (m_bAutoOffsetAnchorPoint) m_origins.push_back(rect.origin);
    const float length = columns ? rect.size.height : rect.size.width;
    const float thickness = columns ? rect.size.width : rect.size.height;
    // With limit 100, gap 10 and widths of 40, the third element would start at 100 and end at
    // 140. kWrapBefore moves it to the next row; other modes leave it at 100 and wrap after it.
    // Testing placed keeps an element longer than the limit from wrapping away from an empty row.
    if (m_nWrapMode == kWrapBefore && placed > 0 && along + length > limit) {
      across += thickest + gapAcross;
      along = 0;
      placed = 0;
    }
    // The line offset is negated in rows, and the running offset in columns, because both grow
    // downwards from the top-left origin.
    m_cells.push_back(columns ? CCRect(across, -along, rect.size.width, rect.size.height)
                              : CCRect(along, -across, rect.size.width, rect.size.height));
    thickest = std::max(thickest, thickness);
    // Applies in all wrap modes, also when the limit is met exactly. A limit of 0 therefore puts
    // each element on a line of its own.
    if (along + length >= limit) {
      across += thickest + gapAcross;
      along = 0;
      thickest = 0;
      placed = 0;
    } else {
      ++placed;
      along += length + gapAlong;
    }
  }
}

}  // namespace vortlane
