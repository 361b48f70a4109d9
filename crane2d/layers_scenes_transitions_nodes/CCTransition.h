#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITION_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITION_H

#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"

namespace crane2d {

// Stand-in until scene transitions are built: the director only needs to
// recognise a transition scene.
class CCTransitionScene : public CCScene {};

}  // namespace crane2d

#endif
