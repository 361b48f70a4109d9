#ifndef CRANE2D_SPRITE_NODES_CCSPRITEFRAMECACHE_H
#define CRANE2D_SPRITE_NODES_CCSPRITEFRAMECACHE_H

#include <string>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"

namespace crane2d {

class CCTexture2D;

// Sprite frames by name and by alias, loaded from sprite-sheet property lists
// (coordinate formats 0 to 3 and this game's "VLAssetID", "extension" and
// "scale" metadata). A name or alias keeps the first entry stored under it.
class CCSpriteFrameCache : public CCObject {
 public:
  CCSpriteFrameCache();
  ~CCSpriteFrameCache() override;

  static CCSpriteFrameCache* sharedSpriteFrameCache();
  static void purgeSharedSpriteFrameCache();

  // The sheet's own texture: the metadata's asset id, its texture file, or
  // the sheet's name with ".png".
  void addSpriteFramesWithFile(const char* plist);
  // The texture by asset name; nothing is added without it.
  void addSpriteFramesWithFile(const char* plist, const char* textureAssetName);
  void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
  void addSpriteFramesWithDictionary(CCMutableDictionary<std::string, CCObject*>* dictionary,
                                     CCTexture2D* texture);
  void addSpriteFrame(CCSpriteFrame* frame, const char* name);

  // By name, else by alias; null for neither.
  CCSpriteFrame* spriteFrameByName(const char* name);

  void removeSpriteFrames();
  // Frames only the cache holds; aliases stay.
  void removeUnusedSpriteFrames();
  // An alias removes itself and the frame it names.
  void removeSpriteFrameByName(const char* name);
  void removeSpriteFramesFromFile(const char* plist);
  void removeSpriteFramesFromTexture(CCTexture2D* texture);
  // Removes the frames of every texture that only unused frames (and at most
  // one other holder, normally the texture cache) still hold.
  void removeUnusedSpriteFramesWithSameTexture();

 private:
  // Removes the frames `remove` picks with released objects destroyed at once.
  template <typename Pick>
  void removeFramesNow(Pick remove);

  CCMutableDictionary<std::string, CCSpriteFrame*>* m_pSpriteFrames;
  CCMutableDictionary<std::string, CCString*>* m_pSpriteFramesAliases;
};

}  // namespace crane2d

#endif
