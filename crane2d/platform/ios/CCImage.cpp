/*
 * Holds one bitmap, filled from encoded picture data, raw pixels or drawn text, and writes it out
 * as PNG or JPEG. Each way of filling it builds the pixels in a new buffer and calls setPixels
 * only when nothing can fail any more, so a failed init leaves the earlier picture intact. Pixels
 * take 4 bytes each; decoded and drawn ones are marked as premultiplied, which saving a PNG with
 * alpha undoes on a copy.
 */
#include "crane2d/platform/CCImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "crane2d/platform/ios/CustomFontDrawingHelper.h"
#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/IntegerRange.h"
#include "hostkit/media/FontLibrary.h"
#include "hostkit/media/ImageDecoder.h"
#include "hostkit/media/JpegWriter.h"
#include "hostkit/media/PngWriter.h"
#include "hostkit/media/TextFont.h"

namespace crane2d {
namespace {

constexpr int kMaxSide = 65535;  // width and height are 16-bit
// Box side used when the caller passes 0, which means no limit on that side.
constexpr int64_t kUnlimitedBox = 2147483647;
constexpr const char* kFallbackFontName = "MarkerFelt-Wide";

struct ChosenFont {
  std::unique_ptr<hostkit::TextFont> font;
  // Remembered because custom fonts are measured and drawn through CustomFontDrawingHelper, the
  // others directly.
  bool custom = false;
};

// A system font of the name, else a custom font of the name, else the
// fallback face, else the default face.
ChosenFont chooseFont(const char* name, int size) {
  hostkit::FontLibrary& library = hostkit::FontLibrary::shared();
  const std::string wanted = name != nullptr ? name : "";
  ChosenFont chosen;
  // A face that is found but cannot be opened at this size leaves the font null, so the search
  // moves on.
  if (auto face = library.systemFont(wanted)) chosen.font = hostkit::TextFont::open(*face, size);
  if (!chosen.font) {
    if (auto face = library.customFont(wanted)) {
      chosen.font = hostkit::TextFont::open(*face, size);
      chosen.custom = chosen.font != nullptr;
    }
  }
  if (!chosen.font)
    if (auto face = library.systemFont(kFallbackFontName)) chosen.font = hostkit::TextFont::open(*face, size);
  if (!chosen.font)
    if (auto face = library.defaultSystemFont()) chosen.font = hostkit::TextFont::open(*face, size);
  return chosen;
}

// Empty lines are kept: "a\n\nb" gives "a", "" and "b", and a trailing newline adds an empty last
// line. Even empty text gives one line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// Only the low four bits count here: 0x32 gives 2, right. The four bits above them belong to
// verticalStart.
hostkit::TextAlign horizontalAlignment(int code) {
  switch (code & 0x0F) {
    case 2: return hostkit::TextAlign::Right;
    case 3: return hostkit::TextAlign::Center;
    default: return hostkit::TextAlign::Left;
  }
}

// With text 40 high in a box of 100 the room is 60: codes 0x10 to 0x1F start at 0, 0x20 to 0x2F at
// 60, others at 30. Text that fills or overflows the box starts at 0, so the offset is never
// negative.
int verticalStart(int code, int64_t textHeight, int64_t boxHeight) {
  if (textHeight >= boxHeight) return 0;
  const int64_t room = boxHeight - textHeight;
  switch ((code >> 4) & 0x0F) {
    case 1: return 0;
    case 2: return static_cast<int>(room);
    default: return static_cast<int>(room / 2);
  }
}

// Undoes premultiplication for a PNG, which stores straight alpha.
void unpremultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Alpha 0 would divide by zero and has no colour to recover; 255 needs no change.
    if (a == 0 || a == 255) continue;
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap at
    // 255 stops a colour larger than its alpha from wrapping in the byte.
    for (int c = 0; c < 3; ++c)
      rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
  }
}

// Colours are copied as they are; premultiplied ones therefore look as if laid over black.
std::vector<uint8_t> dropFourthByte(const unsigned char* rgba, size_t pixelCount) {
  std::vector<uint8_t> rgb(pixelCount * 3);
  for (size_t i = 0; i < pixelCount; ++i) std::memcpy(&rgb[i * 3], rgba + i * 4, 3);
  return rgb;
}

}  // namespace

CCImage::CCImage()
    : m_nWidth(0), m_nHeight(0), m_nBitsPerComponent(0), m_pData(nullptr), m_bHasAlpha(false), m_bPreMulti(false) {}

CCImage::~CCImage() { delete[] m_pData; }

// Takes ownership of data, which must come from new[] and must not be the current buffer, since
// that is freed first. The premultiplied flag is left to the caller.
void CCImage::setPixels(unsigned short width, unsigned short height, int bitsPerComponent, unsigned char* data) {
  delete[] m_pData;
  m_pData = data;
  m_nWidth = width;
  m_nHeight = height;
  m_nBitsPerComponent = bitsPerComponent;
  m_bHasAlpha = true;
}

bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent) {
  if (pData == nullptr || nDataLen < 1) return false;
  if (eFmt == kCCImageFormatRawData)
    return _initWithRawData(pData, nDataLen, nWidth, nHeight, nBitsPerComponent);

  // The decoder recognises PNG and JPEG by content and always gives 4-byte
  // pixels, so pictures of 1 or 2 bytes per pixel never reach a texture that
  // reads 4.
  hostkit::DecodedImage decoded;
  if (!hostkit::decodeImage(static_cast<const uint8_t*>(pData), static_cast<size_t>(nDataLen), decoded))
    return false;
  // Tested before the sides are narrowed to 16 bits, where 65536 would turn into 0.
  if (decoded.width > kMaxSide || decoded.height > kMaxSide) return false;
  // The nothrow form turns a lack of memory into a false return, with the old picture still in
  // place.
  unsigned char* pixels = new (std::nothrow) unsigned char[decoded.rgba.size()];
  if (pixels == nullptr) return false;
  std::memcpy(pixels, decoded.rgba.data(), decoded.rgba.size());
  setPixels(static_cast<unsigned short>(decoded.width), static_cast<unsigned short>(decoded.height),
            decoded.bitsPerComponent, pixels);
  m_bPreMulti = true;
  return true;
}

bool CCImage::_initWithRawData(void* pData, int nDatalen, int nWidth, int nHeight, int nBitsPerComponent) {
  if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide) return false;
  // Refuse data too short for the size rather than read past its end.
  const size_t length = size_t(nWidth) * size_t(nHeight) * 4;
  // A 2 by 2 picture needs 16 bytes; longer data is accepted and the surplus ignored.
  if (static_cast<size_t>(nDatalen) < length) return false;
  unsigned char* pixels = new (std::nothrow) unsigned char[length];
  if (pixels == nullptr) return false;
  std::memcpy(pixels, pData, length);
  // The premultiplied flag keeps its earlier value.
  setPixels(static_cast<unsigned short>(nWidth), static_cast<unsigned short>(nHeight), nBitsPerComponent,
            pixels);
  return true;
}

bool CCImage::initWithString(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                             const char* pFontName, int nSize) {
  if (pText == nullptr) return false;
  ChosenFont chosen = chooseFont(pFontName, nSize);
  if (!chosen.font) return false;
  const hostkit::TextFont& font = *chosen.font;

  // Zero lifts the limit, while a negative side leaves no room at all.
  const int64_t boxWidth = nWidth != 0 ? std::max(nWidth, 0) : kUnlimitedBox;
  const int64_t boxHeight = nHeight != 0 ? std::max(nHeight, 0) : kUnlimitedBox;
  int64_t textWidth = 0;
  int64_t textHeight = 0;
  // The canvas needs the widest line and the sum of the heights: lines of 30 by 12 and 50 by 12
  // make 50 by 24.
  for (const std::string& line : splitLines(pText)) {
    int64_t lineWidth = 0;
    int64_t lineHeight = 0;
    if (chosen.custom) {
      const CCSize size = CustomFontDrawingHelper::sizeWithCustomFontConstrainedToSize(
          line.c_str(), font, CCSize(static_cast<float>(boxWidth), static_cast<float>(boxHeight)));
      lineWidth = hostkit::clampedFromDouble<int64_t>(size.width);
      lineHeight = hostkit::clampedFromDouble<int64_t>(size.height);
    } else {
      const hostkit::TextExtent extent = font.measure(line, boxWidth, boxHeight);
      lineWidth = extent.width;
      lineHeight = extent.height;
    }
    textWidth = std::max(textWidth, lineWidth);
    textHeight += lineHeight;
  }

  // The requested size can only enlarge the canvas: with nWidth 100, text 80 wide gives 100 and
  // text 120 wide gives 120.
  const int64_t canvasWidth = (nWidth > 0 && nWidth > textWidth) ? nWidth : textWidth;
  const int64_t canvasHeight = (nHeight > 0 && nHeight > textHeight) ? nHeight : textHeight;
  // The area is tested as well, because two sides within range can still multiply to more than
  // kMaxDecodedPixels.
  if (canvasWidth <= 0 || canvasHeight <= 0 || canvasWidth > kMaxSide || canvasHeight > kMaxSide ||
      uint64_t(canvasWidth) * uint64_t(canvasHeight) > hostkit::kMaxDecodedPixels)
    return false;  // no bitmap context can be made for this canvas

  // With nHeight 0 the canvas is exactly as high as the text, and verticalStart returns 0.
  const int start = verticalStart(eAlignMask, textHeight, nHeight);
  const size_t length = size_t(canvasWidth) * size_t(canvasHeight) * 4;
  // The empty parentheses zero the buffer, so pixels that no glyph touches stay fully transparent.
  unsigned char* pixels = new (std::nothrow) unsigned char[length]();
  if (pixels == nullptr) return false;

  const CCTextCanvas canvas{pixels, static_cast<int>(canvasWidth), static_cast<int>(canvasHeight)};
  const hostkit::TextAlign alignment = horizontalAlignment(eAlignMask);
  if (chosen.custom) {
    CustomFontDrawingHelper::drawInRectWithCustomFont(
        pText, CCRect(0, static_cast<float>(start), canvas.width, canvas.height), font, alignment, canvas);
  } else {
    font.draw(pText, pixels, canvas.width, canvas.height, 0, start, canvas.width, alignment);
  }

  setPixels(static_cast<unsigned short>(canvasWidth), static_cast<unsigned short>(canvasHeight), 8, pixels);
  m_bPreMulti = true;
  return true;
}

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB) {
  if (pszFilePath == nullptr || m_pData == nullptr || m_nWidth == 0 || m_nHeight == 0) return false;
  const std::string path = pszFilePath;
  // ".png" anywhere in the path, as written, makes a PNG: "shot.png.jpg" is
  // one, "SHOT.PNG" is a JPEG.
  const bool png = path.find(".png") != std::string::npos;
  const size_t pixelCount = size_t(m_nWidth) * m_nHeight;
  // JPEG cannot store alpha, so only a PNG keeps it, and only if the caller did not ask for RGB.
  const bool keepAlpha = png && m_bHasAlpha && !bIsToRGB;

  std::vector<uint8_t> encoded;
  if (keepAlpha) {
    // Converted on a copy, so the image itself stays premultiplied and can be used or saved again.
    std::vector<uint8_t> rgba(m_pData, m_pData + pixelCount * 4);
    if (m_bPreMulti) unpremultiply(rgba);
    if (!hostkit::encodePng(hostkit::PngPixels{m_nWidth, m_nHeight, 4, rgba.data()}, encoded)) return false;
  } else {
    const std::vector<uint8_t> rgb = dropFourthByte(m_pData, pixelCount);
    const bool encodedOk =
        png ? hostkit::encodePng(hostkit::PngPixels{m_nWidth, m_nHeight, 3, rgb.data()}, encoded)
            : hostkit::encodeJpeg(rgb.data(), m_nWidth, m_nHeight, 100, encoded);
    if (!encodedOk) return false;
  }
  // Encoding is complete before the path is touched, so a failed encode leaves an existing file
  // alone.
  return hostkit::writeFileAtomically(path, encoded, 0644);
}

}  // namespace crane2d
