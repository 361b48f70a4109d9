/*
 * Finds the node under a touch and sends one event up through its parents. hitTest stores the
 * touch in the namespace variables and walks the running scene, genTouchTrackList turns a node
 * into a bottom-to-top track, and dispatchEventBytrackFromBottomToTop delivers along that track.
 * The event's origin is read from pHitNode, so a dispatch relies on the last hitTest having been
 * for the same touch.
 */
#include "framework/display/VLTouchable.h"

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"

using crane2d::CCNode;

namespace vortlane {
namespace touchable {

CCNode* pHitNode = nullptr;
crane2d::CCTouch* pTouch = nullptr;
crane2d::CCEvent* pEvent = nullptr;
crane2d::CCPoint touchLocation;

namespace {

CCNode* childAt(crane2d::CCArray* children, int index) {
  return dynamic_cast<CCNode*>(children->objectAtIndex(static_cast<unsigned int>(index)));
}

}  // namespace

void initOneTouch(crane2d::CCTouch* touch, crane2d::CCEvent* event) {
  pHitNode = nullptr;
  pTouch = touch;
  pEvent = event;
  touchLocation = crane2d::CCDirector::sharedDirector()->convertToGL(touch->locationInView());
}

bool visitChildren(CCNode* node, int depth) {
  if (node->isSureTouchNotInSelf(touchLocation)) return false;
  if (!node->getIsVisible() || !node->getIsTouchEnable()) return false;
  crane2d::CCArray* children = node->getChildren();
  const int count = children ? static_cast<int>(children->count()) : 0;
  // Walks from the last child back and relies on the children being sorted by z-order. With
  // z-orders -1, 0 and 2 the test order is 2, 0, the node itself, then -1.
  int i = count - 1;
  for (; i >= 0; --i) {
    CCNode* child = childAt(children, i);
    if (!child) continue;
    if (child->getZOrder() < 0) break;
    if (visitChildren(child, depth + 1)) return true;
  }
  if (node->isTouchHitSelf(touchLocation)) {
    pHitNode = node;
    return true;
  }
  // The index still stands on the child that broke the first loop, so the children behind the node
  // are tested without repeating any.
  for (; i >= 0; --i) {
    CCNode* child = childAt(children, i);
    if (child && visitChildren(child, depth + 1)) return true;
  }
  return false;
}

CCNode* hitTest(crane2d::CCTouch* touch, crane2d::CCEvent* event) {
  initOneTouch(touch, event);
  CCNode* scene = crane2d::CCDirector::sharedDirector()->getRunningScene();
  if (!scene) return nullptr;
  if (!visitChildren(scene, 0)) pHitNode = scene;
  return pHitNode;
}

int genTouchTrackList(CCNode* node, VLTouchTrack& track) {
  track.clear();
  if (!node) return 0;
  CCNode* start = node;
  for (CCNode* up = node->getParent(); up; up = up->getParent()) {
    // The outermost ancestor that keeps touches from its children wins, and nodes below it are
    // left out. For a button in such a panel, the track is the panel and its parents.
    if (!up->getIsTouchChildren()) start = up;
  }
  for (CCNode* n = start; n; n = n->getParent()) track.push(n);
  return track.count();
}

bool dispatchEventBytrackFromBottomToTop(int type, crane2d::CCTouch* touch, crane2d::CCEvent* event,
                                         const VLTouchTrack& track, int count,
                                         const NodeFilter& filter) {
  auto* touchEvent = new VLTouchEvent(type, touch, event, pHitNode);
  touchEvent->autorelease();
  VLObjectEventDispathcerCenter* registry = VLObjectEventDispathcerCenter::instance();
  // One event object serves the whole walk, and a count larger than the track is cut to its
  // length.
  for (int i = 0; i < count && i < track.count(); ++i) {
    CCNode* node = track.at(i);
    if (filter && !filter(node)) continue;
    if (!registry->haveEventDispatcherByNode(node)) continue;
    registry->getEventDispatcherByNode(node)->dispatchEvent(touchEvent);
    if (touchEvent->isStopstopPropagation) return true;
  }
  return false;
}

}  // namespace touchable
}  // namespace vortlane
