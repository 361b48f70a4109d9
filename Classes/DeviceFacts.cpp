/*
 * Answers questions about the device from hostkit's facts, and keeps a generated identifier in the
 * keychain so that later calls can return the same one.
 */
#include "Classes/DeviceFacts.h"

#include "hostkit/device/Device.h"
#include "hostkit/foundation/Uuid.h"
#include "hostkit/security/Keychain.h"

const char kDeviceIdentifierService[] = "com.vortlane.gameshell";

// The idiom gives the base and the scale adds one: a tablet of scale 2 yields 3 + 1 = 4.
int getDeviceID() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const bool pad = facts.idiom == hostkit::InterfaceIdiom::Pad;
  const bool scaled = facts.screenScale > 1;
  return (pad ? 3 : 1) + (scaled ? 1 : 0);
}

std::string getDeviceModel() { return hostkit::Device::shared().facts().machine; }

std::string getCFUUID() {
  hostkit::Keychain& keychain = hostkit::Keychain::shared();
  std::string stored = keychain.get(kDeviceIdentifierService, "user");
  // An empty text counts as nothing stored and leads to a new identifier.
  if (!stored.empty()) return stored;
  std::string made = hostkit::newUuidString();
  keychain.set(kDeviceIdentifierService, "user", made);
  return made;
}
