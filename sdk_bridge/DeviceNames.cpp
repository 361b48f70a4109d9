/*
 * Turns a hardware model into a readable name by an exact lookup in a table built on the first
 * call.
 */
#include <map>
#include <string>

#include "sdk_bridge/CommonComponent.h"

std::string deviceNameForModel(const std::string& model) {
  // Several models may share a name, such as "iPad2,1" and "iPad2,4", so a name cannot be turned
  // back into its model.
  static const std::map<std::string, std::string> names = {
      {"iPhone1,1", "iPhone"},
      {"iPhone1,2", "iPhone 3G"},
      {"iPhone2,1", "iPhone 3GS"},
      {"iPhone3,1", "iPhone 4 GSM"},
      {"iPhone3,3", "iPhone 4 CDMA"},
      {"iPhone4,1", "iPhone 4S"},
      {"iPhone5,1", "iPhone 5 GSM"},
      {"iPhone5,2", "iPhone 5 GSM+CDMA"},
      {"iPhone5,3", "iPhone 5C GSM"},
      {"iPhone5,4", "iPhone 5C GSM+CDMA"},
      {"iPhone6,1", "iPhone 5S GSM"},
      {"iPhone6,2", "iPhone 5S GSM+CDMA"},
      {"iPod1,1", "iPod Touch 1"},
      {"iPod2,1", "iPod Touch 2"},
      {"iPod3,1", "iPod Touch 3"},
      {"iPod4,1", "iPod Touch 4"},
      {"iPod5,1", "iPod Touch 5"},
      {"i386", "Simulator"},
      {"x86_64", "Simulator"},
      {"iPad1,1", "iPad"},
      {"iPad2,1", "iPad 2 WIFI"},
      {"iPad2,2", "iPad 2 GSM"},
      {"iPad2,3", "iPad 2 CDMA"},
      {"iPad2,4", "iPad 2 WIFI"},
      {"iPad2,5", "iPad mini WIFI"},
      {"iPad2,6", "iPad Mini GSM"},
      {"iPad2,7", "iPad Mini GSM+CDMA"},
      {"iPad3,1", "iPad 3 WIFI"},
      {"iPad3,2", "iPad 3 GSM+CDMA"},
      {"iPad3,3", "iPad 3 GSM"},
      {"iPad3,4", "iPad 4 WIFI"},
      {"iPad3,5", "iPad 4 GSM"},
      {"iPad3,6", "iPad 4 GSM+CDMA"},
      {"iPad4,1", "iPad Air WIFI"},
      {"iPad4,2", "iPad Air Cellular"},
      {"iPad4,4", "iPad Mini 2 WIFI"},
      {"iPad4,5", "iPad Mini 2 Cellular"},
  };
  // Case and comma must match: "iPhone5,1" gives "iPhone 5 GSM", while "iPhone7,2" has no row and
  // comes back unchanged.
  auto it = names.find(model);
  return it == names.end() ? model : it->second;
}
