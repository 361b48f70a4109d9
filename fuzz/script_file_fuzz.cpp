// The stored script-file decoder on arbitrary files: the first byte picks the
// steps (bit 0 decipher, bit 1 inflate), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/crypto/StoredFile.h"
#include "framework/crypto/ZipUncompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kKey = "fuzz-only key: 32 bytes exactly!";
  if (size == 0) return 0;
  bool encrypted = data[0] & 1;
  bool compressed = data[0] & 2;
  std::string plain, error;
  decodeStoredFile(data + 1, size - 1, encrypted, compressed, kKey, plain, error);

  unsigned char* out = nullptr;
  size_t outLength = 0;
  zip_uncompress(data + 1, size - 1, &out, &outLength);
  delete[] out;
  return 0;
}
