#ifndef IOS_GAMEIDENTITY_H
#define IOS_GAMEIDENTITY_H

#include <string>

// The game as its information property list names it. The bundle identifier
// also names the default writable folder and the keychain service of the
// game's persistent settings.
extern const char kGameBundleIdentifier[];
// The name a person sees: under the icon, and as the window's title.
extern const char kGameDisplayName[];

// Gives the main bundle the game's info dictionary (identifier and versions),
// before anything reads it.
void installGameIdentity();

#endif
