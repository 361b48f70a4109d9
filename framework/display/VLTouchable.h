#ifndef FRAMEWORK_DISPLAY_VLTOUCHABLE_H
#define FRAMEWORK_DISPLAY_VLTOUCHABLE_H

#include <functional>

#include "framework/display/VLTouchHitList.h"

namespace vortlane {
namespace touchable {

// Scratch values of the touch call being handled.
extern crane2d::CCNode* pHitNode;
extern crane2d::CCTouch* pTouch;
extern crane2d::CCEvent* pEvent;
extern crane2d::CCPoint touchLocation;

void initOneTouch(crane2d::CCTouch* touch, crane2d::CCEvent* event);
// Front-to-back hit test below `node`; sets pHitNode and answers true on a hit.
bool visitChildren(crane2d::CCNode* node, int depth);
// The hit node, or the running scene when nothing was hit (null without one).
crane2d::CCNode* hitTest(crane2d::CCTouch* touch, crane2d::CCEvent* event);
// Fills `track` from the node that takes the touch up to the root.
int genTouchTrackList(crane2d::CCNode* node, VLTouchTrack& track);

using NodeFilter = std::function<bool(crane2d::CCNode*)>;
// One event up the first `count` nodes of `track`, to the nodes the filter
// lets through, until a listener stops propagation. True when stopped.
bool dispatchEventBytrackFromBottomToTop(int type, crane2d::CCTouch* touch, crane2d::CCEvent* event,
                                         const VLTouchTrack& track, int count,
                                         const NodeFilter& filter = nullptr);

}  // namespace touchable
}  // namespace vortlane

#endif
