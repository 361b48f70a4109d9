/*
 * Draws a node and its children inside an optional clip rectangle, and can lay a grey mask over
 * them. visit recomputes the clip for the screen or the render texture being drawn, cuts it to the
 * clip already in force and restores that one afterwards; the static fields carry this state from
 * a node to those nested in it. The grey mask is made on first use, kept as a child and then shown
 * or hidden. The dispatcher and event map are also made on first use and held until the node is
 * destroyed.
 */
#include "framework/display/VLBaseNode.h"

#include <GLES/gl.h>

#include <cmath>

#include "crane2d/CCDirector.h"
#include "crane2d/misc_nodes/CCRenderTexture.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/display/VLDrawTexture.h"
#include "framework/eventmap/VLEventMap.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "framework/movieclip/VLMovieClipFactory.h"

using crane2d::CCNode;
using crane2d::CCPoint;
using crane2d::CCRect;

namespace vortlane {

// These three describe the clip in force and are shared by the whole node tree. visit saves and
// restores them around its children, so they are only meaningful while drawing.
bool VLBaseNode::isSissorActive = false;
CCRect VLBaseNode::activeScissorRect;
int VLBaseNode::activeScissorTarget = 0;
// When true, grey masks skip the rendering of the node and use the stock bitmap.
bool VLBaseNode::isNotUseRenderGrey = false;

namespace {

// One below the largest 32-bit int, which puts the mask over siblings of lower order.
constexpr int kGreyMaskZOrder = 2147483646;

void setGLBox(const CCRect& box) {
  if (crane2d::CCEGLView* view = crane2d::CCDirector::sharedDirector()->getOpenGLView()) {
    view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
  }
}

// `inner` cut to `outer`; may come out with a width or height not positive.
CCRect intersect(const CCRect& inner, const CCRect& outer) {
  CCRect cut = inner;
  if (cut.origin.x < outer.origin.x) {
    cut.size.width -= outer.origin.x - cut.origin.x;
    cut.origin.x = outer.origin.x;
  }
  if (cut.origin.y < outer.origin.y) {
    cut.size.height -= outer.origin.y - cut.origin.y;
    cut.origin.y = outer.origin.y;
  }
  const float outerRight = outer.origin.x + outer.size.width;
  const float outerTop = outer.origin.y + outer.size.height;
  if (cut.origin.x + cut.size.width > outerRight) cut.size.width = outerRight - cut.origin.x;
  if (cut.origin.y + cut.size.height > outerTop) cut.size.height = outerTop - cut.origin.y;
  return cut;
}

// A point of GL's current model-view space in the bound target's pixels.
CCPoint toTargetPixels(const GLfloat* modelView, const GLfloat* projection, const GLint* viewport, const CCPoint& p) {
  GLfloat eye[4], clip[4];
  // GL matrices are stored by columns. The point has z = 0, so the third column (8 + i) adds
  // nothing and is left out.
  for (int i = 0; i < 4; ++i) eye[i] = modelView[i] * p.x + modelView[4 + i] * p.y + modelView[12 + i];
  for (int i = 0; i < 4; ++i) {
    clip[i] =
        projection[i] * eye[0] + projection[4 + i] * eye[1] + projection[8 + i] * eye[2] + projection[12 + i] * eye[3];
  }
  // Avoids a division by zero; for a w of 0 the clip coordinates are used as they are.
  const float w = clip[3] != 0 ? clip[3] : 1.0f;
  // Float noise must not move an edge lying on a pixel border by a pixel.
  auto snap = [](float v) {
    // A value of 99.9996 becomes 100, while 99.5 is kept because it is a real fraction.
    const float nearest = std::round(v);
    return std::fabs(v - nearest) < 1e-3f ? nearest : v;
  };
  // Maps -1..1 onto the viewport: 0 in a viewport starting at 0 and 512 wide gives pixel 256.
  return CCPoint(snap(viewport[0] + (clip[0] / w + 1) * 0.5f * viewport[2]),
                 snap(viewport[1] + (clip[1] / w + 1) * 0.5f * viewport[3]));
}

// Takes the pointer by reference so that it is null afterwards and can't be released twice.
template <class T>
void dropRef(T*& slot) {
  if (slot) slot->release();
  slot = nullptr;
}

}  // namespace

VLBaseNode* VLBaseNode::node() {
  auto* node = new VLBaseNode();
  node->autorelease();
  return node;
}

// The event map goes before the dispatcher it was built with. The mask has a reference here
// besides the one of the child list.
VLBaseNode::~VLBaseNode() {
  dropRef(m_pEventMap);
  dropRef(m_pEventDispatcher);
  dropRef(m_pGreyMask);
  dropRef(m_pScissorMaskNode);
}

// The node takes its own reference, matched in the destructor. A null result isn't remembered, so
// the next call asks again.
VLBaseEventDispatcher* VLBaseNode::getEventDispatcher() {
  if (!m_pEventDispatcher) {
    m_pEventDispatcher = VLObjectEventDispathcerCenter::instance()->createOrGetEventDispatcherByNode(this);
    if (m_pEventDispatcher) m_pEventDispatcher->retain();
  }
  return m_pEventDispatcher;
}

VLEventMap* VLBaseNode::getEventMap() {
  if (!m_pEventMap) m_pEventMap = new VLEventMap(getEventDispatcher());
  return m_pEventMap;
}

void VLBaseNode::mapEventListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                                  SEL_VLEventHandler handler, int priority) {
  getEventMap()->mapListener(dispatcher, type, target, handler, priority);
}

void VLBaseNode::unmapEventListener(IVLEventDispatcher* dispatcher, int type,
                                    crane2d::CCObject* target, SEL_VLEventHandler handler) {
  getEventMap()->unmapListener(dispatcher, type, target, handler);
}

// The rectangle is in this node's own coordinates, as both box methods and isSureTouchNotInSelf
// rely on.
void VLBaseNode::setScissorRect(const CCRect& rect) {
  m_tScissorRect = rect;
  m_bHaveScissorRect = true;
  freshScissorBoxRect();
}

bool VLBaseNode::getScissorRect(CCRect& out) const {
  if (!m_bHaveScissorRect) return false;
  out = m_tScissorRect;
  return true;
}

// Transforms two opposite corners and takes their difference as the size. At world position (10,
// 10), unscaled and with a scale factor of 2, the rectangle (0, 0, 50, 20) gives the box (20, 20,
// 100, 40).
void VLBaseNode::freshScissorBoxRect() {
  const CCRect& r = m_tScissorRect;
  const float f = crane2d::CCDirector::sharedDirector()->getContentScaleFactor();
  const CCPoint origin = convertToWorldSpace(r.origin);
  const CCPoint far = convertToWorldSpace(CCPoint(r.origin.x + r.size.width, r.origin.y + r.size.height));
  m_tScissorBox = CCRect(origin.x * f, origin.y * f, far.x * f - origin.x * f, far.y * f - origin.y * f);
}

// Inside a texture the screen's world space means nothing: the corners go
// through the matrices GL draws this node with, into the texture's pixels.
void VLBaseNode::freshScissorBoxOnTarget() {
  GLfloat modelView[16], projection[16];
  GLint viewport[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Must run before CCNode::visit: the current model-view matrix is then still the parent's, and
  // this transform adds the node's own step.
  const crane2d::CCAffineTransform toParent = nodeToParentTransform();
  const float f = crane2d::CCDirector::sharedDirector()->getContentScaleFactor();
  const CCRect& r = m_tScissorRect;
  auto corner = [&](float x, float y) {
    return toTargetPixels(modelView, projection, viewport,
                          CCPointApplyAffineTransform(CCPoint(x * f, y * f), toParent));
  };
  const CCPoint origin = corner(r.origin.x, r.origin.y);
  const CCPoint far = corner(r.origin.x + r.size.width, r.origin.y + r.size.height);
  m_tScissorBox = CCRect(origin.x, origin.y, far.x - origin.x, far.y - origin.y);
}

// Going through setScissorRect also switches clipping on. With a mask node set,
// setHaveScissorRect(false) therefore lasts only until the next visit.
void VLBaseNode::takeMaskRect() { setScissorRect(m_pScissorMaskNode->getBoundRect(true)); }

// Passing null releases the mask node but leaves the last rectangle in force;
// setHaveScissorRect(false) ends the clipping.
void VLBaseNode::setScissorMaskNode(CCNode* node) {
  if (node == m_pScissorMaskNode) return;
  dropRef(m_pScissorMaskNode);
  if (!node) return;
  node->retain();
  m_pScissorMaskNode = node;
  takeMaskRect();
}

void VLBaseNode::visit() {
  // The mask node may have moved since the last frame, so its bounds are read afresh.
  if (m_pScissorMaskNode) takeMaskRect();
  if (!m_bHaveScissorRect) {
    CCNode::visit();
    return;
  }
  const int target = crane2d::CCRenderTexture::drawingDepth();
  if (target > 0) {
    freshScissorBoxOnTarget();
  } else {
    freshScissorBoxRect();
  }
  // A clip belonging to another target is in different pixels, so the two can't be intersected and
  // this node starts anew.
  if (!isSissorActive || activeScissorTarget != target) {
    // Outermost in this target; a screen clip around a texture pass comes back after it.
    const bool outerActive = isSissorActive;
    const CCRect outerRect = activeScissorRect;
    const int outerTarget = activeScissorTarget;
    glEnable(GL_SCISSOR_TEST);
    activeScissorRect = m_tScissorBox;
    activeScissorTarget = target;
    setGLBox(activeScissorRect);
    isSissorActive = true;
    CCNode::visit();
    glDisable(GL_SCISSOR_TEST);
    isSissorActive = outerActive;
    activeScissorRect = outerRect;
    activeScissorTarget = outerTarget;
    return;
  }
  // Nested clip in the same target: a child can narrow the outer clip but not widen it.
  const CCRect outer = activeScissorRect;
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  activeScissorRect = intersect(m_tScissorBox, outer);
  // Zero, negative and NaN sizes all count as empty. GL refuses a negative scissor size and would
  // keep the old box, so an empty one is set instead. The uncut size stays in activeScissorRect,
  // which makes deeper clips come out empty as well.
  const bool empty = !(activeScissorRect.size.width > 0) || !(activeScissorRect.size.height > 0);
  setGLBox(empty ? CCRect(0, 0, 0, 0) : activeScissorRect);
  CCNode::visit();
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_SCISSOR_TEST);
  activeScissorRect = outer;
  // Siblings drawn next need the outer box back in GL, not just in the static field.
  setGLBox(outer);
}

// True only when a clip is set and the point lies outside it; false doesn't mean that the node was
// hit.
bool VLBaseNode::isSureTouchNotInSelf(const CCPoint& glPoint) {
  if (!m_bHaveScissorRect) return false;
  return !CCRect::CCRectContainsPoint(m_tScissorRect, convertToNodeSpace(glPoint));
}

// The mask is a grey snapshot of the node, or the half-transparent bitmap if rendering is switched
// off or fails. It is cached, so later changes to the node don't show in it until cleanGrey drops
// it. Null means that neither could be made.
CCNode* VLBaseNode::getOrCreateSelfGreyMask() {
  if (m_pGreyMask) return m_pGreyMask;
  CCRect bounds;
  getBoundRectSelf(bounds, true);
  crane2d::CCSprite* mask = nullptr;
  if (!isNotUseRenderGrey) {
    if (CCTexture2DMutable* texture = VLDrawTexture::drawTexture2DMutableFromNode(this, nullptr)) {
      texture->greyScale();
      mask = crane2d::CCSprite::spriteWithTexture(texture);
      if (mask) mask->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    }
  }
  if (!mask) {
    mask = VLMovieClipFactory::getBimapDisplayByName("GreyMaskForBtn.png");
    if (!mask) return nullptr;
    mask->setAlpha(0.5f);
    // The bitmap is 8 by 8: stretch it over the bounds.
    mask->setScaleX(bounds.size.width * 0.125f);
    mask->setScaleY(bounds.size.height * 0.125f);
  }
  mask->setAnchorPoint(CCPoint(0, 0));
  mask->setPosition(bounds.origin);
  mask->setIsTouchChildren(false);
  mask->retain();
  m_pGreyMask = mask;
  return m_pGreyMask;
}

void VLBaseNode::setIsGrey(bool grey) {
  if (grey == m_bIsGrey) return;
  m_bIsGrey = grey;
  if (grey) {
    CCNode* mask = getOrCreateSelfGreyMask();
    if (!mask) return;
    // A mask hidden earlier is still a child and only needs showing again.
    if (!mask->getParent()) addChild(mask, kGreyMaskZOrder);
    mask->setIsVisible(true);
  } else if (m_pGreyMask) {
    m_pGreyMask->setIsVisible(false);
  }
}

// Leaves the grey flag alone: a node that is still grey needs setIsGrey(false) and then true to
// get a new mask.
void VLBaseNode::cleanGrey() {
  if (!m_pGreyMask || m_pGreyMask->getParent() != this) return;
  removeChild(m_pGreyMask, true);
  dropRef(m_pGreyMask);
}

}  // namespace vortlane
