// The PVR header and level parser on arbitrary bytes (no GL upload).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "crane2d/textures/CCTexturePVR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> copy(data, data + size);
  crane2d::CCTexturePVR* loader = new crane2d::CCTexturePVR();
  if (loader->unpackPVRData(copy.data(), static_cast<unsigned int>(copy.size()))) {
    // Every level must lie inside the data.
    for (unsigned int i = 0; i < loader->getNumberOfMipmaps(); ++i) {
      const crane2d::CCPVRMipmap& level = loader->getMipmap(i);
      if (level.address < copy.data() || level.address + level.len > copy.data() + copy.size()) __builtin_trap();
    }
  }
  delete loader;
  return 0;
}
