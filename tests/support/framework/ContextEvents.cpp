/*
 * Subscribes one object to several event types and turns each event into a short string.
 */
#include "tests/support/framework/ContextEvents.h"

#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"

namespace testsupport {

ContextEvents::ContextEvents(const std::vector<int>& types) : types_(types) {
  for (int type : types_)
    VLBaseEventDispatcher::eventContextDispatcher()->addEventListener(type, this,
                                                                      vlevent_selector(ContextEvents::onEvent), 0, 0);
}

ContextEvents::~ContextEvents() {
  // Removal repeats the same type, target and selector as the registration, so no listener to a
  // destroyed object remains.
  for (int type : types_)
    VLBaseEventDispatcher::eventContextDispatcher()->removeEventListener(type, this,
                                                                         vlevent_selector(ContextEvents::onEvent), 0);
}

void ContextEvents::onEvent(VLEvent* event) {
  // The cast gives null for an event without text. Type 7 with "ok" becomes "7:ok"; without text,
  // or with empty text, it becomes "7:".
  auto* withText = dynamic_cast<VLEventString*>(event);
  seen.push_back(eventRecord(event->eventType, withText ? withText->stringData : ""));
}

std::string eventRecord(int type, const std::string& text) { return std::to_string(type) + ":" + text; }

}  // namespace testsupport
