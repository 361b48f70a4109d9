#ifndef FRAMEWORK_DISPLAY_VLDRAWTEXTURE_H
#define FRAMEWORK_DISPLAY_VLDRAWTEXTURE_H

#include "crane2d/base_nodes/CCNode.h"
#include "framework/display/CCTexture2DMutable.h"

namespace vortlane {

class VLDrawTexture {
 public:
  // The node and its children drawn into a new autoreleased mutable texture
  // of the rectangle (null: the node's visible bounds), or null.
  static CCTexture2DMutable* drawTexture2DMutableFromNode(crane2d::CCNode* node, const crane2d::CCRect* rect);
};

}  // namespace vortlane

#endif
