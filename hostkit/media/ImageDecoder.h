#ifndef HOSTKIT_MEDIA_IMAGEDECODER_H
#define HOSTKIT_MEDIA_IMAGEDECODER_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostkit {

// A picture decoded to 8-bit RGBA, rows top to bottom, colour premultiplied by
// alpha. Pictures without alpha carry 255 in every fourth byte, so every
// decoded picture has the same 4-byte layout whatever its source depth.
struct DecodedImage {
  unsigned width = 0;
  unsigned height = 0;
  int bitsPerComponent = 0;  // the source's own depth (1 to 16)
  bool sourceHasAlpha = false;
  std::vector<uint8_t> rgba;
};

// Decoders refuse pictures above this many pixels (256 MiB of RGBA), so a
// forged header cannot make them allocate without bound.
constexpr uint64_t kMaxDecodedPixels = uint64_t(1) << 26;

enum class ImageFileKind { Unknown, Png, Jpeg };

// Recognises PNG and JPEG by their leading bytes.
ImageFileKind sniffImageKind(const uint8_t* data, size_t size);

bool decodePng(const uint8_t* data, size_t size, DecodedImage& out);
bool decodeJpeg(const uint8_t* data, size_t size, DecodedImage& out);
// A JPEG decoded at a half, a quarter or an eighth of its size, the smallest
// that keeps both sides at least `side` pixels: a quick preview.
bool decodeJpegPreview(const uint8_t* data, size_t size, unsigned side, DecodedImage& out);

// Decodes whichever of the two formats the bytes hold.
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out);

// Multiplies the colour bytes of straight-alpha RGBA pixels by their alpha.
void premultiplyRgba(uint8_t* pixels, size_t pixelCount);

}  // namespace hostkit

#endif
