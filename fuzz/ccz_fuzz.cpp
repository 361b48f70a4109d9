// The CCZ file reader on arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/support/zip_support/ZipUtils.h"
#include "fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCFileUtils::setIsPopupNotify(false);
  const std::string& path = writeScratchFile(data, size, ".ccz");
  unsigned char* out = nullptr;
  if (crane2d::ZipUtils::ccInflateCCZFile(path.c_str(), &out) >= 0) std::free(out);
  return 0;
}

#ifdef SHELL_FUZZ_BUILD
#include <cstring>

#include "fuzz/support/DeflateMutator.h"

// Keeps the "CCZ!" header and a zlib body; the announced length is the
// mutant's own most of the time and sometimes another (shorter or longer).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  constexpr size_t kHeader = 16;
  if (size <= kHeader || std::memcmp(data, "CCZ!", 4) != 0 || seed % 4 == 0) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  std::vector<uint8_t> body = fuzzsupport::mutateCompressed(data + kHeader, size - kHeader, maxSize, 15, seed);
  if (body.empty() || kHeader + body.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<uint8_t> plain = fuzzsupport::inflateAny(body.data(), body.size(), maxSize * 4);
  uint32_t length = static_cast<uint32_t>(plain.size());
  if (seed % 8 == 1) length = length / 2;
  if (seed % 8 == 2) length = length * 2 + 1;
  const uint8_t big[4] = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
  std::memcpy(data + 12, big, 4);
  std::memcpy(data + kHeader, body.data(), body.size());
  return kHeader + body.size();
}
#endif
