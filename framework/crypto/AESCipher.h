#ifndef FRAMEWORK_CRYPTO_AESCIPHER_H
#define FRAMEWORK_CRYPTO_AESCIPHER_H

#include <cstddef>

// AES-256 in CBC mode with PKCS#7 padding; the stored form is the 16-byte IV
// followed by the cipher text. Every *out buffer is allocated with new[] and
// freed by the caller with delete[].

// Deciphers IV + cipher text. On success *out holds the plain text followed by
// at least one zero byte and *outLength its length; on refusal (input null,
// 16 bytes or less, not a whole number of blocks; key not 32 bytes; last
// byte not a pad length 1..16) *out is null and *outLength 0.
void AESDecrypt(const unsigned char* input, size_t length, const unsigned char* key, size_t keyLength,
                unsigned char** out, size_t* outLength);

// Enciphers with the given 16-byte IV: *out = IV + cipher text, *outLength =
// 16 + 16 * (length / 16 + 1). Refused (null, 0) for a key not 32 bytes or an
// IV not 16 bytes.
void AESEncrypt(const unsigned char* plain, size_t length, const unsigned char* key, size_t keyLength,
                const unsigned char* iv, size_t ivLength, unsigned char** out, size_t* outLength);

// The same with the IV = the MD5 digest of the plain text, so equal texts give
// equal cipher texts.
void AESEncrypt(const unsigned char* plain, size_t length, const unsigned char* key, size_t keyLength,
                unsigned char** out, size_t* outLength);

// Exclusive-or of the buffer with the data, the data repeated when shorter.
void strxor(unsigned char* buffer, size_t length, const unsigned char* data, size_t dataLength);

#endif
