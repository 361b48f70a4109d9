// The property-list reader (XML and binary) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hostkit/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hostkit::PlistValue root;
  std::string error;
  hostkit::readPropertyList(data, size, root, &error);
  return 0;
}
