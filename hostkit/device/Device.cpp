/*
 * Keeps the current device's facts, which start as the default preset and can be swapped for
 * another by name. Lookups go through one table of presets and hand out copies, so changing the
 * current facts leaves the table as it was.
 */
#include "hostkit/device/Device.h"

namespace hostkit {
namespace {

const std::vector<DeviceFacts>& presets() {
  // Values follow the field order of DeviceFacts; a field put in between would shift them.
  static const std::vector<DeviceFacts> all = {
      {"iphone", 320, 480, 1, InterfaceIdiom::Phone, "iPhone", "iPhone2,1", 0},
      {"iphone-retina", 320, 480, 2, InterfaceIdiom::Phone, "iPhone", "iPhone4,1", 0},
      {"iphone-tall", 320, 568, 2, InterfaceIdiom::Phone, "iPhone", "iPhone5,2", 0},
      {"iphone-x", 375, 812, 3, InterfaceIdiom::Phone, "iPhone", "iPhone10,3", 34},
      {"ipad", 768, 1024, 1, InterfaceIdiom::Pad, "iPad", "iPad2,1", 0},
      {"ipad-retina", 768, 1024, 2, InterfaceIdiom::Pad, "iPad", "iPad3,4", 0},
  };
  return all;
}

}  // namespace

Device& Device::shared() {
  static Device device;
  return device;
}

// kDefaultClass must name a preset, because the optional is dereferenced here.
Device::Device() : facts_(*preset(kDefaultClass)) {}

bool Device::usePreset(const std::string& deviceClass) {
  std::optional<DeviceFacts> facts = preset(deviceClass);
  if (!facts) return false;
  facts_ = *facts;
  return true;
}

std::optional<DeviceFacts> Device::preset(const std::string& deviceClass) {
  for (const DeviceFacts& facts : presets()) {
    if (facts.deviceClass == deviceClass) return facts;
  }
  return std::nullopt;
}

std::vector<std::string> Device::presetNames() {
  std::vector<std::string> names;
  for (const DeviceFacts& facts : presets()) names.push_back(facts.deviceClass);
  return names;
}

}  // namespace hostkit
