/*
 * Encodes packed pixels with libpng's simplified interface, in memory first. writePng opens its
 * file only after encodePng has succeeded, so bad input or an encoder failure leaves an existing
 * file untouched.
 */
#include "hostkit/media/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hostkit {
namespace {

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// text.
bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool encodePng(const PngPixels& pixels, std::vector<std::uint8_t>& out, std::string* error) {
  if (pixels.width <= 0 || pixels.height <= 0 || !pixels.data) return fail(error, "empty image");
  if (pixels.channels != 3 && pixels.channels != 4) return fail(error, "unsupported channel count");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = pixels.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The stride counts components, which for 8-bit channels equals bytes: 100 RGB pixels give 300.
  const png_int_32 stride = pixels.width * pixels.channels;
  png_alloc_size_t size = 0;
  // A null buffer makes this pass only measure the output; the second pass writes it.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data, stride, nullptr)) {
    // The text lives inside `image`, so it is copied before the image is released.
    std::string message = image.message;
    png_image_free(&image);
    return fail(error, message);
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data, stride, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    out.clear();
    return fail(error, message);
  }
  // The second pass sets `size` to the bytes it wrote, so any surplus is cut off.
  out.resize(size);
  return true;
}

bool writePng(const std::string& path, const PngPixels& pixels, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!encodePng(pixels, bytes, error)) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(error, "cannot open " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes buffered bytes, so a full disk may show only here. It runs after a short write
  // too, so the handle is not leaked.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return fail(error, "cannot write " + path);
  return true;
}

}  // namespace hostkit
