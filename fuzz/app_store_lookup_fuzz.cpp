// The App Store lookup reply reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk_bridge/CommonComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lookupTrackId(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
