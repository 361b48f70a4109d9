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
  // Cleared so that delete[] below never sees the pointer freed above, and does nothing if the
  // inflater leaves it null.
  out = nullptr;
  crane2d::ZipUtils::ccInflateMemoryWithHint(copy.data(), static_cast<unsigned int>(copy.size()), &out, 16);
  delete[] out;
  return 0;
}

#ifdef SHELL_FUZZ_BUILD
#include <cstring>

#include "fuzz/support/DeflateMutator.h"

// Keeps a gzip or zlib stream valid while its plain bytes change.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  // One seed in four takes the plain byte mutation, so broken streams are tried too; under two
  // bytes there is no signature to test.
  if (size < 2 || seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  // The bytes 1f 8b open a gzip stream. For zlib, 15 means a 32 KB window with a zlib header, and
  // adding 16 (31) selects the gzip wrapper.
  const int windowBits = data[0] == 0x1f && data[1] == 0x8b ? 31 : 15;
  std::vector<uint8_t> body = fuzzsupport::mutateCompressed(data, size, maxSize, windowBits, seed);
  // An oversized result must not reach the copy below, since the buffer holds only maxSize bytes.
  if (body.empty() || body.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, body.data(), body.size());
  return body.size();
}
#endif
