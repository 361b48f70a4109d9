/*
 * Wraps an OpenSSL digest context in a small state machine: update any number of times, finalize
 * once, then read the digest as bytes or hex. m_finalized guards each step, and the result is kept
 * in m_digest so it can be read repeatedly.
 */
#include "framework/crypto/MD5.h"

#include <openssl/evp.h>

namespace {

EVP_MD_CTX* context(void* p) { return static_cast<EVP_MD_CTX*>(p); }

}  // namespace

MD5::MD5() : m_context(EVP_MD_CTX_new()), m_digest{} {
  EVP_DigestInit_ex(context(m_context), EVP_md5(), nullptr);
}

MD5::MD5(FILE* file) : MD5() {
  // A null file leaves the digest open, so it can still take updates and must be finalized by the
  // caller.
  if (!file) return;
  unsigned char buffer[1024];
  size_t length;
  while ((length = std::fread(buffer, 1, sizeof buffer, file)) > 0) update(buffer, length);
  std::fclose(file);
  finalize();
}

MD5::~MD5() { EVP_MD_CTX_free(context(m_context)); }

void MD5::update(const unsigned char* input, size_t length) {
  if (m_finalized) {
    std::fputs("MD5::update:  Can't update a finalized digest!\n", stderr);
    return;
  }
  // Empty input is skipped, so a null pointer with length 0 is accepted.
  if (length > 0) EVP_DigestUpdate(context(m_context), input, length);
}

void MD5::finalize() {
  if (m_finalized) {
    std::fputs("MD5::finalize:  Already finalized this digest!\n", stderr);
    return;
  }
  unsigned int length = 0;
  EVP_DigestFinal_ex(context(m_context), m_digest, &length);
  m_finalized = true;
}

std::vector<unsigned char> MD5::raw_digest() {
  if (!m_finalized) {
    std::fputs("MD5::raw_digest:  Can't get digest if you haven't finalized the digest!\n", stderr);
    return {};
  }
  return std::vector<unsigned char>(m_digest, m_digest + sizeof m_digest);
}

std::string MD5::hex_digest() {
  if (!m_finalized) {
    std::fputs("MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n", stderr);
    return "";
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (unsigned char byte : m_digest) {
    // High half first: 0x4f becomes 4, then f.
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}
