#ifndef CLASSES_PLATFORM_DEVICEIDENTIFIERS_H
#define CLASSES_PLATFORM_DEVICEIDENTIFIERS_H

#include <string>

// The MAC address of the primary interface (hostkit::primaryInterfaceName)
// as 12 upper-case hex digits, "" on any failure.
std::string mac_id_address();

// The advertising identifier, or "IDFA Not Found".
std::string advertisingIdentifierAnswer();
// The vendor identifier, or "IDFV Not Found".
std::string vendorIdentifierAnswer();

#endif
