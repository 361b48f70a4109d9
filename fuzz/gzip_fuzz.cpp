// The gzip file reader and the in-memory zlib/gzip inflater on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "crane2d/support/zip_support/ZipUtils.h"
#include "fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = writeScratchFile(data, size, ".gz");
  unsigned char* out = nullptr;
  if (crane2d::ZipUtils::ccInflateGZipFile(path.c_str(), &out) >= 0) std::free(out);

  std::vector<unsigned char> copy(data, data + size);
  out = nullptr;
  crane2d::ZipUtils::ccInflateMemoryWithHint(copy.data(), static_cast<unsigned int>(copy.size()), &out, 16);
  delete[] out;
  return 0;
}
