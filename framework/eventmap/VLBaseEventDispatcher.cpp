/*
 * Delivers events to native and script listeners, kept per event type in a list sorted by
 * priority. Adding and removing edit that list, while dispatchEvent walks a copy of it, so
 * listeners may add, remove or dispatch again from inside a call. A hold count on each record
 * keeps it alive for the dispatches still walking it. Adding, removing and dispatching do nothing
 * once the owner is dead.
 */
#include "framework/eventmap/VLBaseEventDispatcher.h"

#include <vector>

#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/eventmap/VLEvent.h"

using crane2d::CCObject;
using crane2d::CCScriptEngineManager;
using crane2d::CCScriptEngineProtocol;

// One registration. The dispatcher owns it and frees it when it is out of the list and its holds
// are back to zero.
struct VLBaseEventDispatcher::Listener {
  int priority;
  SEL_VLEventHandler handler;
  intptr_t target;  // the native target's address, or the script target id
  int functionID;   // 0 for a native listener
  int holds = 0;    // running dispatches that hold this record
  bool removed = false;

  // Priority is not compared, so adding the same listener again with another priority counts as a
  // duplicate and the first priority stays.
  bool matches(intptr_t otherTarget, SEL_VLEventHandler otherHandler, int otherFunction) const {
    return target == otherTarget && handler == otherHandler && functionID == otherFunction;
  }
};

namespace {

// Releases the ids the script side made for one (target, function) pair.
void releaseScriptIds(intptr_t target, int functionID) {
  CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
  if (!engine) return;
  engine->unRegisterVLFunctionTarget(target);
  engine->unRegisterVLFunction(functionID);
}

}  // namespace

// Without an owner the dispatcher stands in for it, and the two equal ids tell
// isDelegateTargetDead that there is no owner to check.
VLBaseEventDispatcher::VLBaseEventDispatcher() : m_pOwner(this), m_uOwnerID(m_uID) {}

VLBaseEventDispatcher::VLBaseEventDispatcher(CCObject* owner)
    : m_pOwner(owner), m_uOwnerID(owner ? owner->m_uID : m_uID) {
  if (!owner) m_pOwner = this;
}

// Frees the records whatever their hold count; dispatchEvent retains the dispatcher so that this
// can't run in the middle of a walk.
VLBaseEventDispatcher::~VLBaseEventDispatcher() {
  for (auto& typeAndList : m_listeners) {
    for (Listener* listener : typeAndList.second) freeListener(listener);
  }
}

VLBaseEventDispatcher* VLBaseEventDispatcher::getNewOne() {
  auto* dispatcher = new VLBaseEventDispatcher();
  dispatcher->autorelease();
  return dispatcher;
}

// Created on first use and never released, so it lasts as long as the process.
VLBaseEventDispatcher* VLBaseEventDispatcher::eventContextDispatcher() {
  static VLBaseEventDispatcher* context = new VLBaseEventDispatcher();
  return context;
}

// Looks the owner up by id and never follows m_pOwner, which may point to a destroyed object. An
// owner without an entry in the map counts as dead.
bool VLBaseEventDispatcher::isDelegateTargetDead() const {
  if (m_uOwnerID == m_uID) return false;
  return CCObject::eventDispatcherMap.find(m_uOwnerID) == CCObject::eventDispatcherMap.end();
}

void VLBaseEventDispatcher::freeListener(Listener* listener) {
  if (listener->functionID > 0) releaseScriptIds(listener->target, listener->functionID);
  delete listener;
}

void VLBaseEventDispatcher::releaseHold(Listener* listener) {
  if (--listener->holds == 0 && listener->removed) freeListener(listener);
}

bool VLBaseEventDispatcher::hasEventListener(int type) {
  auto found = m_listeners.find(type);
  return found != m_listeners.end() && !found->second.empty();
}

void VLBaseEventDispatcher::addEventListener(int type, CCObject* target, SEL_VLEventHandler handler,
                                             int priority, int functionID) {
  if (isDelegateTargetDead() || (!handler && functionID <= 0)) return;
  auto targetValue = reinterpret_cast<intptr_t>(target);
  std::list<Listener*>& list = m_listeners[type];
  for (Listener* existing : list) {
    if (existing->matches(targetValue, handler, functionID)) {
      // The existing record keeps its own ids; those that came with the duplicate are given back
      // here, since no record will hold them.
      if (functionID >= 1) releaseScriptIds(targetValue, functionID);
      return;
    }
  }
  auto* listener = new Listener{priority, handler, targetValue, functionID};
  // Lower numbers run first and equal ones in the order they were added: with 0, 5, 5 in the list,
  // a new 3 goes second and a new 5 last.
  auto position = list.begin();
  while (position != list.end() && (*position)->priority <= priority) ++position;
  list.insert(position, listener);
}

void VLBaseEventDispatcher::removeEventListener(int type, CCObject* target,
                                                SEL_VLEventHandler handler, int functionID) {
  if (isDelegateTargetDead()) return;
  auto found = m_listeners.find(type);
  if (found == m_listeners.end()) return;
  auto targetValue = reinterpret_cast<intptr_t>(target);
  std::list<Listener*>& list = found->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    Listener* listener = *it;
    if (!listener->matches(targetValue, handler, functionID)) continue;
    list.erase(it);
    // A running dispatch still has this record in its copy, so it is only marked, and the last
    // releaseHold frees it.
    if (listener->holds > 0) {
      listener->removed = true;
    } else {
      freeListener(listener);
    }
    return;
  }
}

void VLBaseEventDispatcher::addEventListenerScript(int type, intptr_t targetID, int functionID,
                                                   int priority) {
  if (functionID <= 0) return;
  // The script id merely travels in a pointer type. With a null handler and a positive function
  // id, dispatch takes the script path and doesn't call through it.
  addEventListener(type, reinterpret_cast<CCObject*>(targetID), nullptr, priority, functionID);
}

void VLBaseEventDispatcher::removeEventListenerScript(int type, intptr_t targetID, int functionID) {
  removeEventListener(type, reinterpret_cast<CCObject*>(targetID), nullptr, functionID);
  // Runs whether or not a listener matched, in addition to the release freeListener does for the
  // record.
  releaseScriptIds(targetID, functionID);
}

bool VLBaseEventDispatcher::dispatchEvent(VLEvent* event) {
  if (!event || isDelegateTargetDead()) return false;
  auto found = m_listeners.find(event->eventType);
  if (found == m_listeners.end()) return false;
  event->pTargert = m_pOwner;
  event->m_uTargetID = m_uOwnerID;
  // A listener may destroy the owner and with it this dispatcher.
  retain();

  // Each dispatch walks its own copy; records stay alive while held.
  std::vector<Listener*> snapshot(found->second.begin(), found->second.end());
  // All holds are taken before the first call; otherwise a listener could remove and free one that
  // comes later in the copy. A nested dispatch adds its own hold, so a record can have two or
  // more.
  for (Listener* listener : snapshot) ++listener->holds;
  for (Listener* listener : snapshot) {
    // Stopping skips the remaining calls but not the loop, because each record must still reach
    // releaseHold below.
    if (!event->isStopImmediatePropagation) {
      if (listener->handler) {
        (reinterpret_cast<CCObject*>(listener->target)->*listener->handler)(event);
      } else if (CCScriptEngineProtocol* engine =
                     CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        // A positive index means the event is a script-side one, passed on by that index;
        // otherwise the native event goes over with its class name.
        if (event->luaEventIndex <= 0) {
          engine->executeVLFunctionWithVLEvent(listener->target, listener->functionID, event,
                                               event->scriptClassName());
        } else {
          engine->executeVLFunctionWithLuaEvent(listener->target, listener->functionID,
                                                event->luaEventIndex);
        }
      }
    }
    releaseHold(listener);
  }
  release();
  // release() may have destroyed this dispatcher, so only the local copy is read here. True means
  // that listeners were registered, not that each of them was called.
  return !snapshot.empty();
}
