/*
 * Turns image files and decoded images into shared textures, and notes how each file texture was
 * made. A request looks in the one dictionary first; on a miss the bytes are decoded, a texture is
 * built, a VolatileTexture record keeps its path and format, and the dictionary holds the texture.
 * Callers do not own what they get, except from addUIImage without a key. The records form a
 * separate static list, from which reloadAFileTexture rebuilds a texture in place while
 * isReloading stops the add calls from touching any record.
 */
#include "crane2d/textures/CCTextureCache.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCFileUtils.h"

namespace crane2d {
namespace {

CCTextureCache* g_sharedTextureCache = nullptr;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// is what bytes above 127 become where char is signed.
std::string lowerCased(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A file's bytes decoded into the image; false when missing or undecodable.
bool decodeFile(const std::string& path, EImageFormat format, CCImage* image) {
  unsigned long size = 0;
  unsigned char* data = CCFileUtils::getFileData(path.c_str(), "rb", &size);
  if (data == nullptr) return false;
  // The size is tested before the cast, since a value above INT_MAX does not fit the int that the
  // decoder takes. The buffer is freed below whether or not decoding worked.
  const bool decoded = size <= static_cast<unsigned long>(INT_MAX) &&
                       image->initWithImageData(data, static_cast<int>(size), format, 0, 0, 8);
  delete[] data;
  return decoded;
}

std::string cacheKeyFor(const char* path) {
  std::string key = path;
  CCFileUtils::removeSuffixFromFile(key);
  return key;
}

}  // namespace

CCTextureCache::CCTextureCache() : m_pTextures(new CCMutableDictionary<std::string, CCTexture2D*>()) {}

CCTextureCache::~CCTextureCache() { m_pTextures->release(); }

CCTextureCache* CCTextureCache::sharedTextureCache() {
  if (g_sharedTextureCache == nullptr) g_sharedTextureCache = new CCTextureCache();
  return g_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
  if (g_sharedTextureCache == nullptr) return;
  g_sharedTextureCache->release();
  g_sharedTextureCache = nullptr;
}

CCTexture2D* CCTextureCache::addImage(const char* fileimage) {
  if (fileimage == nullptr) return nullptr;
  ccResolutionType resolution = kCCResolutionUnknown;
  const std::string key =
      CCFileUtils::fullPathFromRelativePath(cacheKeyFor(fileimage).c_str(), &resolution);
  if (CCTexture2D* cached = m_pTextures->objectForKey(key)) return cached;

  // The kind of file is judged by its name alone, in any letter case and anywhere in the name:
  // "Hero.PVR.CCZ" counts as PVR and "hero.JPEG" as JPEG. A name with none of the three endings is
  // decoded as PNG.
  const std::string lower = lowerCased(fileimage);
  // PVR is tested before the other kinds, and addPVRImage does its own loading, recording and
  // caching, so nothing below may run for it.
  if (contains(lower, ".pvr")) return addPVRImage(key.c_str());
  const EImageFormat format =
      (contains(lower, ".jpg") || contains(lower, ".jpeg")) ? kCCImageFormatJPG : kCCImageFormatPNG;

  CCImage image;
  if (!decodeFile(key, format, &image)) return nullptr;
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithImage(&image, resolution)) {
    // The reference from new is the only one at this point, so releasing it destroys the half-made
    // texture before it can reach the records or the dictionary.
    texture->release();
    return nullptr;
  }
  VolatileTexture::addImageTexture(texture, key.c_str(), format);
  m_pTextures->setObject(texture, key);
  // Gives up the reference from new. The dictionary's reference keeps the texture alive, so a
  // caller that needs it beyond its stay in the cache has to retain it.
  texture->autorelease();
  return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* fileimage) {
  if (fileimage == nullptr) return nullptr;
  const std::string key = cacheKeyFor(fileimage);
  if (CCTexture2D* cached = m_pTextures->objectForKey(key)) return cached;

  const std::string fullPath = CCFileUtils::fullPathFromRelativePath(key.c_str());
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithPVRFile(fullPath.c_str())) {
    texture->release();
    return nullptr;
  }
  // Image format 2 marks a PVR file in the record.
  VolatileTexture::addImageTexture(texture, fullPath.c_str(), kCCImageFormatRawData);
  m_pTextures->setObject(texture, key);
  texture->autorelease();
  return texture;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
  if (image == nullptr) return nullptr;
  std::string forKey;
  if (key != nullptr) {
    forKey = CCFileUtils::fullPathFromRelativePath(key);
    if (CCTexture2D* cached = m_pTextures->objectForKey(forKey)) return cached;
  }
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithImage(image, kCCResolutionUnknown)) {
    texture->release();
    return nullptr;
  }
  // With a key the reference from new goes to the autorelease pool and the dictionary keeps its
  // own. Without one the texture is returned still carrying that reference, which the caller must
  // release.
  if (key != nullptr) {
    m_pTextures->setObject(texture, forKey);
    texture->autorelease();
  }
  return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
  if (key == nullptr) return nullptr;
  return m_pTextures->objectForKey(CCFileUtils::fullPathFromRelativePath(key));
}

void CCTextureCache::removeTextureForKey(const char* textureKeyName) {
  if (textureKeyName == nullptr) return;
  m_pTextures->removeObjectForKey(CCFileUtils::fullPathFromRelativePath(textureKeyName));
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
  if (texture == nullptr) return;
  // One texture may sit under several keys, and each of them has to go before the cache lets go of
  // it.
  for (const std::string& key : m_pTextures->allKeysForObject(texture)) m_pTextures->removeObjectForKey(key);
}

void CCTextureCache::removeAllTextures() { m_pTextures->removeAllObjects(); }

void CCTextureCache::removeUnusedTextures() {
  // Released textures die at once instead of waiting for the frame's drain.
  const bool wasClearing = CCAutoreleasePool::isPoolClearing;
  CCAutoreleasePool::isPoolClearing = true;
  // Keys are gathered first and removed in a second pass, so the dictionary is not changed while
  // it is walked. A count of 1 means the dictionary's own reference is the last; a texture loaded
  // this frame still has its pending autorelease, counts 2 and stays.
  std::vector<std::string> unused;
  for (const std::string& key : m_pTextures->allKeys())
    if (m_pTextures->objectForKey(key)->retainCount() == 1) unused.push_back(key);
  for (const std::string& key : unused) m_pTextures->removeObjectForKey(key);
  // Puts back the earlier value rather than false, because the pool may already have been clearing
  // when this was called.
  CCAutoreleasePool::isPoolClearing = wasClearing;
}

void CCTextureCache::dumpCachedTextureInfo() {}

// Rebuild records.

std::list<VolatileTexture*>& VolatileTexture::textures = *new std::list<VolatileTexture*>();
bool VolatileTexture::isReloading = false;

VolatileTexture::VolatileTexture(CCTexture2D* t)
    : texture(t),
      m_eCashedImageType(kInvalid),
      m_pTextureData(nullptr),
      m_PixelFormat(kCCTexture2DPixelFormat_RGBA8888),
      m_FmtImage(kCCImageFormatPNG),
      m_alignment(CCTextAlignmentCenter),
      m_alignmentVL(CCImage::kAlignCenter),
      m_fFontSize(0) {
  textures.push_back(this);
}

VolatileTexture::~VolatileTexture() { textures.remove(this); }

// Searches the list from its start and makes a new record only when none matches, which keeps one
// record per texture. The null during a reload matters because re-initialising a texture must not
// overwrite the record it is being rebuilt from.
VolatileTexture* VolatileTexture::recordFor(CCTexture2D* t) {
  if (isReloading || t == nullptr) return nullptr;
  for (VolatileTexture* record : textures)
    if (record->texture == t) return record;
  return new VolatileTexture(t);
}

void VolatileTexture::addImageTexture(CCTexture2D* tt, const char* imageFileName, EImageFormat format) {
  VolatileTexture* record = recordFor(tt);
  if (record == nullptr) return;
  record->m_eCashedImageType = kImageFile;
  record->m_strFileName = imageFileName != nullptr ? imageFileName : "";
  record->m_FmtImage = format;
  // Read from the finished texture, so this has to be called after the texture was initialised.
  record->m_PixelFormat = tt->getPixelFormat();
}

void VolatileTexture::addDataTexture(CCTexture2D* tt, void* data, CCTexture2DPixelFormat pixelFormat,
                                     const CCSize& contentSize) {
  VolatileTexture* record = recordFor(tt);
  if (record == nullptr) return;
  record->m_eCashedImageType = kImageData;
  // Only the pointer is kept, not a copy of the pixels, so the data must live as long as the
  // record refers to it.
  record->m_pTextureData = data;
  record->m_PixelFormat = pixelFormat;
  record->m_TextureSize = contentSize;
}

void VolatileTexture::addStringTexture(CCTexture2D* tt, const char* text, const CCSize& dimensions,
                                       CCTextAlignment alignment, const char* fontName, float fontSize) {
  VolatileTexture* record = recordFor(tt);
  if (record == nullptr) return;
  record->m_eCashedImageType = kString;
  record->m_size = dimensions;
  record->m_alignment = alignment;
  record->m_strFontName = fontName != nullptr ? fontName : "";
  record->m_strText = text != nullptr ? text : "";
  record->m_fFontSize = fontSize;
}

void VolatileTexture::addStringVLTexture(CCTexture2D* tt, const char* text, const CCSize& dimensions,
                                         CCImage::ETextAlign alignment, const char* fontName,
                                         float fontSize) {
  VolatileTexture* record = recordFor(tt);
  if (record == nullptr) return;
  record->m_eCashedImageType = kStringVL;
  record->m_size = dimensions;
  record->m_alignmentVL = alignment;
  record->m_strFontName = fontName != nullptr ? fontName : "";
  record->m_strText = text != nullptr ? text : "";
  record->m_fFontSize = fontSize;
}

void VolatileTexture::removeTexture(CCTexture2D* t) {
  for (VolatileTexture* record : textures) {
    if (record->texture == t) {
      delete record;  // takes itself off the list
      // The destructor has just erased the list node this loop stands on, so the loop must not go
      // on to the next one.
      return;
    }
  }
}

void VolatileTexture::reloadAFileTexture(VolatileTexture* vt) {
  if (vt == nullptr || vt->m_eCashedImageType != kImageFile) return;
  // Set before the texture is initialised again and cleared only at the end, so that recordFor
  // returns null throughout.
  isReloading = true;
  const CCTexture2DPixelFormat savedFormat = CCTexture2D::defaultAlphaPixelFormat();
  if (contains(lowerCased(vt->m_strFileName), ".pvr")) {
    CCTexture2D::setDefaultAlphaPixelFormat(vt->m_PixelFormat);
    vt->texture->initWithPVRFile(vt->m_strFileName.c_str());
  } else {
    CCImage image;
    // When the file can no longer be read or decoded, the texture is left as it was.
    if (decodeFile(vt->m_strFileName, vt->m_FmtImage, &image)) {
      CCTexture2D::setDefaultAlphaPixelFormat(vt->m_PixelFormat);
      vt->texture->initWithImage(&image, kCCResolutionUnknown);
    }
  }
  // The default alpha format is shared by all textures, so the record's format may apply only
  // during this rebuild.
  CCTexture2D::setDefaultAlphaPixelFormat(savedFormat);
  isReloading = false;
}

}  // namespace crane2d
