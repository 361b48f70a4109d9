/*
 * Renders a node off screen and reads the result back into a mutable texture, moving the node for
 * the duration and then restoring its position.
 */
#include "framework/display/VLDrawTexture.h"

#include "crane2d/misc_nodes/CCRenderTexture.h"
#include "crane2d/platform/CCImage.h"
#include "hostkit/foundation/IntegerRange.h"

using crane2d::CCPoint;
using crane2d::CCRect;

namespace vortlane {

CCTexture2DMutable* VLDrawTexture::drawTexture2DMutableFromNode(crane2d::CCNode* node, const CCRect* given) {
  if (!node) return nullptr;
  const CCPoint position = node->getPosition();
  // Bounds are measured at position zero, so they are relative to the node; a given rectangle is
  // read the same way.
  node->setPosition(crane2d::CCPointZero);
  CCRect rect;
  if (given) {
    rect = *given;
  } else {
    node->getBoundRectInParent(rect, true);
  }
  // Brings the rectangle's corner to the target's origin: bounds starting at (-20, -10) put the
  // node at (20, 10).
  node->setPosition(CCPoint(-rect.origin.x, -rect.origin.y));
  crane2d::CCRenderTexture* target = crane2d::CCRenderTexture::renderTextureWithWidthAndHeight(
      hostkit::clampedFromDouble<int>(rect.size.width), hostkit::clampedFromDouble<int>(rect.size.height));
  if (!target) {
    node->setPosition(position);
    return nullptr;
  }
  target->beginWithClear(0, 0, 0, 0);
  node->visit();
  target->end(false);
  node->setPosition(position);

  crane2d::CCImage image;
  if (!target->getUIImageFromBuffer(&image, 0, 0, 0, 0)) return nullptr;
  auto* texture = new CCTexture2DMutable();
  if (!texture->initWithImage(&image)) {
    texture->release();
    return nullptr;
  }
  // The caller must retain the texture to keep it.
  texture->autorelease();
  return texture;
}

}  // namespace vortlane
