#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTAGS_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTAGS_H

namespace crane2d {

// Tags of the layers some transitions add to themselves.
constexpr int kSceneFade = static_cast<int>(0xFADEFADEu);
constexpr int kSceneRadial = 0xC001;

}  // namespace crane2d

#endif
