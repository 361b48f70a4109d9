/*
 * Makes textures from text. Each public initialiser ends in a pair of steps: it records the
 * request with VolatileTexture, then calls renderString, which rasterises into a CCImage and
 * passes that to initWithImage. The short forms supply a 0 by 0 box and centred alignment.
 */
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {
namespace {

// Values other than left and right fall back to centred.
CCImage::ETextAlign imageAlignmentFor(CCTextAlignment alignment) {
  switch (alignment) {
    case CCTextAlignmentLeft: return CCImage::kAlignLeft;
    case CCTextAlignmentRight: return CCImage::kAlignRight;
    default: return CCImage::kAlignCenter;
  }
}

}  // namespace

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize) {
  return initWithString(text, CCSize(0, 0), CCTextAlignmentCenter, fontName, fontSize);
}

bool CCTexture2D::initWithString(const char* text, const CCSize& dimensions, CCTextAlignment alignment,
                                 const char* fontName, float fontSize) {
  // The request is recorded before rendering, so it stays recorded even if rendering fails, until
  // the destructor removes it.
  VolatileTexture::addStringTexture(this, text, dimensions, alignment, fontName, fontSize);
  return renderString(text, dimensions, imageAlignmentFor(alignment), fontName, fontSize);
}

bool CCTexture2D::initWithStringVL(const char* text, const char* fontName, float fontSize) {
  return initWithStringVL(text, CCSize(0, 0), CCImage::kAlignCenter, fontName, fontSize);
}

bool CCTexture2D::initWithStringVL(const char* text, const CCSize& dimensions, CCImage::ETextAlign alignment,
                                   const char* fontName, float fontSize) {
  VolatileTexture::addStringVLTexture(this, text, dimensions, alignment, fontName, fontSize);
  return renderString(text, dimensions, alignment, fontName, fontSize);
}

bool CCTexture2D::renderString(const char* text, const CCSize& dimensions, CCImage::ETextAlign alignment,
                               const char* fontName, float fontSize) {
  CCImage image;
  // Script numbers: NaN reads 0, a size beyond int the nearest end of its range.
  const int scaledSize = hostkit::clampedFromDouble<int>(fontSize * fontScaleBeforeSendToNativeBitmap);
  // A size of 24 with a font scale of 1.5 is rasterised at 36; the conversion to int comes after
  // the multiplication.
  if (!image.initWithString(text, hostkit::clampedFromDouble<int>(dimensions.width),
                            hostkit::clampedFromDouble<int>(dimensions.height), alignment, fontName, scaledSize))
    return false;
  // The image is local, so its pixels must be uploaded before this returns.
  return initWithImage(&image, kCCResolutionUnknown);
}

}  // namespace crane2d
