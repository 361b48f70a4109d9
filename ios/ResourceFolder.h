#ifndef IOS_RESOURCEFOLDER_H
#define IOS_RESOURCEFOLDER_H

#include <string>

// Why `given` (as typed after --resources) cannot hold a game, in one line;
// empty when it can: an existing folder with the game's first script, plain
// (bootstrap/GameUpdater.lua), as the script loader names it when encrypted
// (bootstrap.GameUpdater), or found through the shipped resource library.
std::string refusedResourceFolder(const std::string& given);

#endif
