/*
 * Loads sprite sheets into two dictionaries, one from frame name to frame and one from alias to
 * frame name. The file loaders read the property list, settle on a texture and end in
 * addSpriteFramesWithDictionary, which builds the frames. Lookup tries the frame names first and
 * then follows an alias to its frame name. Most removals touch frames alone, so an alias can
 * outlive its frame and then finds null. The two removals of unused frames decide by retain
 * counts.
 */
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"

#include <map>
#include <set>
#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/sprite_nodes/CCSpriteSheet.h"
#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {
namespace {

// Created on the first request; after a purge the next request makes a new, empty cache.
CCSpriteFrameCache* g_sharedSpriteFrameCache = nullptr;

// A sheet read whole; empty when missing or unreadable.
struct Sheet {
  explicit Sheet(const char* plist)
      : path(CCFileUtils::fullPathFromRelativePath(plist)),
        dictionary(CCFileUtils::dictionaryWithContentsOfFileThreadSafe(path.c_str())) {}
  // Gives up the sheet's reference to the dictionary, so entries taken from it must not be used
  // after the Sheet goes out of scope unless something else retains them.
  ~Sheet() { dictionary->release(); }
  // A copy would release the same dictionary a second time.
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // Must stay declared before dictionary: members are initialised in declaration order, and the
  // dictionary is read through this path.
  std::string path;
  spritesheet::Dictionary* dictionary;
};

}  // namespace

CCSpriteFrameCache::CCSpriteFrameCache()
    : m_pSpriteFrames(new CCMutableDictionary<std::string, CCSpriteFrame*>()),
      m_pSpriteFramesAliases(new CCMutableDictionary<std::string, CCString*>()) {}

CCSpriteFrameCache::~CCSpriteFrameCache() {
  m_pSpriteFrames->release();
  m_pSpriteFramesAliases->release();
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
  if (!g_sharedSpriteFrameCache) g_sharedSpriteFrameCache = new CCSpriteFrameCache();
  return g_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
  if (!g_sharedSpriteFrameCache) return;
  g_sharedSpriteFrameCache->release();
  g_sharedSpriteFrameCache = nullptr;
}

// ---- adding ----

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCMutableDictionary<std::string, CCObject*>* dictionary,
                                                       CCTexture2D* texture) {
  const int format = spritesheet::format(dictionary);
  const float scale = spritesheet::frameScale(dictionary);
  spritesheet::Dictionary* frames = spritesheet::dictionaryAt(dictionary, "frames");
  if (!frames) return;
  for (const std::string& name : frames->allKeys()) {
    // A name already cached skips its whole entry, aliases included, so loading a sheet again
    // keeps the existing frames even when another texture is passed.
    if (m_pSpriteFrames->objectForKey(name)) continue;
    spritesheet::Dictionary* entry = spritesheet::dictionaryAt(frames, name.c_str());
    if (format == 3) {
      for (const std::string& alias : spritesheet::aliases(entry)) {
        auto* target = new CCString(name);
        m_pSpriteFramesAliases->setObject(target, alias);
        // The dictionary holds its own reference, so the one from new is given back.
        target->release();
      }
    }
    if (CCSpriteFrame* frame = spritesheet::frameFromEntry(entry, format, texture, scale))
      m_pSpriteFrames->setObject(frame, name);
  }
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture) {
  if (!plist) return;
  Sheet sheet(plist);
  addSpriteFramesWithDictionary(sheet.dictionary, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureAssetName) {
  if (!plist || !textureAssetName) return;
  const std::string path = CCFileUtils::getAssetFileFullPath(textureAssetName, "asset");
  if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str()))
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
  if (!plist) return;
  Sheet sheet(plist);
  const std::string texturePath = spritesheet::texturePath(sheet.dictionary, sheet.path.c_str());
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
  if (!texture) return;
  CCLog("CCSpriteFrameCache:addSpriteFramesWithFile:  w %d; h %d; file :%s",
        static_cast<int>(texture->getPixelsWide()), static_cast<int>(texture->getPixelsHigh()), plist);
  // The sheet is already in memory, and the overload that takes a texture would read it from the
  // file again.
  addSpriteFramesWithDictionary(sheet.dictionary, texture);
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name) {
  if (frame && name) m_pSpriteFrames->setObject(frame, name);
}

// An alias is followed one step only: its target must be a frame name, not another alias. The
// frame is returned without an extra retain, so a caller that keeps it must retain it.
CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
  if (!name) return nullptr;
  if (CCSpriteFrame* frame = m_pSpriteFrames->objectForKey(name)) return frame;
  CCString* target = m_pSpriteFramesAliases->objectForKey(name);
  return target ? m_pSpriteFrames->objectForKey(target->getString()) : nullptr;
}

// ---- removing ----

template <typename Pick>
void CCSpriteFrameCache::removeFramesNow(Pick remove) {
  // The old flag is put back at the end rather than set to false, so a call made while a pool is
  // already clearing leaves that state as it was.
  const bool wasClearing = CCAutoreleasePool::isPoolClearing;
  CCAutoreleasePool::isPoolClearing = true;
  for (const std::string& name : m_pSpriteFrames->allKeys()) {
    if (remove(m_pSpriteFrames->objectForKey(name))) m_pSpriteFrames->removeObjectForKey(name);
  }
  CCAutoreleasePool::isPoolClearing = wasClearing;
}

void CCSpriteFrameCache::removeSpriteFrames() {
  m_pSpriteFrames->removeAllObjects();
  m_pSpriteFramesAliases->removeAllObjects();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 is the dictionary's own reference. A frame still waiting in an autorelease pool
  // has a higher count and stays.
  removeFramesNow([](CCSpriteFrame* frame) { return frame->retainCount() == 1; });
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
  if (!name) return;
  if (CCString* target = m_pSpriteFramesAliases->objectForKey(name)) {
    // Copied before the alias is removed, since the removal can destroy the string object that
    // holds the name.
    const std::string frameName = target->getString();
    m_pSpriteFramesAliases->removeObjectForKey(name);
    m_pSpriteFrames->removeObjectForKey(frameName);
  } else {
    m_pSpriteFrames->removeObjectForKey(name);
  }
}

// Reads the sheet again just to learn its frame names. Frames go by name, whichever sheet or
// texture they were loaded from, and aliases stay.
void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
  if (!plist) return;
  Sheet sheet(plist);
  spritesheet::Dictionary* frames = spritesheet::dictionaryAt(sheet.dictionary, "frames");
  if (!frames) return;
  for (const std::string& name : frames->allKeys()) m_pSpriteFrames->removeObjectForKey(name);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
  for (const std::string& name : m_pSpriteFrames->allKeys()) {
    if (m_pSpriteFrames->objectForKey(name)->getTexture() == texture) m_pSpriteFrames->removeObjectForKey(name);
  }
}

// Works in two passes because removing a frame lowers its texture's retain count: all counts are
// compared before the first frame goes.
void CCSpriteFrameCache::removeUnusedSpriteFramesWithSameTexture() {
  std::map<CCTexture2D*, unsigned int> unusedFrames;
  for (const std::string& name : m_pSpriteFrames->allKeys()) {
    CCSpriteFrame* frame = m_pSpriteFrames->objectForKey(name);
    if (frame->retainCount() == 1 && frame->getTexture()) ++unusedFrames[frame->getTexture()];
  }
  std::set<CCTexture2D*> released;
  for (const auto& [texture, count] : unusedFrames) {
    // Each unused frame holds one reference, and one more is allowed. Three unused frames and the
    // texture cache give 4 <= 3 + 1, so the texture's frames go; a fourth frame in use raises the
    // count to 5 and keeps them all.
    if (texture->retainCount() <= count + 1) released.insert(texture);
  }
  // The set is used for comparing addresses only, because a texture in it may be destroyed once
  // its last frame is removed.
  removeFramesNow([&](CCSpriteFrame* frame) { return released.count(frame->getTexture()) > 0; });
}

}  // namespace crane2d
