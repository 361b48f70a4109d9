/*
 * Rebuilds the plain contents of a stored file by running up to two steps in fixed order,
 * deciphering and then inflating. current and currentLength track the output of the latest step,
 * so either step can be skipped and the next one still reads from the right place.
 */
#include "framework/crypto/StoredFile.h"

#include <zlib.h>

#include <memory>

#include "framework/crypto/AESCipher.h"
#include "framework/crypto/ZipUncompress.h"

namespace {

struct ArrayDelete {
  void operator()(unsigned char* p) const { delete[] p; }
};
using Buffer = std::unique_ptr<unsigned char, ArrayDelete>;

}  // namespace

bool decodeStoredFile(const unsigned char* data, size_t size, bool encrypted, bool compressed,
                      const std::string& key, std::string& plain, std::string& error) {
  // On failure plain stays empty and error says why; data must not point into plain.
  plain.clear();
  error.clear();
  const unsigned char* current = data;
  size_t currentLength = size;

  // Declared outside the branch because current points into it until the end.
  Buffer deciphered;
  if (encrypted) {
    unsigned char* out = nullptr;
    size_t outLength = 0;
    AESDecrypt(data, size, reinterpret_cast<const unsigned char*>(key.data()), key.size(), &out, &outLength);
    if (!out) {
      error = "cannot decipher " + std::to_string(size) + " bytes (wrong size, key or padding)";
      return false;
    }
    deciphered.reset(out);
    current = out;
    currentLength = outLength;
  }

  if (compressed) {
    unsigned char* out = nullptr;
    size_t outLength = 0;
    int code = zip_uncompress(current, currentLength, &out, &outLength);
    if (code != Z_OK || !out) {
      error = code == Z_MEM_ERROR ? "cannot inflate: the stored length is impossible for the stream"
                                  : "cannot inflate: broken stream or stored length does not match";
      return false;
    }
    Buffer inflated(out);
    // Copied by length, so zero bytes in the content survive.
    plain.assign(reinterpret_cast<const char*>(out), outLength);
    return true;
  }

  if (current) plain.assign(reinterpret_cast<const char*>(current), currentLength);
  return true;
}
