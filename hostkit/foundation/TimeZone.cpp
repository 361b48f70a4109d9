/*
 * Works out the zone name afresh on each call, so a changed environment or link shows at once
 * unless a name was set.
 */
#include "hostkit/foundation/TimeZone.h"

#include <cstdlib>
#include <filesystem>

namespace hostkit {
namespace {

std::string& chosen() {
  static std::string name;
  return name;
}

std::string systemZone() {
  // A leading colon is dropped: ":Asia/Tokyo" gives "Asia/Tokyo".
  if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
  std::error_code error;
  const std::string link = std::filesystem::read_symlink("/etc/localtime", error).string();
  const std::string marker = "zoneinfo/";
  const auto at = link.find(marker);
  // "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
  if (!error && at != std::string::npos) return link.substr(at + marker.size());
  return "UTC";
}

}  // namespace

std::string defaultTimeZoneName() { return chosen().empty() ? systemZone() : chosen(); }

void setDefaultTimeZoneName(const std::string& name) { chosen() = name; }

}  // namespace hostkit
