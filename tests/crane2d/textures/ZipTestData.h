#ifndef TESTS_CRANE2D_TEXTURES_ZIPTESTDATA_H
#define TESTS_CRANE2D_TEXTURES_ZIPTESTDATA_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// A CCZ file around the zlib stream of the payload, with the header fields given.
std::vector<uint8_t> cczFile(const std::vector<uint8_t>& payload, uint16_t compression, uint16_t version,
                             uint32_t declaredLength);
// Bytes that compress poorly, so a length in compressed form stays near it.
std::vector<uint8_t> noisyBytes(size_t count, uint32_t seed);

}  // namespace testsupport

#endif
