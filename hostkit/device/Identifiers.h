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
  // The installation's (installationVendorIdentifier), read on first use of current().
  std::optional<std::string> vendorIdentifier;

  static Identifiers& current();
};

// The vendor identifier of this installation: made once and kept, owner-only,
// in the file "vendor_identifier" of the writable folder, so every launch
// reads the same one back. When it cannot be kept it still holds for the run.
std::string installationVendorIdentifier();

// The interface whose addresses are reported: the one set, or by default
// the first listed that is up and not a loopback ("" when there is none).
std::string primaryInterfaceName();
// Sets it; "" goes back to the default.
void setPrimaryInterfaceName(const std::string& name);

// How reading the primary interface's hardware address went.
enum class MacLookup {
  Found,
  NoInterface,     // no such interface
  ListUnreadable,  // the system's interface list could not be read
  NoLinkAddress,   // the interface has no link-level address of six bytes
};
struct MacReading {
  MacLookup outcome = MacLookup::NoInterface;
  std::string digits;  // 12 lower-case hex digits when found
};
MacReading readPrimaryInterfaceMac();
// How a failed lookup is told in the log and to the scripts, in the words of
// the system calls a device makes ("" when found).
const char* macLookupFailureText(MacLookup outcome);

// The hardware address of the primary interface as 12 lower-case hex
// digits, or nullopt when it cannot be read.
std::optional<std::string> primaryInterfaceMac();
// Its IPv4 address in dotted form (the last one listed wins), or nullopt.
std::optional<std::string> primaryInterfaceIPv4();

}  // namespace hostkit

#endif
