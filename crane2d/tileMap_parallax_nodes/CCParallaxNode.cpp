/*
 * Keeps, beside the normal child list, an array of entries that hold each child's ratio and
 * offset, and uses them to place the children before drawing. addChild with a ratio fills both
 * lists, and the remove methods empty both. visit compares the absolute position with the one it
 * last used and moves the children only when it differs. Entries point to children without
 * retaining them, so an entry must go before its child does.
 */
#include "crane2d/tileMap_parallax_nodes/CCParallaxNode.h"

#include "crane2d/ccMacros.h"
#include "crane2d/platform/CCCommon.h"

namespace crane2d {

CCPointObject* CCPointObject::pointWithCCPoint(const CCPoint& ratio, const CCPoint& offset) {
  CCPointObject* point = new CCPointObject();
  point->initWithCCPoint(ratio, offset);
  point->autorelease();
  return point;
}

bool CCPointObject::initWithCCPoint(const CCPoint& ratio, const CCPoint& offset) {
  m_tRatio = ratio;
  m_tOffset = offset;
  m_pChild = nullptr;
  return true;
}

// The starting last position differs from that of a node at the origin, so the first visit there
// already places the children.
CCParallaxNode::CCParallaxNode() : m_pParallaxArray(new CCArray()), m_tLastPosition(-100, -100) {
  m_pParallaxArray->initWithCapacity(5);
}

CCParallaxNode::~CCParallaxNode() { CC_SAFE_RELEASE(m_pParallaxArray); }

CCParallaxNode* CCParallaxNode::node() {
  CCParallaxNode* node = new CCParallaxNode();
  node->autorelease();
  return node;
}

// A child without a ratio has no place here: nothing is added, nothing said.
void CCParallaxNode::addChild(CCNode* /*child*/, int /*zOrder*/, int /*tag*/) {}

void CCParallaxNode::addChild(CCNode* child, int zOrder, const CCPoint& ratio, const CCPoint& offset) {
  if (child == nullptr) return;
  // Refused before an entry is made: the entry would outlive the refusal.
  if (child->getParent() != nullptr || child == this) {
    CCLog("CCParallaxNode::addChild: the child already has a parent; not added");
    return;
  }
  // The array can be null here after setParallaxArray(nullptr).
  if (m_pParallaxArray == nullptr) setParallaxArray(CCArray::arrayWithCapacity(5));
  CCPointObject* entry = CCPointObject::pointWithCCPoint(ratio, offset);
  entry->setChild(child);
  m_pParallaxArray->addObject(entry);
  const CCPoint& position = getPosition();
  child->setPosition(CCPoint(ratio.x * position.x + offset.x, ratio.y * position.y + offset.y));
  // Names the base class because this class's own three-argument addChild adds nothing.
  CCNode::addChild(child, zOrder, child->getTag());
}

void CCParallaxNode::removeChild(CCNode* child, bool cleanup) {
  // A null child or a missing array gives a count of 0, so the search is skipped.
  const unsigned int count = m_pParallaxArray && child ? m_pParallaxArray->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    auto* entry = static_cast<CCPointObject*>(m_pParallaxArray->objectAtIndex(i));
    if (entry->getChild() != nullptr && entry->getChild()->isEqual(child)) {
      // The entry goes first, while the child is still alive to be compared. Stopping here is
      // enough, since a child that has a parent is refused by addChild and so has one entry, and
      // count is out of date after the removal.
      m_pParallaxArray->removeObjectAtIndex(i);
      break;
    }
  }
  CCNode::removeChild(child, cleanup);
}

void CCParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
  if (m_pParallaxArray) m_pParallaxArray->removeAllObjects();
  CCNode::removeAllChildrenWithCleanup(cleanup);
}

void CCParallaxNode::setParallaxArray(CCArray* parallaxArray) { ccReplaceRetained(m_pParallaxArray, parallaxArray); }

// Only positions are summed, so the scale or rotation of an ancestor has no effect on the result.
CCPoint CCParallaxNode::absolutePosition() {
  CCPoint result = getPosition();
  for (CCNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
    const CCPoint& position = ancestor->getPosition();
    result = CCPoint(result.x + position.x, result.y + position.y);
  }
  return result;
}

void CCParallaxNode::visit() {
  const CCPoint position = absolutePosition();
  if (m_pParallaxArray != nullptr && (position.x != m_tLastPosition.x || position.y != m_tLastPosition.y)) {
    for (unsigned int i = 0; i < m_pParallaxArray->count(); ++i) {
      auto* entry = static_cast<CCPointObject*>(m_pParallaxArray->objectAtIndex(i));
      if (entry->getChild() == nullptr) continue;
      const CCPoint& ratio = entry->getRatio();
      const CCPoint& offset = entry->getOffset();
      // Child positions are relative to this node, so the node's own movement is subtracted first.
      // At x 100 with ratio 0.5 and offset 10 the child gets 50 - 100 + 10 = -40, which puts it at
      // 60 overall, or 100 * 0.5 + 10.
      entry->getChild()->setPosition(
          CCPoint(position.x * ratio.x - position.x + offset.x, position.y * ratio.y - position.y + offset.y));
    }
    m_tLastPosition = position;
  }
  // Drawing comes after the moves, so the children appear at their new places in the same frame.
  CCNode::visit();
}

}  // namespace crane2d
