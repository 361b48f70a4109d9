/*
 * Keeps a texture's pixels in a byte buffer beside the copy GL holds, so they can be read and
 * changed one at a time. The two init paths end in initWithData, which fills both copies. pixelAt
 * and setPixelAt find a pixel through offsetOf, then decode or encode it by the texture's pixel
 * format. Changes stay in memory until apply() uploads the whole buffer again; greyScale does that
 * itself, while callers of setPixelAt and setTexData must call it.
 */
#include "framework/display/CCTexture2DMutable.h"

#include <cstring>

#include "crane2d/CCConfiguration.h"
#include "crane2d/textures/CCTextureCache.h"

using crane2d::ccColor4B;
using crane2d::CCTexture2DPixelFormat;

namespace vortlane {

namespace {

// Zero marks a format whose pixels can't be addressed here. offsetOf turns it into -1, so reads
// give transparent black and writes fail.
unsigned int bytesPerPixel(CCTexture2DPixelFormat format) {
  switch (format) {
    case crane2d::kCCTexture2DPixelFormat_RGBA8888: return 4;
    case crane2d::kCCTexture2DPixelFormat_RGB565:
    case crane2d::kCCTexture2DPixelFormat_RGBA4444:
    case crane2d::kCCTexture2DPixelFormat_RGB5A1: return 2;
    case crane2d::kCCTexture2DPixelFormat_A8: return 1;
    default: return 0;
  }
}

// Keeps the top 5, 6 and 5 bits of red, green and blue. For example {255, 128, 0} gives 31 << 11 |
// 32 << 5 = 0xFC00. Alpha is dropped.
uint16_t pack565(const ccColor4B& c) {
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}
// One hex digit per channel, red highest and alpha lowest: {255, 136, 0, 128} packs to 0xF808.
uint16_t pack4444(const ccColor4B& c) {
  return static_cast<uint16_t>(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
}
// The caller decides what counts as opaque, since only one bit is left for alpha, the lowest.
// Opaque {255, 0, 0} packs to 0xF801.
uint16_t pack5551(const ccColor4B& c, bool opaque) {
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (opaque ? 1 : 0));
}

// Copying through memcpy avoids an unaligned or wrongly typed read from the byte buffer. The value
// is in the machine's own byte order, which is also how GL reads its packed 16-bit pixel types.
uint16_t read16(const unsigned char* at) {
  uint16_t v;
  std::memcpy(&v, at, 2);
  return v;
}

void write16(unsigned char* at, uint16_t v) { std::memcpy(at, &v, 2); }

// The explicit cast is needed inside braces, where C++ rejects an implicit narrowing from unsigned
// to a byte.
GLubyte byteOf(unsigned v) { return static_cast<GLubyte>(v); }

}  // namespace

// The base class makes the GL texture first; if that fails, the buffer and pixel size are left as
// they were. Null data leaves the buffer empty, which makes offsetOf, apply and setTexData do
// nothing.
bool CCTexture2DMutable::initWithData(const void* data, CCTexture2DPixelFormat format, unsigned int pixelsWide,
                                      unsigned int pixelsHigh, const crane2d::CCSize& contentSize) {
  if (!CCTexture2D::initWithData(data, format, pixelsWide, pixelsHigh, contentSize)) return false;
  m_uBytesPerPixel = bytesPerPixel(format);
  const size_t bytes = static_cast<size_t>(pixelsWide) * pixelsHigh * (m_uBytesPerPixel ? m_uBytesPerPixel : 4);
  const auto* from = static_cast<const unsigned char*>(data);
  m_data.assign(from, from + (data ? bytes : 0));
  return true;
}

bool CCTexture2DMutable::initWithImage(crane2d::CCImage* image) {
  return initWithImage(image, crane2d::kCCResolutionUnknown);
}

// Converts the image into a buffer of the texture's size and format, then hands it to
// initWithData. A null image, one without pixels or with a zero side, or one too large for the
// device returns false before any texture is made.
bool CCTexture2DMutable::initWithImage(crane2d::CCImage* image, crane2d::ccResolutionType resolution) {
  if (!image || !image->getData() || image->getWidth() == 0 || image->getHeight() == 0) return false;
  crane2d::CCConfiguration* configuration = crane2d::CCConfiguration::sharedConfiguration();
  unsigned int w = image->getWidth();
  unsigned int h = image->getHeight();
  // Without support for other sizes, both sides grow to a power of two: a 100 by 60 image gets a
  // 128 by 64 texture. The size limit is checked after this, as the enlarged size is what GL will
  // get.
  if (!configuration->isSupportsNPOT()) {
    w = static_cast<unsigned int>(crane2d::CCTexture2D::nextPOT(w));
    h = static_cast<unsigned int>(crane2d::CCTexture2D::nextPOT(h));
  }
  const auto maxSize = static_cast<unsigned int>(configuration->getMaxTextureSize());
  if (w > maxSize || h > maxSize) return false;

  CCTexture2DPixelFormat format = image->hasAlpha()                  ? defaultAlphaPixelFormat()
                                  : image->getBitsPerComponent() < 8 ? crane2d::kCCTexture2DPixelFormat_RGB565
                                                                     : crane2d::kCCTexture2DPixelFormat_RGB888;
  const unsigned int iw = image->getWidth();
  const unsigned int ih = image->getHeight();
  const unsigned char* source = image->getData();
  const size_t pixels = static_cast<size_t>(w) * h;
  std::vector<unsigned char> buffer;
  if (format == crane2d::kCCTexture2DPixelFormat_RGB888) {
    buffer.assign(pixels * 3, 0);
    for (unsigned int y = 0; y < ih; ++y) {
      // The source has four bytes per pixel in this branch too; the fourth is left out. Indexing
      // by w on one side and iw on the other keeps rows apart when the texture is wider than the
      // image.
      for (unsigned int x = 0; x < iw; ++x) std::memcpy(&buffer[(y * w + x) * 3], source + (y * iw + x) * 4, 3);
    }
  } else {
    buffer.assign(pixels * 4, 0);
    // Rows are copied singly because the strides differ: with a 100-pixel image in a 128-pixel
    // texture, row 1 starts at byte 400 in the source and byte 512 in the buffer. The padding
    // stays zero from the assign.
    for (unsigned int y = 0; y < ih; ++y) std::memcpy(&buffer[y * w * 4], source + y * iw * 4, iw * 4);
    // An alpha-only default would lose the image's colours, so it is raised to the full 32-bit
    // format.
    if (format == crane2d::kCCTexture2DPixelFormat_A8) format = crane2d::kCCTexture2DPixelFormat_RGBA8888;
    if (format == crane2d::kCCTexture2DPixelFormat_RGB565 || format == crane2d::kCCTexture2DPixelFormat_RGBA4444 ||
        format == crane2d::kCCTexture2DPixelFormat_RGB5A1) {
      std::vector<unsigned char> packed(pixels * 2);
      for (size_t i = 0; i < pixels; ++i) {
        const ccColor4B c = {buffer[i * 4], buffer[i * 4 + 1], buffer[i * 4 + 2], buffer[i * 4 + 3]};
        // For the one-bit alpha, 128 and above counts as opaque here, whereas setPixelAt takes any
        // nonzero alpha as opaque.
        const uint16_t v = format == crane2d::kCCTexture2DPixelFormat_RGB565     ? pack565(c)
                           : format == crane2d::kCCTexture2DPixelFormat_RGBA4444 ? pack4444(c)
                                                                                 : pack5551(c, (c.a & 0x80) != 0);
        write16(&packed[i * 2], v);
      }
      buffer.swap(packed);
    } else if (format != crane2d::kCCTexture2DPixelFormat_RGBA8888) {
      return false;
    }
  }
  // The content size is the image's own, not the enlarged one, so the padding lies outside the
  // content and offsetOf refuses it.
  if (!initWithData(buffer.data(), format, w, h, crane2d::CCSize(static_cast<float>(iw), static_cast<float>(ih))))
    return false;
  setResolutionType(resolution);
  setHasPremultipliedAlpha(image->isPremultipliedAlpha());
  // Passes the member buffer, not the local one, which is destroyed when this method returns.
  crane2d::VolatileTexture::addDataTexture(this, m_data.data(), format,
                                           crane2d::CCSize(static_cast<float>(iw), static_cast<float>(ih)));
  return true;
}

// Fractions are cut off, so (3.7, 2.2) means pixel (3, 2); in a 128-wide RGBA4444 texture that is
// (2 * 128 + 3) * 2 = byte 518.
long CCTexture2DMutable::offsetOf(const crane2d::CCPoint& point) const {
  if (m_data.empty() || m_uBytesPerPixel == 0) return -1;
  // Bounds in content pixels, so a texture made at content scale 2 is whole.
  auto* self = const_cast<CCTexture2DMutable*>(this);
  const crane2d::CCSize content = self->getContentSizeInPixels();
  // Writing the upper bounds as negated comparisons also rejects NaN, which would otherwise reach
  // the integer casts.
  if (point.x < 0 || point.y < 0 || !(point.x < content.width) || !(point.y < content.height)) return -1;
  const auto x = static_cast<unsigned long>(point.x);
  const auto y = static_cast<unsigned long>(point.y);
  const unsigned long width = self->getPixelsWide();
  if (x >= width || y >= self->getPixelsHigh()) return -1;
  return static_cast<long>((y * width + x) * m_uBytesPerPixel);
}

ccColor4B CCTexture2DMutable::pixelAt(const crane2d::CCPoint& point) const {
  const long at = offsetOf(point);
  if (at < 0) return ccColor4B{0, 0, 0, 0};
  const unsigned char* p = &m_data[static_cast<size_t>(at)];
  switch (const_cast<CCTexture2DMutable*>(this)->getPixelFormat()) {
    case crane2d::kCCTexture2DPixelFormat_RGBA8888: return ccColor4B{p[0], p[1], p[2], p[3]};
    case crane2d::kCCTexture2DPixelFormat_RGB565: {
      const uint16_t v = read16(p);
      // Shifting back leaves the low bits zero, so full white reads as 248, 252, 248 rather than
      // 255.
      return ccColor4B{byteOf((v >> 11) << 3), byteOf(((v >> 5) & 0x3F) << 2), byteOf((v & 0x1F) << 3), 255};
    }
    case crane2d::kCCTexture2DPixelFormat_A8: return ccColor4B{255, 255, 255, p[0]};
    case crane2d::kCCTexture2DPixelFormat_RGBA4444: {
      const uint16_t v = read16(p);
      // Multiplying by 17 spreads a 4-bit value over the full byte range: 15 becomes 255 and 8
      // becomes 136.
      return ccColor4B{byteOf((v >> 12) * 17), byteOf(((v >> 8) & 0xF) * 17), byteOf(((v >> 4) & 0xF) * 17),
                       byteOf((v & 0xF) * 17)};
    }
    case crane2d::kCCTexture2DPixelFormat_RGB5A1: {
      const uint16_t v = read16(p);
      return ccColor4B{byteOf((v >> 11) << 3), byteOf(((v >> 6) & 0x1F) << 3), byteOf(((v >> 1) & 0x1F) << 3),
                       byteOf((v & 1) ? 255 : 0)};
    }
    default: return ccColor4B{0, 0, 0, 0};
  }
}

bool CCTexture2DMutable::setPixelAt(const crane2d::CCPoint& point, const ccColor4B& c) {
  const long at = offsetOf(point);
  if (at < 0) return false;
  unsigned char* p = &m_data[static_cast<size_t>(at)];
  switch (getPixelFormat()) {
    case crane2d::kCCTexture2DPixelFormat_RGBA8888:
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
      break;
    case crane2d::kCCTexture2DPixelFormat_RGB565: write16(p, pack565(c)); break;
    case crane2d::kCCTexture2DPixelFormat_A8: p[0] = c.a; break;
    case crane2d::kCCTexture2DPixelFormat_RGBA4444: write16(p, pack4444(c)); break;
    // pixelAt returns alpha 0 or 255 for this format, so reading a pixel and writing it back keeps
    // its alpha bit.
    case crane2d::kCCTexture2DPixelFormat_RGB5A1: write16(p, pack5551(c, c.a != 0)); break;
    default: m_bDirty = false; return false;
  }
  m_bDirty = true;
  return true;
}

void CCTexture2DMutable::apply() {
  if (m_data.empty()) return;
  GLenum format = 0, type = 0;
  switch (getPixelFormat()) {
    case crane2d::kCCTexture2DPixelFormat_RGBA8888:
      format = GL_RGBA;
      type = GL_UNSIGNED_BYTE;
      break;
    case crane2d::kCCTexture2DPixelFormat_RGB565:
      format = GL_RGB;
      type = GL_UNSIGNED_SHORT_5_6_5;
      break;
    case crane2d::kCCTexture2DPixelFormat_A8:
      format = GL_ALPHA;
      type = GL_UNSIGNED_BYTE;
      break;
    case crane2d::kCCTexture2DPixelFormat_RGBA4444:
      format = GL_RGBA;
      type = GL_UNSIGNED_SHORT_4_4_4_4;
      break;
    case crane2d::kCCTexture2DPixelFormat_RGB5A1:
      format = GL_RGBA;
      type = GL_UNSIGNED_SHORT_5_5_5_1;
      break;
    default: break;
  }
  if (format != 0) {
    glBindTexture(GL_TEXTURE_2D, getName());
    // Rows are packed without gaps. At GL's default alignment of 4, a 5-pixel-wide A8 row would be
    // read as 8 bytes and shift the rows after it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // OpenGL ES wants the internal format to equal the pixel format, hence the same value twice.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(getPixelsWide()),
                 static_cast<GLsizei>(getPixelsHigh()), 0, format, type, m_data.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  m_bDirty = false;
}

// Replaces colour by weighted brightness and keeps alpha: {200, 100, 50} gives 60 + 59 + 5.5, cut
// to 124. The loop covers the padding too, where setPixelAt refuses the write.
void CCTexture2DMutable::greyScale() {
  const unsigned int w = getPixelsWide();
  const unsigned int h = getPixelsHigh();
  for (unsigned int x = 0; x < w; ++x) {
    for (unsigned int y = 0; y < h; ++y) {
      const crane2d::CCPoint at(static_cast<float>(x), static_cast<float>(y));
      ccColor4B c = pixelAt(at);
      const auto grey = static_cast<GLubyte>(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
      c.r = c.g = c.b = grey;
      setPixelAt(at, c);
    }
  }
  apply();
}

// The source must hold at least as many bytes as the buffer, since the length is taken from the
// buffer, and must not overlap it.
void CCTexture2DMutable::setTexData(const void* data) {
  if (!data || m_data.empty()) return;
  std::memcpy(m_data.data(), data, m_data.size());
}

}  // namespace vortlane
