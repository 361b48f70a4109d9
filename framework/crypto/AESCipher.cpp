/*
 * Encrypts and decrypts whole buffers through OpenSSL, with the IV kept in front of the cipher
 * text. The cipher functions clear their outputs first and fill them only after the last step
 * succeeds, so an early return leaves a refusal behind while unique_ptr frees the work buffer. The
 * overload without an IV derives one from the plain text and passes on to the other.
 */
#include "framework/crypto/AESCipher.h"

#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/crypto/MD5.h"

namespace {

constexpr size_t kBlock = 16;
constexpr size_t kKeyLength = 32;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void refuse(unsigned char** out, size_t* outLength) {
  if (out) *out = nullptr;
  if (outLength) *outLength = 0;
}

// OpenSSL counts in int, so two blocks are held back for the IV and the padding.
bool lengthFitsInt(size_t length) { return length <= static_cast<size_t>(INT32_MAX) - 2 * kBlock; }

}  // namespace

void AESDecrypt(const unsigned char* input, size_t length, const unsigned char* key, size_t keyLength,
                unsigned char** out, size_t* outLength) {
  refuse(out, outLength);
  if (!out || !outLength) return;
  if (!input || length <= kBlock || length % kBlock != 0 || !key || keyLength != kKeyLength) return;
  if (!lengthFitsInt(length)) return;

  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, input) != 1) return;
  // The padding stays in the output, so its length can be read from the last byte below.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);

  size_t cipherLength = length - kBlock;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[length + kBlock]);
  int produced = 0, finalProduced = 0;
  if (EVP_DecryptUpdate(context.get(), buffer.get(), &produced, input + kBlock, static_cast<int>(cipherLength)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), buffer.get() + produced, &finalProduced) != 1) {
    return;
  }
  size_t plainLength = static_cast<size_t>(produced + finalProduced);
  std::memset(buffer.get() + plainLength, 0, length + kBlock - plainLength);

  // A 48-byte input gives 32 bytes here; a last byte of 5 leaves 27 bytes of text, and clearing
  // the pad puts a zero right after them.
  unsigned char pad = buffer[plainLength - 1];
  if (pad < 1 || pad > kBlock) return;
  std::memset(buffer.get() + plainLength - pad, 0, pad);
  *outLength = plainLength - pad;
  *out = buffer.release();
}

void AESEncrypt(const unsigned char* plain, size_t length, const unsigned char* key, size_t keyLength,
                const unsigned char* iv, size_t ivLength, unsigned char** out, size_t* outLength) {
  refuse(out, outLength);
  if (!out || !outLength) return;
  if (!key || keyLength != kKeyLength || !iv || ivLength != kBlock) return;
  if (!plain && length > 0) return;
  if (!lengthFitsInt(length)) return;

  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv) != 1) return;

  // Room for the IV, the text and up to one block of padding: 20 bytes of text become 16 + 32 = 48
  // in a 52-byte buffer.
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[length + 2 * kBlock]);
  std::memcpy(buffer.get(), iv, kBlock);
  int produced = 0, finalProduced = 0;
  // Gives OpenSSL a real address when plain is null with length 0; that input still yields one
  // full block of padding.
  static const unsigned char kNothing = 0;
  if (EVP_EncryptUpdate(context.get(), buffer.get() + kBlock, &produced, plain ? plain : &kNothing,
                        static_cast<int>(length)) != 1 ||
      EVP_EncryptFinal_ex(context.get(), buffer.get() + kBlock + produced, &finalProduced) != 1) {
    return;
  }
  *outLength = kBlock + static_cast<size_t>(produced + finalProduced);
  *out = buffer.release();
}

void AESEncrypt(const unsigned char* plain, size_t length, const unsigned char* key, size_t keyLength,
                unsigned char** out, size_t* outLength) {
  MD5 digest;
  digest.update(plain, plain ? length : 0);
  digest.finalize();
  // An MD5 digest is 16 bytes, just the IV length the other overload demands.
  std::vector<unsigned char> iv = digest.raw_digest();
  AESEncrypt(plain, length, key, keyLength, iv.data(), iv.size(), out, outLength);
}

void strxor(unsigned char* buffer, size_t length, const unsigned char* data, size_t dataLength) {
  if (!buffer || !data || dataLength == 0) return;
  // Five buffer bytes against two data bytes use data 0, 1, 0, 1, 0; a second run with the same
  // data restores the buffer.
  for (size_t i = 0; i < length; ++i) buffer[i] ^= data[i % dataLength];
}
