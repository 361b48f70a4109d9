#ifndef FRAMEWORK_DISPLAY_VLTOUCHHITLIST_H
#define FRAMEWORK_DISPLAY_VLTOUCHHITLIST_H

#include <vector>

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/touch_dispatcher/CCTouch.h"

namespace vortlane {

// Nodes from a start node up to the root, bottom first, each held.
class VLTouchTrack {
 public:
  VLTouchTrack() = default;
  VLTouchTrack(const VLTouchTrack&) = delete;
  VLTouchTrack& operator=(const VLTouchTrack&) = delete;
  ~VLTouchTrack() { clear(); }

  void clear();
  void push(crane2d::CCNode* node);
  void swap(VLTouchTrack& other) { m_nodes.swap(other.m_nodes); }
  int count() const { return static_cast<int>(m_nodes.size()); }
  bool empty() const { return m_nodes.empty(); }
  crane2d::CCNode* at(int index) const { return m_nodes[index]; }
  // Index of `node`, or -1.
  int indexOf(crane2d::CCNode* node) const;

 private:
  std::vector<crane2d::CCNode*> m_nodes;
};

// The down and move tracks of one touch in progress.
class VLTouchHitList : public crane2d::CCObject {
 public:
  explicit VLTouchHitList(crane2d::CCTouch* touch) : m_pTouch(touch) { touch->retain(); }
  ~VLTouchHitList() override { m_pTouch->release(); }

  VLTouchTrack downTrack;
  VLTouchTrack moveTrack;

 private:
  crane2d::CCTouch* m_pTouch;
};

}  // namespace vortlane

#endif
