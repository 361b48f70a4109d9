#ifndef CLIENT_SDK_UTILS_CRVCRYPTO_H
#define CLIENT_SDK_UTILS_CRVCRYPTO_H

#include <string>

// 32 lower-case hexadecimal digits of the MD5 digest of the bytes.
std::string crvMD5(const std::string& bytes);
// Standard Base64 in one line (no line breaks).
std::string crvBase64(const std::string& bytes);

#endif
