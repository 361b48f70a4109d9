#include "hostkit/device/Identifiers.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>

#include <cstdio>

#include "hostkit/foundation/Uuid.h"

namespace hostkit {

Identifiers& Identifiers::current() {
  static Identifiers ids = [] {
    Identifiers made;
    made.vendorIdentifier = newUuidString();
    return made;
  }();
  return ids;
}

std::string& primaryInterfaceName() {
  static std::string name = "en0";
  return name;
}

namespace {

// Calls `visit` for every address of the primary interface; false when the
// list cannot be read.
template <typename Visit>
bool forEachPrimaryAddress(Visit visit) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || !entry->ifa_name || primaryInterfaceName() != entry->ifa_name) continue;
    visit(*entry->ifa_addr);
  }
  freeifaddrs(list);
  return true;
}

}  // namespace

std::optional<std::string> primaryInterfaceMac() {
  std::optional<std::string> mac;
  forEachPrimaryAddress([&](const sockaddr& address) {
    if (address.sa_family != AF_PACKET) return;
    const auto& link = reinterpret_cast<const sockaddr_ll&>(address);
    if (link.sll_halen < 6) return;
    char text[13];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", link.sll_addr[0], link.sll_addr[1],
                  link.sll_addr[2], link.sll_addr[3], link.sll_addr[4], link.sll_addr[5]);
    mac = text;
  });
  return mac;
}

std::optional<std::string> primaryInterfaceIPv4() {
  std::optional<std::string> ip;
  forEachPrimaryAddress([&](const sockaddr& address) {
    if (address.sa_family != AF_INET) return;
    char text[INET_ADDRSTRLEN];
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) ip = text;
  });
  return ip;
}

}  // namespace hostkit
