/*
 * Hands the main bundle a fixed info dictionary; main() does this before openWindow() reads the
 * window's title back from it.
 */
#include "ios/GameIdentity.h"

#include "hostkit/foundation/Bundle.h"

// The same identifier goes into the bundle's dictionary and into main()'s choice of a default
// writable folder, so changing it moves where the game's data is looked for.
const char kGameBundleIdentifier[] = "com.vortlane.vesk";
const char kGameDisplayName[] = "Vesk";

void installGameIdentity() {
  hostkit::Bundle::mainBundle().setShippedInfo({
      {"CFBundleIdentifier", kGameBundleIdentifier},
      {"CFBundleDisplayName", kGameDisplayName},
      {"CFBundleVersion", "24245"},
      {"CFBundleShortVersionString", "4.4"},
  });
}
