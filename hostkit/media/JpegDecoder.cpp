/*
 * Decodes JPEG data to opaque RGBA through libjpeg, at full size or shrunk for a preview. Both
 * entry points share one path: decodeJpegPreview sets up the error trap and owns the storage, and
 * readPixels makes the libjpeg calls that may jump out on a fatal error. The caller's image is
 * replaced only after a complete decode.
 */
#include "hostkit/media/JpegErrorTrap.h"

#include "hostkit/media/ImageDecoder.h"

#include <algorithm>

namespace hostkit {
namespace {

// Damaged but readable data (a short last scan, say) still gives a picture.
void ignoreMessage(j_common_ptr, int) {}

// Adobe writes CMYK inverted; a plain multiply gives RGB for both CMYK and
// YCCK (which libjpeg has already turned into CMYK).
void cmykRowToRgba(const uint8_t* cmyk, uint8_t* rgba, unsigned width, bool inverted) {
  for (unsigned x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    // Both forms are brought to the inverted one, where 255 means no ink. Plain c = 55 and k = 127
    // become 200 and 128, giving red 200 * 128 / 255 = 100.
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    rgba[0] = static_cast<uint8_t>(c * k / 255);
    rgba[1] = static_cast<uint8_t>(m * k / 255);
    rgba[2] = static_cast<uint8_t>(y * k / 255);
    rgba[3] = 255;
  }
}

// The vectors and libjpeg's state belong to the caller, because longjmp runs no destructors here
// and would leave changed locals undefined.
bool readPixels(jpeg_decompress_struct* info, JpegErrorTrap* trap, const uint8_t* data, size_t size,
                unsigned previewSide, DecodedImage* out, std::vector<uint8_t>* rowBuffer) {
  // Must come before the first libjpeg call, since a fatal error in any of them lands here.
  if (setjmp(trap->jump)) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;

  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  // libjpeg does not convert CMYK to RGB, so those rows go through cmykRowToRgba. JCS_EXT_RGBA is
  // a libjpeg-turbo format that writes 255 as alpha.
  info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  if (previewSide > 0) {
    // The decoder's own shrink, while both sides keep at least the preview's.
    const unsigned shorter = std::min(info->image_width, info->image_height);
    // For a 1000 by 600 picture and a side of 100, 600 / 8 = 75 is too small and 600 / 4 = 150 is
    // enough, so the result is 250 by 150. A picture already smaller than the side stays at full
    // size.
    unsigned denominator = 8;
    while (denominator > 1 && shorter / denominator < previewSide) denominator /= 2;
    info->scale_num = 1;
    info->scale_denom = denominator;
  }
  jpeg_start_decompress(info);

  const unsigned width = info->output_width;
  const unsigned height = info->output_height;
  if (width == 0 || height == 0 || uint64_t(width) * height > kMaxDecodedPixels) return false;
  out->width = width;
  out->height = height;
  out->bitsPerComponent = info->data_precision;
  out->sourceHasAlpha = false;
  out->rgba.assign(size_t(width) * height * 4, 0);
  if (cmyk) rowBuffer->assign(size_t(width) * 4, 0);

  while (info->output_scanline < height) {
    // Taken before the read, which advances output_scanline.
    uint8_t* target = out->rgba.data() + size_t(info->output_scanline) * width * 4;
    JSAMPROW row = cmyk ? rowBuffer->data() : target;
    if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
    if (cmyk) cmykRowToRgba(rowBuffer->data(), target, width, info->saw_Adobe_marker);
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, DecodedImage& out) { return decodeJpegPreview(data, size, 0, out); }

bool decodeJpegPreview(const uint8_t* data, size_t size, unsigned side, DecodedImage& out) {
  if (sniffImageKind(data, size) != ImageFileKind::Jpeg) return false;
  // Zeroed so that jpeg_destroy_decompress can run even if creating the decompressor fails.
  jpeg_decompress_struct info{};
  JpegErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JpegErrorTrap::jumpOnError;
  trap.manager.emit_message = ignoreMessage;

  DecodedImage decoded;
  std::vector<uint8_t> rowBuffer;
  const bool ok = readPixels(&info, &trap, data, size, side, &decoded, &rowBuffer);
  jpeg_destroy_decompress(&info);
  if (!ok) return false;
  out = std::move(decoded);
  return true;
}

}  // namespace hostkit
