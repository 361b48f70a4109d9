/*
 * Each entry owns one reference to its node, taken in push and given back in clear, so tracked
 * nodes outlive their removal from the scene.
 */
#include "framework/display/VLTouchHitList.h"

namespace vortlane {

void VLTouchTrack::clear() {
  for (crane2d::CCNode* node : m_nodes) node->release();
  m_nodes.clear();
}

void VLTouchTrack::push(crane2d::CCNode* node) {
  node->retain();
  m_nodes.push_back(node);
}

int VLTouchTrack::indexOf(crane2d::CCNode* node) const {
  for (int i = 0; i < count(); ++i) {
    if (m_nodes[i] == node) return i;
  }
  return -1;
}

}  // namespace vortlane
