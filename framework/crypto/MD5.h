#ifndef FRAMEWORK_CRYPTO_MD5_H
#define FRAMEWORK_CRYPTO_MD5_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The RFC 1321 message digest. Misuse (updating a finalised digest, reading
// an unfinalised one) is reported on standard error and changes nothing.
class MD5 {
 public:
  MD5();
  // Digests the whole file in 1024-byte pieces, closes it and finalises.
  explicit MD5(FILE* file);
  ~MD5();
  MD5(const MD5&) = delete;
  MD5& operator=(const MD5&) = delete;

  void update(const unsigned char* input, size_t length);
  void finalize();

  // 16 bytes; empty before finalize.
  std::vector<unsigned char> raw_digest();
  // 32 lower-case hex digits; empty before finalize.
  std::string hex_digest();

 private:
  void* m_context;
  unsigned char m_digest[16];
  bool m_finalized = false;
};

#endif
