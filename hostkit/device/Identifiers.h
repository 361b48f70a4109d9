#ifndef HOSTKIT_DEVICE_IDENTIFIERS_H
#define HOSTKIT_DEVICE_IDENTIFIERS_H

#include <optional>
#include <string>

namespace hostkit {

// The device's advertising and vendor identifiers (upper-case UUID texts).
// Each may be absent, as on a device that withholds it; the advertising one
// is all zeros by default, as when the user limits ad tracking. Tests set them.
struct Identifiers {
  static constexpr const char* kZeroUuid = "00000000-0000-0000-0000-000000000000";

  std::optional<std::string> advertisingIdentifier = std::string(kZeroUuid);
  std::optional<std::string> vendorIdentifier;  // made on first use of current()

  static Identifiers& current();
};

// The name of the interface that stands for the phone's "en0"; settable.
std::string& primaryInterfaceName();

// The hardware address of the primary interface as 12 lower-case hex
// digits, or nullopt when the interface or its link address is missing.
std::optional<std::string> primaryInterfaceMac();
// Its IPv4 address in dotted form (the last one listed wins), or nullopt.
std::optional<std::string> primaryInterfaceIPv4();

}  // namespace hostkit

#endif
