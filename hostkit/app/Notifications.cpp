/*
 * Holds the one process-wide instance and resets it by assigning a fresh one.
 */
#include "hostkit/app/Notifications.h"

namespace hostkit {

Notifications& Notifications::shared() {
  static Notifications notifications;
  return notifications;
}

void Notifications::resetForTests() { *this = Notifications(); }

}  // namespace hostkit
