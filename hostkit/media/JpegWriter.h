#ifndef HOSTKIT_MEDIA_JPEGWRITER_H
#define HOSTKIT_MEDIA_JPEGWRITER_H

#include <cstdint>
#include <vector>

namespace hostkit {

// Encodes 8-bit RGB pixels (3 bytes each, rows top-down) as a baseline JPEG
// at the given quality (1 to 100). False when the encoder fails.
bool encodeJpeg(const uint8_t* rgb, unsigned width, unsigned height, int quality,
                std::vector<uint8_t>& out);

}  // namespace hostkit

#endif
