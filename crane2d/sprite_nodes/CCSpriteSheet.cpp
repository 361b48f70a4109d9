/*
 * Reads a parsed sprite sheet: its format, scale and texture path, and the frames and aliases of
 * its entries. Lookups go through dictionaryAt and textAt, which accept a null dictionary and
 * treat a value of another type as missing, so they can be chained without checks. The format and
 * scale found in "metadata" are handed back to frameFromEntry, where the format decides which keys
 * are read. No state is kept between calls.
 */
#include "crane2d/sprite_nodes/CCSpriteSheet.h"

#include <cmath>
#include <cstdlib>

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"

namespace crane2d {
namespace spritesheet {
namespace {

float realAt(Dictionary* entry, const char* key) {
  // atof stops at the first character that isn't part of a number: "12.5px" reads as 12.5, and
  // text without a leading number as 0.
  return static_cast<float>(std::atof(textAt(entry, key).c_str()));
}

int integerAt(Dictionary* entry, const char* key) { return std::atoi(textAt(entry, key).c_str()); }

}  // namespace

Dictionary* dictionaryAt(Dictionary* dictionary, const char* key) {
  // The cast of a null result is null too, so a missing key and a value of another type look the
  // same to the caller.
  return dictionary ? dynamic_cast<Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

std::string textAt(Dictionary* dictionary, const char* key) {
  auto* text = dictionary ? dynamic_cast<CCString*>(dictionary->objectForKey(key)) : nullptr;
  return text ? text->getString() : std::string();
}

// A sheet without metadata passes null on to textAt, whose empty text atoi turns into 0.
int format(Dictionary* sheet) { return integerAt(dictionaryAt(sheet, "metadata"), "format"); }

float frameScale(Dictionary* sheet) {
  Dictionary* metadata = dictionaryAt(sheet, "metadata");
  // A scale is ignored unless the extension is present and positive, so "scale" alone still gives
  // 1.
  if (metadata && metadata->objectForKey("extension") && integerAt(metadata, "extension") > 0)
    return realAt(metadata, "scale");
  return 1.0f;
}

std::string texturePath(Dictionary* sheet, const char* plistPath) {
  // Three sources are tried in order: the asset id, then the texture name resolved against the
  // plist's path, then the plist's own path with its extension replaced, as in "ui/hero.plist" to
  // "ui/hero.png".
  Dictionary* metadata = dictionaryAt(sheet, "metadata");
  const std::string assetId = textAt(metadata, "VLAssetID");
  if (!assetId.empty()) return CCFileUtils::getAssetFileFullPath(assetId, "asset");
  const std::string textureFile = textAt(metadata, "textureFileName");
  if (!textureFile.empty()) return CCFileUtils::fullPathFromRelativeFile(textureFile.c_str(), plistPath);
  std::string path = plistPath;
  const size_t point = path.rfind('.');
  if (point != std::string::npos) path.erase(point);
  return path + ".png";
}

CCSpriteFrame* frameFromEntry(Dictionary* entry, int format, CCTexture2D* texture, float scale) {
  switch (format) {
    case 0: {
      const CCRect rect(realAt(entry, "x"), realAt(entry, "y"), realAt(entry, "width"), realAt(entry, "height"));
      const CCPoint offset(realAt(entry, "offsetX"), realAt(entry, "offsetY"));
      // The original size is taken without its sign: "-64" gives a width of 64.
      const CCSize original(static_cast<float>(std::abs(integerAt(entry, "originalWidth"))),
                            static_cast<float>(std::abs(integerAt(entry, "originalHeight"))));
      return CCSpriteFrame::frameWithTexture(texture, rect, false, offset, original, scale);
    }
    case 1:
    case 2: {
      // Formats 1 and 2 share their keys, but rotation is read for 2 only; a "rotated" key in a
      // format 1 entry has no effect.
      const bool rotated = format == 2 && integerAt(entry, "rotated") != 0;
      return CCSpriteFrame::frameWithTexture(texture, CCRectFromString(textAt(entry, "frame").c_str()), rotated,
                                             CCPointFromString(textAt(entry, "offset").c_str()),
                                             CCSizeFromString(textAt(entry, "sourceSize").c_str()), scale);
    }
    case 3: {
      // Only the origin comes from "textureRect"; the size comes from "spriteSize". A texture rect
      // at (10, 20) sized 30 by 40 with a sprite size of 32 by 48 gives (10, 20, 32, 48).
      const CCSize size = CCSizeFromString(textAt(entry, "spriteSize").c_str());
      const CCRect textureRect = CCRectFromString(textAt(entry, "textureRect").c_str());
      return CCSpriteFrame::frameWithTexture(
          texture, CCRect(textureRect.origin.x, textureRect.origin.y, size.width, size.height),
          integerAt(entry, "textureRotated") != 0, CCPointFromString(textAt(entry, "spriteOffset").c_str()),
          CCSizeFromString(textAt(entry, "spriteSourceSize").c_str()), scale);
    }
    default:
      return nullptr;
  }
}

std::vector<std::string> aliases(Dictionary* entry) {
  std::vector<std::string> names;
  // A null entry, a missing key and a value that isn't an array all end in an empty list. Elements
  // that aren't strings are skipped, the rest keep their order.
  auto* array = dynamic_cast<CCMutableArray<CCObject*>*>(entry ? entry->objectForKey("aliases") : nullptr);
  if (!array) return names;
  for (CCObject* element : *array) {
    if (auto* text = dynamic_cast<CCString*>(element)) names.push_back(text->getString());
  }
  return names;
}

}  // namespace spritesheet
}  // namespace crane2d
