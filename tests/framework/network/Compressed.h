#ifndef TESTS_FRAMEWORK_NETWORK_COMPRESSED_H
#define TESTS_FRAMEWORK_NETWORK_COMPRESSED_H

#include <string>

namespace networktest {

// zlib and gzip streams of a text, as a server would send them.
std::string deflated(const std::string& text);
std::string gzipped(const std::string& text);

}  // namespace networktest

#endif
