#ifndef CRANE2D_SPRITE_NODES_CCSPRITESHEET_H
#define CRANE2D_SPRITE_NODES_CCSPRITESHEET_H

#include <string>
#include <vector>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"

namespace crane2d {

class CCTexture2D;

// Reading sprite-sheet property lists. Numbers arrive as text and are read
// the C library's way; missing keys read as "" and 0.
namespace spritesheet {

using Dictionary = CCMutableDictionary<std::string, CCObject*>;

// The dictionary under `key`, or null.
Dictionary* dictionaryAt(Dictionary* dictionary, const char* key);
std::string textAt(Dictionary* dictionary, const char* key);

// The sheet's coordinate format (0 without metadata) and frame scale (the
// metadata's "scale" when its "extension" is above 0, else 1).
int format(Dictionary* sheet);
float frameScale(Dictionary* sheet);

// The texture path of a sheet read from `plistPath`.
std::string texturePath(Dictionary* sheet, const char* plistPath);

// A new autoreleased frame from one entry of "frames"; null for a format
// outside 0 to 3.
CCSpriteFrame* frameFromEntry(Dictionary* entry, int format, CCTexture2D* texture, float scale);
// The format-3 entry's aliases.
std::vector<std::string> aliases(Dictionary* entry);

}  // namespace spritesheet
}  // namespace crane2d

#endif
