/*
 * Carries one touch to listeners, with its location and typed access to the target. The
 * constructor retains the origin node, touch and engine event and the destructor releases them, so
 * they stay valid as long as this object does.
 */
#include "framework/display/VLTouchEvent.h"

#include "crane2d/CCDirector.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/display/ui/VLBaseButton.h"
#include "framework/movieclip/VLMovieClip.h"

using crane2d::CCNode;
using crane2d::CCPoint;

namespace vortlane {

namespace {
// Retains and returns in one expression, for use in the initializer list; null passes through.
template <class T>
T* held(T* object) {
  if (object) object->retain();
  return object;
}
}  // namespace

VLTouchEvent::VLTouchEvent(int type, crane2d::CCTouch* touch, crane2d::CCEvent* event, CCNode* origin)
    : VLEvent(type), m_pOriginTarget(held(origin)), m_pTouch(held(touch)), m_pEvent(held(event)) {
  // The location is fixed here, in GL coordinates, and doesn't follow later changes to the touch.
  if (touch) m_tTouchLocation = crane2d::CCDirector::sharedDirector()->convertToGL(touch->locationInView());
}

VLTouchEvent::~VLTouchEvent() {
  if (m_pOriginTarget) m_pOriginTarget->release();
  if (m_pTouch) m_pTouch->release();
  if (m_pEvent) m_pEvent->release();
}

// Without a node the unconverted GL location is returned.
CCPoint VLTouchEvent::getTouchLocationLocal(CCNode* node) const {
  return node ? node->convertToNodeSpace(m_tTouchLocation) : m_tTouchLocation;
}

// Like the getters below, gives null when the target is of another type, so listeners must test
// the result.
CCNode* VLTouchEvent::getNodeTarget() const { return dynamic_cast<CCNode*>(liveTarget()); }

crane2d::CCSprite* VLTouchEvent::getSpriteTarget() const { return dynamic_cast<crane2d::CCSprite*>(liveTarget()); }

VLSimpleSprite* VLTouchEvent::getSimpleSpriteTarget() const { return dynamic_cast<VLSimpleSprite*>(liveTarget()); }

VLMovieClip* VLTouchEvent::getMovieClipTarget() const { return dynamic_cast<VLMovieClip*>(liveTarget()); }
VLBaseButton* VLTouchEvent::getButtonTarget() const { return dynamic_cast<VLBaseButton*>(liveTarget()); }

VLTextNode* VLTouchEvent::getTextTarget() const { return dynamic_cast<VLTextNode*>(liveTarget()); }

}  // namespace vortlane
