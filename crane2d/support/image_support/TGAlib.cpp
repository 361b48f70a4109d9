/*
 * Turns a TGA file into an R G B (A) pixel buffer whose rows end up in one common order. tgaLoad
 * drives the rest: it reads the whole file, parses the header, checks it, allocates the pixels,
 * then copies or run-length decodes them and flips the rows if the header asks for it. The helpers
 * do few checks of their own and rely on those tgaLoad makes first. The outcome travels in status,
 * so a non-null result may still hold a failed load and must go to tgaDestroy either way.
 */
#include "crane2d/support/image_support/TGAlib.h"

#include <cstdlib>
#include <cstring>

#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/media/ImageDecoder.h"

namespace crane2d {
namespace {

constexpr unsigned long kHeaderLength = 18;
constexpr unsigned char kTopLeftOrigin = 0x20;

// Both sides must be positive, since a negative short would convert to a huge unsigned long;
// tgaLoad checks this before it calls.
unsigned long imageByteCount(const sImageTGA* info) {
  return static_cast<unsigned long>(info->width) * static_cast<unsigned long>(info->height) *
         (info->pixelDepth / 8);
}

// TGA stores blue first. The swap is in place and leaves a fourth (alpha) byte alone.
void swapRedAndBlue(unsigned char* pixel) {
  const unsigned char blue = pixel[0];
  pixel[0] = pixel[2];
  pixel[2] = blue;
}

}  // namespace

bool tgaLoadHeader(unsigned char* buffer, unsigned long bufSize, sImageTGA* info) {
  if (bufSize < kHeaderLength) {
    info->status = TGA_ERROR_MEMORY;
    return false;
  }
  info->type = buffer[2];
  // Sizes are little-endian: bytes 0x40 0x01 give 320. From 0x8000 up the signed short turns
  // negative, which tgaLoad refuses.
  info->width = static_cast<signed short>(buffer[12] | (buffer[13] << 8));
  info->height = static_cast<signed short>(buffer[14] | (buffer[15] << 8));
  info->pixelDepth = buffer[16];
  info->flipped = (buffer[17] & kTopLeftOrigin) ? 1 : 0;
  return true;
}

bool tgaLoadImageData(unsigned char* buffer, unsigned long bufSize, sImageTGA* info) {
  const unsigned long total = imageByteCount(info);
  if (bufSize < kHeaderLength + total) return false;
  std::memcpy(info->imageData, buffer + kHeaderLength, total);
  const int bytesPerPixel = info->pixelDepth / 8;
  // Pixels of one or two bytes have no separate red and blue bytes, so they stay as copied.
  if (bytesPerPixel >= 3)
    for (unsigned long i = 0; i < total; i += bytesPerPixel) swapRedAndBlue(info->imageData + i);
  return true;
}

bool tgaLoadRLEImageData(unsigned char* buffer, unsigned long bufSize, sImageTGA* info) {
  const int bytesPerPixel = info->pixelDepth / 8;
  const unsigned long pixelCount = static_cast<unsigned long>(info->width) * info->height;
  unsigned long offset = kHeaderLength;
  // Four bytes is the largest pixel this can hold, so pixelDepth must not exceed 32; tgaLoad
  // ensures it.
  unsigned char pixel[4] = {0, 0, 0, 0};
  unsigned int left = 0;  // pixels still due from the current packet
  bool repeating = false;

  for (unsigned long i = 0; i < pixelCount; ++i) {
    // Must be worked out before left changes: on the last pixel of a run left drops from 1 to 0,
    // and testing it afterwards would read a pixel that is not there.
    const bool readPixel = left == 0 || !repeating;
    if (left > 0) {
      --left;
    } else {
      if (offset >= bufSize) break;
      const unsigned char packet = buffer[offset++];
      repeating = (packet & 0x80) != 0;
      // The low seven bits hold the count less one, as the current pixel uses up the first. Packet
      // 0x82 reads one pixel and writes it three times; packet 0x02 reads three pixels.
      left = packet & 0x7F;
    }
    if (readPixel) {
      // offset never passes bufSize, so the subtraction cannot wrap.
      if (bufSize - offset < static_cast<unsigned long>(bytesPerPixel)) break;
      std::memcpy(pixel, buffer + offset, bytesPerPixel);
      offset += bytesPerPixel;
      if (bytesPerPixel >= 3) swapRedAndBlue(pixel);
    }
    std::memcpy(info->imageData + i * bytesPerPixel, pixel, bytesPerPixel);
  }
  return true;
}

// Swaps rows from the outside in through one spare row; with an odd height the middle row stays
// put.
void tgaFlipImage(sImageTGA* info) {
  const unsigned long rowBytes = static_cast<unsigned long>(info->width) * (info->pixelDepth / 8);
  unsigned char* row = static_cast<unsigned char*>(std::malloc(rowBytes > 0 ? rowBytes : 1));
  // flipped stays set here, which is how tgaLoad learns that the flip failed.
  if (row == nullptr) return;
  for (int y = 0; y < info->height / 2; ++y) {
    unsigned char* top = info->imageData + y * rowBytes;
    unsigned char* bottom = info->imageData + (info->height - 1 - y) * rowBytes;
    std::memcpy(row, top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row, rowBytes);
  }
  std::free(row);
  info->flipped = 0;
}

sImageTGA* tgaLoad(const char* filename) {
  unsigned long size = 0;
  unsigned char* buffer = CCFileUtils::getFileData(filename, "rb", &size);
  if (buffer == nullptr) return nullptr;

  // Zeroed memory makes imageData null, so tgaDestroy works after an early exit. It also makes
  // status TGA_OK, so each failure below has to set its own code.
  sImageTGA* info = static_cast<sImageTGA*>(std::calloc(1, sizeof(sImageTGA)));
  if (info == nullptr) {
    delete[] buffer;
    return nullptr;
  }
  // Runs once; break leads from any failure to the shared release of the file buffer.
  do {
    if (!tgaLoadHeader(buffer, size, info)) break;
    if (info->type == 1) {
      info->status = TGA_ERROR_INDEXED_COLOR;
      break;
    }
    // A size that is not positive has no pixels to load; refuse it as an
    // unsupported picture rather than compute a negative buffer length.
    if ((info->type != 2 && info->type != 3 && info->type != 10) || info->pixelDepth > 32 ||
        info->width <= 0 || info->height <= 0) {
      info->status = TGA_ERROR_COMPRESSED_FILE;
      break;
    }
    // Uncompressed data shorter than the picture is refused before any
    // allocation, and no picture may claim more than the decoders accept,
    // so a forged header cannot ask for gigabytes.
    const unsigned long total = imageByteCount(info);
    if (info->type != 10 && size < kHeaderLength + total) {
      info->status = TGA_ERROR_READING_FILE;
      break;
    }
    if (static_cast<unsigned long>(info->width) * static_cast<unsigned long>(info->height) >
        hostkit::kMaxDecodedPixels) {
      info->status = TGA_ERROR_MEMORY;
      break;
    }
    // Zeroed because run-length data may end early: the pixels not reached stay zero and the
    // picture still counts as loaded.
    info->imageData = static_cast<unsigned char*>(std::calloc(total > 0 ? total : 1, 1));
    if (info->imageData == nullptr) {
      info->status = TGA_ERROR_MEMORY;
      break;
    }
    if (info->type == 10) {
      tgaLoadRLEImageData(buffer, size, info);
    } else if (!tgaLoadImageData(buffer, size, info)) {
      info->status = TGA_ERROR_READING_FILE;
      break;
    }
    info->status = TGA_OK;
    if (info->flipped) {
      tgaFlipImage(info);
      if (info->flipped) info->status = TGA_ERROR_MEMORY;
    }
  } while (false);

  delete[] buffer;
  return info;
}

void tgaDestroy(sImageTGA* info) {
  if (info == nullptr) return;
  std::free(info->imageData);
  std::free(info);
}

}  // namespace crane2d
