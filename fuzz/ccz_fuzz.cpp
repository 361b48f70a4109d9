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
