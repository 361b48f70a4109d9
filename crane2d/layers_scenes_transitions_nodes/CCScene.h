#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H

#include "crane2d/base_nodes/CCNode.h"

namespace crane2d {

// The root node of one screen; the director runs one at a time.
class CCScene : public CCNode {
 public:
  CCScene();

  static CCScene* node();
  bool init();
};

}  // namespace crane2d

#endif
