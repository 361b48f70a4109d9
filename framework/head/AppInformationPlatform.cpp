#include <memory>

#include "framework/head/AppInformation.h"
#include "framework/head/ReachabilityAppDelegate.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/foundation/Uuid.h"

namespace {

// A host of the game's servers, probed for reachability.
const char kProbeHost[] = "api.vesk.vortlane.example";

std::unique_ptr<ReachabilityAppDelegate>& reachabilityWatcher() {
  static std::unique_ptr<ReachabilityAppDelegate> watcher;
  return watcher;
}

}  // namespace

int AppInformation::init_platform() {
  // Kept for the life of the process; a second call starts a fresh one.
  reachabilityWatcher().reset();
  reachabilityWatcher().reset(new ReachabilityAppDelegate(kProbeHost));

  std::string deviceId = getPersistentSetting("device_id");
  if (deviceId.empty()) {
    deviceId = hostkit::newUuidString();
    setPersistentSetting("device_id", deviceId);
  }
  setValue("device_id", deviceId);

  setValue("ios_version", hostkit::DeviceIdentity::current().systemVersion);
  setValue("ios_platform", hostkit::Device::shared().facts().machine);
  setValue("ios_model", hostkit::Device::shared().facts().model);
  return 0;
}
