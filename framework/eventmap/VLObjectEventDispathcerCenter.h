#ifndef FRAMEWORK_EVENTMAP_VLOBJECTEVENTDISPATHCERCENTER_H
#define FRAMEWORK_EVENTMAP_VLOBJECTEVENTDISPATHCERCENTER_H

#include "crane2d/cocoa/CCObject.h"

class VLBaseEventDispatcher;

namespace vortlane {

// Finds or makes an object's own event dispatcher. The table is the engine's
// CCObject::eventDispatcherMap; the object's destructor drops its entry.
class VLObjectEventDispathcerCenter : public crane2d::CCObject {
 public:
  static VLObjectEventDispathcerCenter* instance();

  VLBaseEventDispatcher* createOrGetEventDispatcherByNode(crane2d::CCObject* object);
  VLBaseEventDispatcher* getEventDispatcherByNode(crane2d::CCObject* object);
  bool haveEventDispatcherByNode(crane2d::CCObject* object);
};

}  // namespace vortlane

#endif
