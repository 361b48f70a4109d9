#include "framework/head/AppInformation.h"
#include "framework/head/ReachabilityAppDelegate.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/foundation/Uuid.h"

namespace {

// A host of the game's servers, probed for reachability.
const char kProbeHost[] = "api.vesk.vortlane.example";

// Lives for the rest of the process once started.
ReachabilityAppDelegate*& reachabilityWatcher() {
  static ReachabilityAppDelegate* watcher = nullptr;
  return watcher;
}

}  // namespace

int AppInformation::init_platform() {
  // A second call replaces the watcher with a fresh one.
  delete reachabilityWatcher();
  reachabilityWatcher() = nullptr;
  reachabilityWatcher() = new ReachabilityAppDelegate(kProbeHost);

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
