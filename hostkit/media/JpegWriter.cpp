/*
 * Compresses RGB rows into a JPEG held in memory. encodeJpeg checks the input and owns the buffer,
 * while compress makes the libjpeg calls and returns false when the error trap jumps back.
 */
#include "hostkit/media/JpegWriter.h"

#include <cstdlib>

#include "hostkit/media/JpegErrorTrap.h"

namespace hostkit {
namespace {

bool compress(jpeg_compress_struct* info, JpegErrorTrap* trap, const uint8_t* rgb, unsigned width,
              unsigned height, int quality, unsigned char** buffer, unsigned long* length) {
  if (setjmp(trap->jump)) return false;
  jpeg_create_compress(info);
  jpeg_mem_dest(info, buffer, length);
  info->image_width = width;
  info->image_height = height;
  info->input_components = 3;
  info->in_color_space = JCS_RGB;
  // Needs the input colour space set above, and resets the quality, so jpeg_set_quality has to
  // follow it.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  jpeg_start_compress(info, TRUE);
  while (info->next_scanline < height) {
    // libjpeg's row type is not const, but the compressor only reads the pixels.
    JSAMPROW row = const_cast<uint8_t*>(rgb) + size_t(info->next_scanline) * width * 3;
    jpeg_write_scanlines(info, &row, 1);
  }
  // Writes out what is left and sets the final buffer address and length, which are not valid
  // before this.
  jpeg_finish_compress(info);
  return true;
}

}  // namespace

bool encodeJpeg(const uint8_t* rgb, unsigned width, unsigned height, int quality,
                std::vector<uint8_t>& out) {
  // JPEG stores each side in 16 bits, hence the limit of 65535.
  if (rgb == nullptr || width == 0 || height == 0 || width > 65535 || height > 65535) return false;
  jpeg_compress_struct info{};
  JpegErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JpegErrorTrap::jumpOnError;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  const bool ok = compress(&info, &trap, rgb, width, height, quality, &buffer, &length);
  jpeg_destroy_compress(&info);
  // The buffer comes from libjpeg's malloc, so its bytes are copied out before it is freed.
  if (ok) out.assign(buffer, buffer + length);
  std::free(buffer);
  return ok;
}

}  // namespace hostkit
