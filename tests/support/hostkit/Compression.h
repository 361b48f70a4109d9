#ifndef TESTS_SUPPORT_HOSTKIT_COMPRESSION_H
#define TESTS_SUPPORT_HOSTKIT_COMPRESSION_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// zlib and gzip streams of some bytes (best compression), as a server or a
// packaging tool would make them.
std::string deflated(const std::string& bytes);
std::string gzipped(const std::string& bytes);
std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> gzipped(const std::vector<uint8_t>& bytes);

}  // namespace testsupport

#endif
