#ifndef CRANE2D_ACTIONS_CCACTIONSUPPORT_H
#define CRANE2D_ACTIONS_CCACTIONSUPPORT_H

// Helpers the action classes share: the copy protocol and refusals of
// missing arguments.

#include "crane2d/actions/CCAction.h"
#include "crane2d/cocoa/CCAutoreleased.h"

namespace crane2d {
namespace actions {

// The copy protocol: fills the object the zone carries (a subclass's copy
// under construction) or a new T, lets Base copy its part, then `fill` sets
// T's own parameters. The copy is not autoreleased.
template <typename T, typename Base, typename Fill>
CCObject* copyAction(Base* self, CCZone* zone, Fill fill) {
  CCZone* own = nullptr;
  T* copy = nullptr;
  if (zone && zone->m_pCopyObject) {
    copy = static_cast<T*>(zone->m_pCopyObject);
  } else {
    copy = new T();
    zone = own = CCAction::createZone(copy);
  }
  self->Base::copyWithZone(zone);
  fill(copy);
  delete own;
  return copy;
}

// Holds `value` in `slot`: retains the new one before releasing the old.
template <typename T>
void hold(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

// Logs a factory's refusal of a missing action; true when `action` is null.
bool refuseNull(const void* action, const char* factory);

// Logs `message` the first time `flag` is seen unset.
void logOnce(bool* flag, const char* message);

// New autoreleased T, or null when its initialiser refuses.
template <typename T, typename Init>
T* made(Init init) {
  return autoreleasedIfInit(new T(), init);
}

}  // namespace actions
}  // namespace crane2d

#endif
