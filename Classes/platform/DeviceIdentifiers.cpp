/*
 * Answers the MAC address and the advertising and vendor identifiers as plain strings. Failures
 * come back as strings too, empty for the MAC and a fixed text for the others, so callers must
 * compare the text.
 */
#include "Classes/platform/DeviceIdentifiers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/SystemLog.h"

std::string mac_id_address() {
  // The failure texts end in a literal "/n", as the game's log readers expect.
  const hostkit::MacReading reading = hostkit::readPrimaryInterfaceMac();
  // Only Found goes on past the switch; the other outcomes print their text and return an empty
  // string.
  switch (reading.outcome) {
    case hostkit::MacLookup::Found: break;
    case hostkit::MacLookup::NoInterface: std::fputs("Error: if_nametoindex error/n", stdout); return "";
    case hostkit::MacLookup::ListUnreadable: std::fputs("Error: sysctl, take 1/n", stdout); return "";
    case hostkit::MacLookup::NoLinkAddress: std::fputs("Error: sysctl, take 2", stdout); return "";
  }
  hostkit::systemLog("MAC===========%s", reading.digits.c_str());
  std::string answer = reading.digits;
  // toupper is undefined for negative values, hence the cast through unsigned char. The log line
  // above keeps the digits' original case.
  for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return answer;
}

std::string advertisingIdentifierAnswer() {
  const auto& id = hostkit::Identifiers::current().advertisingIdentifier;
  // atof reads only the leading number: "10.3.1" gives 10.3 and passes, while "5.1.1" gives 5.1
  // and is answered as not found even if an identifier is present.
  if (std::atof(hostkit::DeviceIdentity::current().systemVersion.c_str()) >= 6.0 && id) return *id;
  hostkit::systemLogLine("Error: This device return buggy advertisingIdentifier.");
  return "IDFA Not Found";
}

std::string vendorIdentifierAnswer() {
  const auto& id = hostkit::Identifiers::current().vendorIdentifier;
  if (id) return *id;
  hostkit::systemLogLine("Error: This device return buggy identifierForVendor.");
  return "IDFV Not Found";
}
