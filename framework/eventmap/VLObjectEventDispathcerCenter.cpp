/*
 * Gives an object its own event dispatcher on first request and finds the same one later. The
 * dispatcher is stored in the engine's table under the object's id, and a flag on the object lets
 * a lookup skip the table when none was made. Table entry and flag are set together and must stay
 * in step.
 */
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"

#include "crane2d/platform/CCCommon.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"

using crane2d::CCLog;
using crane2d::CCObject;

namespace vortlane {

VLObjectEventDispathcerCenter* VLObjectEventDispathcerCenter::instance() {
  static VLObjectEventDispathcerCenter* center = new VLObjectEventDispathcerCenter();
  return center;
}

VLBaseEventDispatcher* VLObjectEventDispathcerCenter::createOrGetEventDispatcherByNode(
    CCObject* object) {
  if (!object) {
    CCLog("panic panic: node is null at VLTouchEventCenter::createOrGetEventDispatcherByNode");
    return nullptr;
  }
  // If the flag is set but the table has no entry, this returns null and does not make a second
  // dispatcher.
  if (object->m_bHasEventDispatcher) return getEventDispatcherByNode(object);
  auto* dispatcher = new VLBaseEventDispatcher(object);
  CCObject::eventDispatcherMap[object->m_uID] = dispatcher;
  object->m_bHasEventDispatcher = true;
  return dispatcher;
}

VLBaseEventDispatcher* VLObjectEventDispathcerCenter::getEventDispatcherByNode(CCObject* object) {
  if (!object) {
    CCLog("panic panic: node is null at VLTouchEventCenter::getEventDispatcherByNode");
    return nullptr;
  }
  if (!object->m_bHasEventDispatcher) return nullptr;
  auto found = CCObject::eventDispatcherMap.find(object->m_uID);
  if (found == CCObject::eventDispatcherMap.end()) return nullptr;
  // The cast is unchecked and relies on the table holding VLBaseEventDispatcher objects, the type
  // stored on creation.
  return static_cast<VLBaseEventDispatcher*>(found->second);
}

bool VLObjectEventDispathcerCenter::haveEventDispatcherByNode(CCObject* object) {
  if (!object) {
    CCLog("panic panic: node is null at VLTouchEventCenter::haveEventDispatcherByNode");
    return false;
  }
  return object->m_bHasEventDispatcher;
}

}  // namespace vortlane
