/*
 * Reads a PVR file, inflating it first when the name holds .ccz or .gz, and uploads its mipmap
 * levels to a GL texture. initWithContentsOfFile fetches the bytes and calls unpackPVRData, which
 * checks the header, picks a row of kFormatTable and notes each level as a pointer into those
 * bytes. createGLTexture then uploads from the same bytes, so the buffer is freed only after both
 * steps, and a GL context must be current. The destructor deletes the GL name unless
 * setRetainName(true) has left it to another owner.
 */
#include "crane2d/textures/CCTexturePVR.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "crane2d/CCConfiguration.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/support/zip_support/ZipUtils.h"

namespace crane2d {
namespace {

constexpr unsigned int kHeaderLength = 52;
constexpr unsigned int kPixelTypeMask = 0xFF;

enum PVRPixelType : unsigned int {
  kPVRTexturePixelTypeRGBA_4444 = 0x10,
  kPVRTexturePixelTypeRGBA_5551 = 0x11,
  kPVRTexturePixelTypeRGBA_8888 = 0x12,
  kPVRTexturePixelTypeRGB_565 = 0x13,
  kPVRTexturePixelTypeI_8 = 0x16,
  kPVRTexturePixelTypeAI_88 = 0x17,
  kPVRTexturePixelTypePVRTC_2 = 0x18,
  kPVRTexturePixelTypePVRTC_4 = 0x19,
  kPVRTexturePixelTypeBGRA_8888 = 0x1A,
  kPVRTexturePixelTypeA_8 = 0x1B,
};

// One row ties the pixel type stored in a file to the arguments of the GL upload. Compressed rows
// leave format and type at 0, since glCompressedTexImage2D takes neither.
struct PVRFormat {
  unsigned int pixelType;
  GLenum internalFormat;
  GLenum format;
  GLenum type;
  unsigned int bitsPerPixel;
  bool compressed;
  CCTexture2DPixelFormat ccFormat;
};

// Rows are found by searching for pixelType, so they need not follow the order of the enum. A
// pixel type without a row here is refused by unpackPVRData.
const PVRFormat kFormatTable[] = {
    {kPVRTexturePixelTypeRGBA_4444, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false,
     kCCTexture2DPixelFormat_RGBA4444},
    {kPVRTexturePixelTypeRGBA_5551, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false,
     kCCTexture2DPixelFormat_RGB5A1},
    {kPVRTexturePixelTypeRGBA_8888, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, kCCTexture2DPixelFormat_RGBA8888},
    {kPVRTexturePixelTypeRGB_565, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, kCCTexture2DPixelFormat_RGB565},
    {kPVRTexturePixelTypeA_8, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_A8},
    {kPVRTexturePixelTypeI_8, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_I8},
    {kPVRTexturePixelTypeAI_88, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false,
     kCCTexture2DPixelFormat_AI88},
    {kPVRTexturePixelTypePVRTC_2, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true, kCCTexture2DPixelFormat_PVRTC2},
    {kPVRTexturePixelTypePVRTC_4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true, kCCTexture2DPixelFormat_PVRTC4},
    {kPVRTexturePixelTypeBGRA_8888, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false,
     kCCTexture2DPixelFormat_RGBA8888},
};
constexpr unsigned int kFormatCount = sizeof(kFormatTable) / sizeof(kFormatTable[0]);

// Builds the value byte by byte, so neither the alignment of p nor the byte order of the machine
// matters: the bytes 00 01 00 00 give 256.
uint32_t readLittleEndian32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A power of two has a single bit set, which n - 1 clears: 64 & 63 is 0, while 96 & 95 is 64. Zero
// needs its own test, as it would pass the second one.
bool isPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

std::string lowerCased(const char* text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

CCTexturePVR::CCTexturePVR()
    : m_uName(0),
      m_uWidth(0),
      m_uHeight(0),
      m_eFormat(kCCTexture2DPixelFormat_RGBA8888),
      m_bHasAlpha(false),
      m_bRetainName(false),
      m_uTableFormatIndex(0),
      m_uNumberOfMipmaps(0),
      m_asMipmaps() {}

CCTexturePVR::~CCTexturePVR() {
  if (m_uName != 0 && !m_bRetainName) glDeleteTextures(1, &m_uName);
}

bool CCTexturePVR::initWithContentsOfFile(const char* path) {
  if (path == nullptr) return false;
  const std::string lower = lowerCased(path);
  unsigned char* data = nullptr;
  long length = 0;
  bool mallocated = true;  // the zip readers use malloc, the file reader new[]
  if (lower.find(".ccz") != std::string::npos) {
    length = ZipUtils::ccInflateCCZFile(path, &data);
  } else if (lower.find(".gz") != std::string::npos) {
    length = ZipUtils::ccInflateGZipFile(path, &data);
  } else {
    unsigned long size = 0;
    data = CCFileUtils::getFileData(path, "rb", &size);
    // An oversized file is turned into length -1, so that the check below rejects it and still
    // frees the buffer with delete[].
    length = size > static_cast<unsigned long>(INT_MAX) ? -1 : static_cast<long>(size);
    mallocated = false;
  }
  if (data == nullptr || length < 0) {
    if (mallocated) std::free(data);
    else delete[] data;
    return false;
  }

  m_uNumberOfMipmaps = 0;
  m_uWidth = m_uHeight = 0;
  m_uName = 0;
  m_bHasAlpha = false;
  m_bRetainName = false;

  // The upload runs only when unpacking succeeded. The mipmap entries point into data, so it must
  // not be freed before createGLTexture returns.
  const bool ok = unpackPVRData(data, static_cast<unsigned int>(length)) && createGLTexture();
  if (mallocated) std::free(data);
  else delete[] data;
  return ok;
}

bool CCTexturePVR::unpackPVRData(unsigned char* data, unsigned int len) {
  // Comes before everything else: the reads below reach byte 47, and len - kHeaderLength would
  // wrap around for a shorter buffer.
  if (data == nullptr || len < kHeaderLength) return false;
  const uint32_t height = readLittleEndian32(data + 4);
  const uint32_t width = readLittleEndian32(data + 8);
  const uint32_t flags = readLittleEndian32(data + 16);
  const uint32_t dataLength = readLittleEndian32(data + 20);
  const uint32_t alphaMask = readLittleEndian32(data + 40);
  if (std::memcmp(data + 44, "PVR!", 4) != 0) return false;
  if (dataLength > len - kHeaderLength) return false;
  if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) return false;

  // The pixel type sits in the lowest byte of the flags: 0x00010019 gives 0x19, the PVRTC_4 row.
  const unsigned int pixelType = flags & kPixelTypeMask;
  unsigned int index = 0;
  while (index < kFormatCount && kFormatTable[index].pixelType != pixelType) ++index;
  if (index == kFormatCount) return false;
  if (pixelType == kPVRTexturePixelTypeBGRA_8888 && !CCConfiguration::sharedConfiguration()->isSupportsBGRA8888())
    return false;

  const PVRFormat& format = kFormatTable[index];
  m_uTableFormatIndex = index;
  m_uWidth = width;
  m_uHeight = height;
  m_bHasAlpha = alphaMask != 0;
  m_eFormat = format.ccFormat;

  uint64_t blockWidth = 1, blockHeight = 1;
  if (pixelType == kPVRTexturePixelTypePVRTC_4) {
    blockWidth = 4;
    blockHeight = 4;
  } else if (pixelType == kPVRTexturePixelTypePVRTC_2) {
    blockWidth = 8;
    blockHeight = 4;
  }
  // Both PVRTC kinds come to 8 bytes a block: 4 * 4 * 4 / 8 and 8 * 4 * 2 / 8. For the other
  // formats a block is one pixel, so this is the bytes per pixel.
  const uint64_t blockBytes = blockWidth * blockHeight * format.bitsPerPixel / 8;

  m_uNumberOfMipmaps = 0;
  unsigned char* pixels = data + kHeaderLength;
  uint64_t offset = 0;
  uint64_t w = width, h = height;
  // Data beyond the sixteenth level is ignored.
  while (offset < dataLength && m_uNumberOfMipmaps < CC_PVRMIPMAP_MAX) {
    // Counts blocks, with at least two each way. A 64 x 64 PVRTC_4 level has 16 x 16 blocks, or
    // 2048 bytes; a 4 x 4 one would have a single block but is counted as 2 x 2, or 32 bytes.
    const uint64_t across = std::max<uint64_t>(w / blockWidth, 2);
    const uint64_t down = std::max<uint64_t>(h / blockHeight, 2);
    // Guards the multiplication below: sides of 2^31 give 2^62 pixels, and at 4 bytes each the
    // size would wrap around to 0 in 64 bits.
    if (across * down > (uint64_t(1) << 40)) return false;  // far beyond any data length; only level 0 can
    const uint64_t levelSize = across * down * blockBytes;
    // The last level may have less data than levelSize. With 4 bytes left for a 1 x 1 RGBA8888
    // level, levelSize is 16, length is 4 and needed is 4, so the level is accepted.
    const uint64_t length = std::min<uint64_t>(levelSize, dataLength - offset);
    // GL reads the whole level: w x h pixels, or for compressed data the
    // level's size. A level cut shorter than that is refused, not read past.
    const uint64_t needed = format.compressed ? levelSize : w * h * format.bitsPerPixel / 8;
    if (length < needed) {
      m_uNumberOfMipmaps = 0;
      return false;
    }
    m_asMipmaps[m_uNumberOfMipmaps].address = pixels + offset;
    m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(length);
    ++m_uNumberOfMipmaps;
    offset += length;
    w = std::max<uint64_t>(w / 2, 1);
    h = std::max<uint64_t>(h / 2, 1);
  }
  return true;
}

bool CCTexturePVR::createGLTexture() {
  // Without levels there is nothing to upload; this counts as success and m_uName stays as it was.
  if (m_uNumberOfMipmaps == 0) return true;
  const PVRFormat& format = kFormatTable[m_uTableFormatIndex];
  if (format.compressed && !CCConfiguration::sharedConfiguration()->isSupportsPVRTC()) return false;

  if (m_uName != 0) glDeleteTextures(1, &m_uName);
  // Rows in the file follow each other without padding. Under GL's default alignment of 4, a row
  // of one RGB_565 pixel would be taken as 4 bytes instead of 2.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &m_uName);
  glBindTexture(GL_TEXTURE_2D, m_uName);
  while (glGetError() != GL_NO_ERROR) {
    // errors left by earlier calls are not this upload's
  }

  GLsizei width = static_cast<GLsizei>(m_uWidth);
  GLsizei height = static_cast<GLsizei>(m_uHeight);
  for (unsigned int level = 0; level < m_uNumberOfMipmaps; ++level) {
    const CCPVRMipmap& mipmap = m_asMipmaps[level];
    if (format.compressed)
      glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format.internalFormat, width, height, 0,
                             static_cast<GLsizei>(mipmap.len), mipmap.address);
    else
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format.internalFormat), width,
                   height, 0, format.format, format.type, mipmap.address);
    // The texture name is kept on failure, and the destructor deletes it.
    if (glGetError() != GL_NO_ERROR) return false;
    // Has to halve the same way as unpackPVRData, or sizes and level data would no longer match: 8
    // x 2 goes to 4 x 1, 2 x 1 and 1 x 1.
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
  return true;
}

}  // namespace crane2d
