/*
 * Keeps the single record in a static made on first use.
 */
#include "hostkit/device/DeviceIdentity.h"

namespace hostkit {

DeviceIdentity& DeviceIdentity::current() {
  static DeviceIdentity identity;
  return identity;
}

}  // namespace hostkit
