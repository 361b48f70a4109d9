// The strings-file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hostkit/foundation/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hostkit::parseStringsFile(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
