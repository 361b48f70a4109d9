#ifndef CRANE2D_EFFECTS_CCGRID_H
#define CRANE2D_EFFECTS_CCGRID_H

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCNode;

// The part of a node's grid that the node itself drives: while active, the
// node brackets its subtree with beforeDraw and afterDraw. The mesh, its
// texture and the grabber come with the grid effects; until then an active
// grid draws the subtree as usual.
class CCGridBase : public CCObject {
 public:
  bool isActive() const { return m_bActive; }
  // Switching off has the director apply its projection again.
  void setActive(bool active);

  void beforeDraw();
  void afterDraw(CCNode* target);

 protected:
  bool m_bActive = false;
};

}  // namespace crane2d

#endif
