#ifndef HOSTKIT_FOUNDATION_TIMEZONE_H
#define HOSTKIT_FOUNDATION_TIMEZONE_H

#include <string>

namespace hostkit {

// The name of the default time zone ("Asia/Shanghai"): the one set below,
// else TZ's zone, else the zone /etc/localtime links to, else "UTC".
std::string defaultTimeZoneName();
// Test driver: makes `name` the default zone ("" goes back to the system's).
void setDefaultTimeZoneName(const std::string& name);

}  // namespace hostkit

#endif
