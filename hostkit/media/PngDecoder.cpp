/*
 * Decodes a PNG held in memory to 8-bit premultiplied RGBA. decodePng owns the libpng structures
 * and the buffers, readPixels makes the reading calls, and readFromMemory feeds them the bytes. An
 * error during reading jumps back into readPixels, which returns false so that decodePng can clean
 * up. The caller's image changes only on success.
 */
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "hostkit/media/ImageDecoder.h"

namespace hostkit {
namespace {

// Borrows the caller's bytes; `offset` never passes `size`.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Comparing with what is left avoids the overflow that offset + length could have. png_error
  // does not return, so the copy below is not reached.
  if (length > reader->size - reader->offset) png_error(png, "truncated PNG data");
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
}

void silentWarning(png_structp, png_const_charp) {}

// A bad file is reported by the result alone, not on stderr.
[[noreturn]] void silentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Runs every libpng call that may longjmp; keeps C++ objects out of the
// frames that the jump crosses.
bool readPixels(png_structp png, png_infop info, MemoryReader* reader, DecodedImage* out,
                std::vector<png_bytep>* rows) {
  // Returns 0 at first and 1 after a jump from silentError. It must come before the reading calls,
  // which have nowhere to jump until it has run.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, readFromMemory);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const int colourType = png_get_color_type(png, info);
  // Without the cast, 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  if (width == 0 || height == 0 || uint64_t(width) * height > kMaxDecodedPixels) return false;

  // A tRNS chunk gives transparency to a colour type that has no alpha channel, so it has to count
  // as alpha too; otherwise the filler below would be asked for as well.
  const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  out->sourceHasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;
  out->bitsPerComponent = bitDepth;

  // Every source becomes 8-bit RGBA: palettes and low depths are expanded,
  // grey is widened, 16-bit channels keep their top byte and opaque pixels
  // get a 255 alpha byte.
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTransparency) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!out->sourceHasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transformations above: it applies them to `info`, so the row size checked next
  // is that of the output. A size other than width x 4 would not fit the rows set up below.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) return false;

  out->width = width;
  out->height = height;
  out->rgba.assign(size_t(width) * height * 4, 0);
  rows->resize(height);
  // The row pointers lead into `rgba`, which must not be resized until reading is done.
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = out->rgba.data() + size_t(y) * width * 4;
  png_read_image(png, rows->data());
  // Reads the chunks after the pixels, so a file cut off there fails as well.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, DecodedImage& out) {
  if (sniffImageKind(data, size) != ImageFileKind::Png) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, silentError, silentWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }

  MemoryReader reader{data, size, 0};
  DecodedImage decoded;
  std::vector<png_bytep> rows;
  const bool ok = readPixels(png, info, &reader, &decoded, &rows);
  // Runs after success and failure alike, since readPixels returns here even after a jump.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return false;

  if (decoded.sourceHasAlpha) premultiplyRgba(decoded.rgba.data(), size_t(decoded.width) * decoded.height);
  out = std::move(decoded);
  return true;
}

}  // namespace hostkit
