#ifndef CRANE2D_TILEMAP_PARALLAX_NODES_CCPARALLAXNODE_H
#define CRANE2D_TILEMAP_PARALLAX_NODES_CCPARALLAXNODE_H

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCArray.h"

namespace crane2d {

// A parallax child's ratio and offset; the child is not retained (the
// parallax node's children hold it).
class CCPointObject : public CCObject {
 public:
  static CCPointObject* pointWithCCPoint(const CCPoint& ratio, const CCPoint& offset);
  bool initWithCCPoint(const CCPoint& ratio, const CCPoint& offset);

  virtual const CCPoint& getRatio() { return m_tRatio; }
  virtual void setRatio(const CCPoint& ratio) { m_tRatio = ratio; }
  virtual const CCPoint& getOffset() { return m_tOffset; }
  virtual void setOffset(const CCPoint& offset) { m_tOffset = offset; }
  virtual CCNode* getChild() { return m_pChild; }
  virtual void setChild(CCNode* child) { m_pChild = child; }

 protected:
  CCPoint m_tRatio;
  CCPoint m_tOffset;
  CCNode* m_pChild = nullptr;
};

// Moves each child by its own ratio of the node's movement plus an offset,
// whenever the node's absolute position changes. Children are added with a
// ratio only.
class CCParallaxNode : public CCNode {
 public:
  CCParallaxNode();
  ~CCParallaxNode() override;

  static CCParallaxNode* node();

  // Adds nothing (logged): a child needs a ratio and an offset.
  void addChild(CCNode* child, int zOrder, int tag) override;
  using CCNode::addChild;
  virtual void addChild(CCNode* child, int zOrder, const CCPoint& ratio, const CCPoint& offset);
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit() override;

  // The array of CCPointObject entries; the setter retains the new array and
  // releases the old one with its entries.
  virtual CCArray* getParallaxArray() { return m_pParallaxArray; }
  virtual void setParallaxArray(CCArray* parallaxArray);
  // The node's position plus those of all its ancestors.
  virtual CCPoint absolutePosition();

 protected:
  CCArray* m_pParallaxArray;
  CCPoint m_tLastPosition;
};

}  // namespace crane2d

#endif
