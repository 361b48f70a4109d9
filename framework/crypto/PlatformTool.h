#ifndef FRAMEWORK_CRYPTO_PLATFORMTOOL_H
#define FRAMEWORK_CRYPTO_PLATFORMTOOL_H

#include <cstddef>
#include <string>

// MD5, base64 and AES-256-CBC helpers shared by the scripts and native code.
// Base64 text is in the line form: 72 characters a line, each line and
// the last group ended by a newline, "=" padding. Buffers handed out through
// pointers are allocated with new[] and freed by the caller with delete[].
class PlatformTool {
 public:
  // The native action entry: one JSON request in, the answer text out.
  // Defined with the native facades (Classes/platform); main thread only.
  static std::string doAction(const std::string& request);

  // 32 lower-case hex digits.
  static std::string md5sum(const unsigned char* bytes, size_t length);
  static std::string md5sum(const std::string& text);
  // MD5 of a resource file's stored bytes ("" when it cannot be read).
  static std::string md5filecoded(const std::string& name, const std::string& kind);
  // MD5 of a resource file deciphered with the script key, not inflated ("" when
  // it cannot be read or deciphered).
  static std::string md5file(const std::string& name, const std::string& kind);

  static std::string base64_encode(const std::string& text);
  static std::string base64_encode2(const std::string& text);
  // Characters outside the alphabet are skipped.
  static std::string base64_decode(const std::string& text);
  static std::string base64_decode2(const std::string& text);
  // Lenient decoding of the first `length` characters (stopping at a zero
  // byte): characters outside the alphabet and "=" are skipped, but a "=" in the
  // second place of a group not followed by another "=" is an error (null).
  // Returns a zero-terminated buffer; *decodedLength gets its length.
  static unsigned char* php_base64_decode_ex(const unsigned char* data, size_t length, size_t* decodedLength);

  // AES-256-CBC with the IV = MD5 of the bytes, then base64 of IV + cipher
  // text. "" when the key is not 32 bytes.
  static std::string aes_encrypt_base64_encode(const unsigned char* bytes, size_t length, const unsigned char* key,
                                               size_t keyLength);
  static std::string aes_encrypt_base64_encode(const std::string& text, const std::string& key);
  // Lenient base64 decoding, then deciphering; *out null and *outLength 0 when
  // either step fails.
  static void base64_decode_aes_decrypt(const unsigned char* data, size_t length, const unsigned char* key,
                                        size_t keyLength, unsigned char** out, size_t* outLength);
  static std::string base64_decode_aes_decrypt(const std::string& text, const std::string& key);
};

#endif
