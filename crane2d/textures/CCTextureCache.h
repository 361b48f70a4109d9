#ifndef CRANE2D_TEXTURES_CCTEXTURECACHE_H
#define CRANE2D_TEXTURES_CCTEXTURECACHE_H

#include <list>
#include <string>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCObject.h"
#include "crane2d/platform/CCImage.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

// The engine-wide texture cache: file textures are loaded once and shared,
// keyed by full path. It holds one reference to each texture.
class CCTextureCache : public CCObject {
 public:
  CCTextureCache();
  ~CCTextureCache() override;

  static CCTextureCache* sharedTextureCache();
  static void purgeSharedTextureCache();

  // The cached texture of the file, or the file loaded (PNG, JPEG or PVR by
  // the name); null when it cannot be read or decoded.
  CCTexture2D* addImage(const char* fileimage);
  CCTexture2D* addPVRImage(const char* fileimage);
  // With a key the texture is cached under it (and one already there is
  // returned); without one the caller owns the only reference.
  CCTexture2D* addUIImage(CCImage* image, const char* key);

  CCTexture2D* textureForKey(const char* key);
  void removeTextureForKey(const char* textureKeyName);
  void removeTexture(CCTexture2D* texture);
  void removeAllTextures();
  // Destroys every texture that only the cache still holds.
  void removeUnusedTextures();
  void dumpCachedTextureInfo();

 private:
  CCMutableDictionary<std::string, CCTexture2D*>* m_pTextures;
};

// What a texture was made from, so a texture-quality change can rebuild it in
// another pixel format. At most one record per texture; records live in one
// list in creation order.
class VolatileTexture {
 public:
  enum ccCachedImageType {
    kInvalid = 0,
    kImageFile = 1,
    kImageData = 2,
    kString = 3,
    kStringVL = 4,
  };

  explicit VolatileTexture(CCTexture2D* t);
  ~VolatileTexture();

  static void addImageTexture(CCTexture2D* tt, const char* imageFileName, EImageFormat format);
  static void addDataTexture(CCTexture2D* tt, void* data, CCTexture2DPixelFormat pixelFormat,
                             const CCSize& contentSize);
  static void addStringTexture(CCTexture2D* tt, const char* text, const CCSize& dimensions,
                               CCTextAlignment alignment, const char* fontName, float fontSize);
  static void addStringVLTexture(CCTexture2D* tt, const char* text, const CCSize& dimensions,
                                 CCImage::ETextAlign alignment, const char* fontName, float fontSize);
  static void removeTexture(CCTexture2D* t);
  // Rebuilds a file record's texture in place, in the record's pixel format.
  static void reloadAFileTexture(VolatileTexture* vt);

  // Never destroyed: textures released by the exit-time drain still leave it.
  static std::list<VolatileTexture*>& textures;
  static bool isReloading;

  CCTexture2D* texture;
  ccCachedImageType m_eCashedImageType;
  void* m_pTextureData;
  CCSize m_TextureSize;
  CCTexture2DPixelFormat m_PixelFormat;
  std::string m_strFileName;
  EImageFormat m_FmtImage;
  CCSize m_size;
  CCTextAlignment m_alignment;
  CCImage::ETextAlign m_alignmentVL;
  std::string m_strFontName;
  std::string m_strText;
  float m_fFontSize;

 private:
  // The texture's record, made when there is none; null while reloading.
  static VolatileTexture* recordFor(CCTexture2D* t);
};

}  // namespace crane2d

#endif
