#ifndef HOSTKIT_DEVICE_DEVICEIDENTITY_H
#define HOSTKIT_DEVICE_DEVICEIDENTITY_H

#include <string>

namespace hostkit {

// What the device's system says about itself beyond the screen facts of
// Device: its system version and mobile carrier. Settable by tests.
struct DeviceIdentity {
  std::string systemName = "iPhone OS";
  std::string systemVersion = "8.1";
  std::string carrierName;  // "" when there is no carrier

  static DeviceIdentity& current();
};

}  // namespace hostkit

#endif
