/*
 * Builds autoreleased events, choosing the event class from the payload type, and ties a script
 * event registration to the native event's lifetime. A caller that wants to keep an event beyond
 * the current autorelease pool must retain it.
 */
#include "framework/eventmap/VLEvent.h"

#include "crane2d/script_support/CCScriptSupport.h"

using crane2d::CCScriptEngineManager;
using crane2d::CCScriptEngineProtocol;

namespace {

template <class Event>
VLEvent* autoreleased(Event* event) {
  event->autorelease();
  return event;
}

}  // namespace

VLEvent* VLEvent::gerVLEvent(int type) { return autoreleased(new VLEvent(type)); }

VLEvent* VLEvent::gerVLEvent(int type, int data) { return autoreleased(new VLEventInt(type, data)); }

VLEvent* VLEvent::gerVLEvent(int type, crane2d::CCObject* object) {
  return autoreleased(new VLEventVLCObject(type, object));
}

VLEvent* VLEvent::gerVLEvent(int type, const std::string& data) {
  return autoreleased(new VLEventString(type, data));
}

VLEvent* VLEvent::gerVLEventLuaEvent(int type, int luaEventIndex) {
  auto* event = new VLEvent(type);
  event->luaEventIndex = luaEventIndex;
  return autoreleased(event);
}

VLEvent::VLEvent(int type) : eventType(type) {}

crane2d::CCObject* VLEvent::liveTarget() const {
  if (pTargert == nullptr) return nullptr;
  // Only the id is looked up; pTargert is not dereferenced, since it may point to a freed object.
  const auto& dispatchers = crane2d::CCObject::eventDispatcherMap;
  return dispatchers.find(m_uTargetID) != dispatchers.end() ? pTargert : nullptr;
}

VLEvent::~VLEvent() {
  // Zero is the default and means no script event is attached, so only positive indexes are
  // unregistered.
  if (luaEventIndex <= 0) return;
  if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
    engine->unRegisterLuaEvent(luaEventIndex);
  }
}
