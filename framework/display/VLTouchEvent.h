#ifndef FRAMEWORK_DISPLAY_VLTOUCHEVENT_H
#define FRAMEWORK_DISPLAY_VLTOUCHEVENT_H

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "framework/eventmap/VLEvent.h"

namespace crane2d {
class CCSprite;
}

namespace vortlane {

class VLSimpleSprite;
class VLMovieClip;
class VLBaseButton;
class VLTextNode;

// A touch event bubbling up a node's parents. Holds the node first hit, the
// touch and the engine event; the GL location is fixed when it is made.
class VLTouchEvent : public VLEvent {
 public:
  VLTouchEvent(int type, crane2d::CCTouch* touch, crane2d::CCEvent* event, crane2d::CCNode* origin);
  ~VLTouchEvent() override;

  const char* scriptClassName() const override { return "VLTouchEvent"; }

  crane2d::CCEvent* getPEvent() const { return m_pEvent; }
  crane2d::CCNode* getPOriginTarget() const { return m_pOriginTarget; }
  crane2d::CCTouch* getPTouch() const { return m_pTouch; }
  const crane2d::CCPoint& getTouchLocation() const { return m_tTouchLocation; }
  crane2d::CCPoint getTouchLocationLocal(crane2d::CCNode* node) const;
  // The node whose dispatcher is delivering the event now.
  crane2d::CCNode* getNodeTarget() const;
  crane2d::CCSprite* getSpriteTarget() const;
  VLSimpleSprite* getSimpleSpriteTarget() const;
  VLMovieClip* getMovieClipTarget() const;
  VLBaseButton* getButtonTarget() const;
  VLTextNode* getTextTarget() const;

 private:
  crane2d::CCNode* m_pOriginTarget;
  crane2d::CCTouch* m_pTouch;
  crane2d::CCEvent* m_pEvent;
  crane2d::CCPoint m_tTouchLocation;
};

}  // namespace vortlane

#endif
