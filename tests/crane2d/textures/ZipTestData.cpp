/*
 * Builds input for the unzip tests: CCZ files with chosen, possibly wrong, header fields, and
 * repeatable pseudo-random bytes.
 */
#include "tests/crane2d/textures/ZipTestData.h"

#include "tests/support/hostkit/Compression.h"

namespace testsupport {

std::vector<uint8_t> cczFile(const std::vector<uint8_t>& payload, uint16_t compression, uint16_t version,
                             uint32_t declaredLength) {
  std::vector<uint8_t> file = {'C', 'C', 'Z', '!'};
  // Header numbers are written high byte first; with the four zero bytes below, the header comes
  // to 16 bytes.
  file.push_back(static_cast<uint8_t>(compression >> 8));
  file.push_back(static_cast<uint8_t>(compression));
  file.push_back(static_cast<uint8_t>(version >> 8));
  file.push_back(static_cast<uint8_t>(version));
  file.insert(file.end(), 4, 0);
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(declaredLength >> shift));
  const std::vector<uint8_t> compressed = deflated(payload);
  file.insert(file.end(), compressed.begin(), compressed.end());
  return file;
}

std::vector<uint8_t> noisyBytes(size_t count, uint32_t seed) {
  std::vector<uint8_t> bytes(count);
  uint32_t state = seed;
  for (auto& b : bytes) {
    // The state wraps modulo 2^32. The top byte is used because the low bits of such a generator
    // repeat quickly.
    state = state * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(state >> 24);
  }
  return bytes;
}

}  // namespace testsupport
