/*
 * Works out the identifiers and network addresses reported for the device. The vendor identifier
 * comes from a file, or is made and written there if the file holds no valid one, and current()
 * keeps the result. The address lookups first settle on an interface name, set by the caller or
 * picked from the system's list, then walk that list through forEachAddress, which leaves the
 * choice of address family to its visitor. A mutex guards the set name.
 */
#include "hostkit/device/Identifiers.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Uuid.h"

namespace hostkit {

namespace {

constexpr const char* kVendorIdentifierFile = "vendor_identifier";

bool isUuidText(const std::string& text) {
  // 32 hex digits and four dashes make 36 characters; digits of either case pass.
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::mutex& interfaceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& configuredInterface() {
  static std::string name;
  return name;
}

// The first interface listed that is up and not a loopback.
std::string firstUpInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "";
  std::string found;
  // Stops at the first match, but leaves the loop normally so that the list is still freed.
  for (ifaddrs* entry = list; entry && found.empty(); entry = entry->ifa_next) {
    if (entry->ifa_name && (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK)) found = entry->ifa_name;
  }
  freeifaddrs(list);
  return found;
}

// Calls `visit` for every address of the interface; false when the list
// cannot be read.
template <typename Visit>
bool forEachAddress(const std::string& name, Visit visit) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An entry may come without an address, and an interface with several addresses has several
    // entries.
    if (!entry->ifa_addr || !entry->ifa_name || name != entry->ifa_name) continue;
    visit(*entry->ifa_addr);
  }
  freeifaddrs(list);
  return true;
}

}  // namespace

Identifiers& Identifiers::current() {
  static Identifiers ids = [] {
    Identifiers made;
    made.vendorIdentifier = installationVendorIdentifier();
    return made;
  }();
  return ids;
}

std::string installationVendorIdentifier() {
  const std::string path = Bundle::mainBundle().documentsPath() + "/" + kVendorIdentifierFile;
  std::string stored;
  if (std::ifstream in{path}; in) std::getline(in, stored);
  // A missing, empty or damaged file fails this test, and a new identifier is made below.
  if (isUuidText(stored)) return stored;
  std::string made = newUuidString();
  writeFileAtomically(path, made.data(), made.size(), 0600);
  return made;
}

std::string primaryInterfaceName() {
  {
    std::lock_guard<std::mutex> lock(interfaceMutex());
    // Returned as a copy while the lock is held; the system's list is read only after the lock is
    // released.
    if (!configuredInterface().empty()) return configuredInterface();
  }
  return firstUpInterface();
}

void setPrimaryInterfaceName(const std::string& name) {
  std::lock_guard<std::mutex> lock(interfaceMutex());
  configuredInterface() = name;
}

MacReading readPrimaryInterfaceMac() {
  MacReading reading;
  const std::string name = primaryInterfaceName();
  if (name.empty() || if_nametoindex(name.c_str()) == 0) return reading;
  // Assumed until the visitor finds an address; an unreadable list overrides it below.
  reading.outcome = MacLookup::NoLinkAddress;
  const bool listed = forEachAddress(name, [&](const sockaddr& address) {
    if (address.sa_family != AF_PACKET) return;
    const auto& link = reinterpret_cast<const sockaddr_ll&>(address);
    if (link.sll_halen < 6) return;
    // Twelve digits and the terminator; bytes 0a 1b 2c 3d 4e 5f give "0a1b2c3d4e5f".
    char text[13];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", link.sll_addr[0], link.sll_addr[1],
                  link.sll_addr[2], link.sll_addr[3], link.sll_addr[4], link.sll_addr[5]);
    reading.digits = text;
    reading.outcome = MacLookup::Found;
  });
  if (!listed) reading.outcome = MacLookup::ListUnreadable;
  return reading;
}

const char* macLookupFailureText(MacLookup outcome) {
  switch (outcome) {
    case MacLookup::Found: return "";
    case MacLookup::NoInterface: return "if_nametoindex failure";
    case MacLookup::ListUnreadable: return "sysctl mgmtInfoBase failure";
    case MacLookup::NoLinkAddress: return "sysctl msgBuffer failure";
  }
  return "";
}

std::optional<std::string> primaryInterfaceMac() {
  MacReading reading = readPrimaryInterfaceMac();
  if (reading.outcome != MacLookup::Found) return std::nullopt;
  return reading.digits;
}

std::optional<std::string> primaryInterfaceIPv4() {
  std::optional<std::string> ip;
  // The result can be ignored: if the list is unreadable, the visitor is not called and ip stays
  // empty.
  forEachAddress(primaryInterfaceName(), [&](const sockaddr& address) {
    if (address.sa_family != AF_INET) return;
    char text[INET_ADDRSTRLEN];
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) ip = text;
  });
  return ip;
}

}  // namespace hostkit
