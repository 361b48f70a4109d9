#include "ios/GameIdentity.h"

#include "hostkit/foundation/Bundle.h"

const char kGameBundleIdentifier[] = "com.vortlane.vesk";

void installGameIdentity() {
  hostkit::Bundle::mainBundle().setShippedInfo({
      {"CFBundleIdentifier", kGameBundleIdentifier},
      {"CFBundleVersion", "24245"},
      {"CFBundleShortVersionString", "4.4"},
  });
}
