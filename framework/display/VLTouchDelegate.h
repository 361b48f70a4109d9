#ifndef FRAMEWORK_DISPLAY_VLTOUCHDELEGATE_H
#define FRAMEWORK_DISPLAY_VLTOUCHDELEGATE_H

#include <map>

#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"
#include "framework/display/VLTouchHitList.h"

namespace vortlane {

// The touch layer: turns engine touches into the framework's touch events,
// bubbled from the node under the finger up to the scene.
class VLTouchDelegate : public crane2d::CCLayer {
 public:
  static VLTouchDelegate* instance();
  ~VLTouchDelegate() override;

  bool init();
  void registerWithTouchDispatcher() override;

  bool ccTouchBegan(crane2d::CCTouch* touch, crane2d::CCEvent* event) override;
  void ccTouchMoved(crane2d::CCTouch* touch, crane2d::CCEvent* event) override;
  void ccTouchEnded(crane2d::CCTouch* touch, crane2d::CCEvent* event) override;
  void ccTouchCancelled(crane2d::CCTouch* touch, crane2d::CCEvent* event) override;

  VLTouchHitList* createOrGetVLTouchHitList(crane2d::CCTouch* touch);
  void cleanTouchTrackList(crane2d::CCTouch* touch);

 private:
  std::map<crane2d::CCTouch*, VLTouchHitList*> m_hitLists;
};

}  // namespace vortlane

#endif
