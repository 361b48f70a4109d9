#ifndef FRAMEWORK_CRYPTO_STOREDFILE_H
#define FRAMEWORK_CRYPTO_STOREDFILE_H

#include <cstddef>
#include <string>

// Undoes the steps of a stored script or asset file: deciphering (IV + AES-256-CBC
// under a 32-byte key) when `encrypted`, then inflating (zlib stream + 4-byte
// length) when `compressed`. Returns false with a reason in `error` when a step
// fails; a file is never taken as empty because it could not be read.
bool decodeStoredFile(const unsigned char* data, size_t size, bool encrypted, bool compressed,
                      const std::string& key, std::string& plain, std::string& error);

#endif
