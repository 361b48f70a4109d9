/*
 * Builds GL textures from raw pixels, decoded images and PVR files, and sets their sampling. An
 * image goes through three steps: initWithImage checks it and picks the storage size,
 * initPremultipliedATextureWithImage pads and converts the pixels, and initWithData creates the GL
 * name, uploads and fills the fields. A PVR file skips that path and hands over a GL name its
 * loader already made. Two file-wide settings, the format for images with alpha and the PVR
 * premultiplied flag, are read while loading, so they must be set beforehand and leave existing
 * textures alone.
 */
#include "crane2d/textures/CCTexture2D.h"

#include <GLES/glext.h>

#include <cstring>
#include <memory>
#include <new>

#include "crane2d/CCConfiguration.h"
#include "crane2d/CCDirector.h"
#include "crane2d/support/ccUtils.h"
#include "crane2d/textures/CCTextureCache.h"
#include "crane2d/textures/CCTexturePVR.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace crane2d {
namespace {

CCTexture2DPixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
bool g_PVRHaveAlphaPremultiplied = false;

// The format serves as both the internal and the client format of glTexImage2D, which OpenGL ES 1
// requires to match.
struct UploadFormat {
  GLenum format;
  GLenum type;
};

// The plain GL upload of a format; false for those without one.
bool uploadFormatFor(CCTexture2DPixelFormat format, UploadFormat* out) {
  switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888: *out = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_RGB888: *out = {GL_RGB, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_RGB565: *out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case kCCTexture2DPixelFormat_A8: *out = {GL_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_AI88: *out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_RGBA4444: *out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; return true;
    case kCCTexture2DPixelFormat_RGB5A1: *out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    default: return false;
  }
}

// Packs 4-byte RGBA pixels into 16-bit words, keeping each channel's top bits.
template <typename Pack>
std::unique_ptr<uint16_t[]> packPixels(const unsigned char* rgba, size_t count, Pack pack) {
  // The nothrow form turns a failed allocation into null, which the caller reports as a failed
  // load.
  std::unique_ptr<uint16_t[]> packed(new (std::nothrow) uint16_t[count]);
  if (!packed) return nullptr;
  for (size_t i = 0; i < count; ++i, rgba += 4) packed[i] = pack(rgba[0], rgba[1], rgba[2], rgba[3]);
  return packed;
}

// Drops the low 3, 2 and 3 bits: red 255, green 128, blue 8 give 31, 32 and 1, packed as 0xFC01.
// Alpha is accepted but ignored so that the three packers share one signature.
uint16_t packRGB565(unsigned r, unsigned g, unsigned b, unsigned) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// Keeps four bits a channel: 255, 128, 16, 255 become F, 8, 1, F, so the word is 0xF81F.
uint16_t packRGBA4444(unsigned r, unsigned g, unsigned b, unsigned a) {
  return static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
}
// Alpha shrinks to its top bit, so 128 and above count as opaque and 127 and below as transparent.
// Red 255 with alpha 128 gives 0xF801.
uint16_t packRGB5A1(unsigned r, unsigned g, unsigned b, unsigned a) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
}

}  // namespace

float CCTexture2D::fontScaleBeforeSendToNativeBitmap = 1.0f;

// A GL name of 0 means no texture has been made yet; the destructor and generateMipmap test for
// it.
CCTexture2D::CCTexture2D()
    : m_ePixelFormat(kCCTexture2DPixelFormat_Automatic),
      m_uPixelsWide(0),
      m_uPixelsHigh(0),
      m_uName(0),
      m_fMaxS(0),
      m_fMaxT(0),
      m_bHasPremultipliedAlpha(false),
      m_eResolutionType(kCCResolutionUnknown) {}

// The text initialisers register this object with VolatileTexture, so its entry is removed before
// the object goes away.
CCTexture2D::~CCTexture2D() {
  VolatileTexture::removeTexture(this);
  if (m_uName != 0) glDeleteTextures(1, &m_uName);
}

CCSize CCTexture2D::getContentSize() {
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
  // Rows arrive tightly packed. With GL's default alignment of 4, a 3-pixel RGB888 row of 9 bytes
  // would be read as 12 and the picture would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &m_uName);
  glBindTexture(GL_TEXTURE_2D, m_uName);
  // GL's initial minifying filter expects mipmaps, and a texture without them would not be
  // sampled, so a plain linear filter is set at once.
  setAntiAliasTexParameters();

  UploadFormat upload{};
  const bool uploaded = uploadFormatFor(pixelFormat, &upload);
  // For a format without an upload the name and the fields below are still set; only the false
  // result tells the caller that no storage exists.
  if (uploaded)
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), static_cast<GLsizei>(pixelsWide),
                 static_cast<GLsizei>(pixelsHigh), 0, upload.format, upload.type, data);

  m_tContentSize = contentSize;
  m_uPixelsWide = pixelsWide;
  m_uPixelsHigh = pixelsHigh;
  m_ePixelFormat = pixelFormat;
  // The share of the storage width that the picture covers: 100 pixels in 128 give 0.78125.
  // Zero-sized storage gives 0 instead of dividing by zero.
  m_fMaxS = pixelsWide != 0 ? contentSize.width / static_cast<float>(pixelsWide) : 0;
  m_fMaxT = pixelsHigh != 0 ? contentSize.height / static_cast<float>(pixelsHigh) : 0;
  // Raw data carries no word on premultiplication, so a caller that knows better must set the flag
  // after this call.
  m_bHasPremultipliedAlpha = false;
  m_eResolutionType = kCCResolutionUnknown;
  return uploaded;
}

bool CCTexture2D::initWithImage(CCImage* uiImage) { return initWithImage(uiImage, kCCResolutionUnknown); }

bool CCTexture2D::initWithImage(CCImage* uiImage, ccResolutionType resolution) {
  if (uiImage == nullptr || uiImage->getData() == nullptr || uiImage->getWidth() == 0 ||
      uiImage->getHeight() == 0)
    return false;
  CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
  unsigned int pixelsWide = uiImage->getWidth();
  unsigned int pixelsHigh = uiImage->getHeight();
  // Rounding up to powers of two turns a 100 by 60 picture into 128 by 64 storage; the picture
  // keeps its own size as the content size.
  if (!configuration->isSupportsNPOT()) {
    pixelsWide = static_cast<unsigned int>(ccNextPOT(pixelsWide));
    pixelsHigh = static_cast<unsigned int>(ccNextPOT(pixelsHigh));
  }
  // The limit is tested after rounding, because the storage size is what GL has to allocate.
  const unsigned int maxTextureSize = static_cast<unsigned int>(configuration->getMaxTextureSize());
  if (pixelsWide > maxTextureSize || pixelsHigh > maxTextureSize) return false;
  (void)resolution;  // the upload resets the resolution type whatever is asked
  return initPremultipliedATextureWithImage(uiImage, pixelsWide, pixelsHigh);
}

bool CCTexture2D::initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide,
                                                     unsigned int pixelsHigh) {
  const unsigned int width = image->getWidth();
  const unsigned int height = image->getHeight();
  const CCSize imageSize(static_cast<float>(width), static_cast<float>(height));

  CCTexture2DPixelFormat format;
  // Opaque images ignore the default format: 5 bits per component choose RGB565, 8 choose RGB888.
  if (image->hasAlpha())
    format = g_defaultAlphaPixelFormat;
  else
    format = image->getBitsPerComponent() <= 7 ? kCCTexture2DPixelFormat_RGB565 : kCCTexture2DPixelFormat_RGB888;

  // Unsupported formats are turned away before any buffer or GL name is made. Only images with
  // alpha can end here, through the default format.
  switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888:
    case kCCTexture2DPixelFormat_RGB888:
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_A8:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1:
      break;
    default:
      return false;  // Automatic, I8, AI88 and PVRTC cannot be made from an image
  }

  // Images always hold 4 bytes per pixel. Place them at the top-left of a
  // zero-filled buffer of the storage size when the two sizes differ.
  const unsigned char* source = image->getData();
  const size_t storagePixels = size_t(pixelsWide) * pixelsHigh;
  std::unique_ptr<unsigned char[]> padded;
  // Rows are copied one by one because the two strides differ. For a 3 by 2 image in 4 by 4
  // storage, row 1 moves from byte 12 to byte 16, and the unused column and rows stay transparent
  // black.
  if (pixelsWide != width || pixelsHigh != height) {
    padded.reset(new (std::nothrow) unsigned char[storagePixels * 4]());
    if (!padded) return false;
    for (unsigned int y = 0; y < height; ++y)
      std::memcpy(padded.get() + size_t(y) * pixelsWide * 4, source + size_t(y) * width * 4, size_t(width) * 4);
    source = padded.get();
  }

  bool ok = false;
  switch (format) {
    case kCCTexture2DPixelFormat_RGB888: {
      std::unique_ptr<unsigned char[]> rgb(new (std::nothrow) unsigned char[storagePixels * 3]);
      if (!rgb) return false;
      // Takes the first three bytes of each pixel. An image with alpha loses it here when the
      // default format is RGB888.
      for (size_t i = 0; i < storagePixels; ++i) std::memcpy(&rgb[i * 3], source + i * 4, 3);
      ok = initWithData(rgb.get(), format, pixelsWide, pixelsHigh, imageSize);
      break;
    }
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1: {
      auto pack = format == kCCTexture2DPixelFormat_RGB565     ? packRGB565
                  : format == kCCTexture2DPixelFormat_RGBA4444 ? packRGBA4444
                                                               : packRGB5A1;
      std::unique_ptr<uint16_t[]> packed = packPixels(source, storagePixels, pack);
      if (!packed) return false;
      ok = initWithData(packed.get(), format, pixelsWide, pixelsHigh, imageSize);
      break;
    }
    default:  // RGBA8888, and A8, which is kept as RGBA8888
      // The recorded format is then RGBA8888 too, so bitsPerPixelForFormat answers 32 for a
      // texture requested as A8.
      ok = initWithData(source, kCCTexture2DPixelFormat_RGBA8888, pixelsWide, pixelsHigh, imageSize);
      break;
  }
  // Must follow initWithData, which clears this flag.
  m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
  return ok;
}

// Takes over the GL name, size and format from a temporary loader, which is released on success
// and failure alike. A failed load leaves this texture's fields untouched.
bool CCTexture2D::initWithPVRFile(const char* file) {
  CCTexturePVR* pvr = new CCTexturePVR();
  const bool loaded = pvr->initWithContentsOfFile(file);
  if (loaded) {
    pvr->setRetainName(true);  // this texture owns the GL name from now on
    m_uName = pvr->getName();
    m_fMaxS = 1.0f;
    m_fMaxT = 1.0f;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    // The flag comes from the file-wide setting, not from the loader, so it must match the file
    // before loading.
    m_bHasPremultipliedAlpha = g_PVRHaveAlphaPremultiplied;
    m_ePixelFormat = pvr->getFormat();
    // Binds through m_uName, so the name has to be stored first.
    setAntiAliasTexParameters();
  }
  pvr->release();
  return loaded;
}

void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied) {
  g_PVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}

// Leaves this texture bound, replacing whatever was bound before. Null parameters change nothing.
void CCTexture2D::setTexParameters(ccTexParams* texParams) {
  if (texParams == nullptr) return;
  glBindTexture(GL_TEXTURE_2D, m_uName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texParams->minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texParams->magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(texParams->wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(texParams->wrapT));
}

void CCTexture2D::setAntiAliasTexParameters() {
  ccTexParams params = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
  setTexParameters(&params);
}

// Nearest sampling takes a single texel without blending, which keeps hard pixel edges when the
// texture is scaled.
void CCTexture2D::setAliasTexParameters() {
  ccTexParams params = {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
  setTexParameters(&params);
}

// The function is an extension entry point and may be null, in which case nothing happens. The
// filters stay as they are, and GL_LINEAR does not read mipmaps, so a mipmap minifying filter has
// to be set through setTexParameters.
void CCTexture2D::generateMipmap() {
  const auto generate = hostkit::oes().generateMipmap;
  if (generate == nullptr || m_uName == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_uName);
  generate(GL_TEXTURE_2D);
}

// A texture not yet initialised is Automatic and therefore answers -1.
int CCTexture2D::bitsPerPixelForFormat() {
  switch (m_ePixelFormat) {
    case kCCTexture2DPixelFormat_RGBA8888: return 32;
    case kCCTexture2DPixelFormat_RGB888: return 24;
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_AI88:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1: return 16;
    case kCCTexture2DPixelFormat_A8:
    case kCCTexture2DPixelFormat_I8: return 8;
    case kCCTexture2DPixelFormat_PVRTC4: return 4;
    case kCCTexture2DPixelFormat_PVRTC2: return 2;
    default: return -1;
  }
}

// The value is not checked here; one that cannot be made from an image, such as AI88, makes later
// loads of images with alpha return false.
void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) { g_defaultAlphaPixelFormat = format; }

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() { return g_defaultAlphaPixelFormat; }

unsigned long CCTexture2D::nextPOT(unsigned long x) { return ccNextPOT(x); }

}  // namespace crane2d
