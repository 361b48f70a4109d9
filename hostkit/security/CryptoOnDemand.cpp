// The OpenSSL digest and cipher calls the framework makes, each handed on to
// libcrypto opened on the first of them. The program does not link libcrypto:
// a launch that hashes and encrypts nothing never loads it. A new libcrypto
// call needs its line here (the link names the one missing).
#include <openssl/evp.h>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(crypto, "libcrypto.so.3")

#define CRYPTO_CALL(name, failed, ...) ON_DEMAND_CALL(crypto(), name, failed, __VA_ARGS__)
#define CRYPTO_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(crypto(), name, __VA_ARGS__)

extern "C" {

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* c) { CRYPTO_CALL_VOID(EVP_CIPHER_CTX_free, c); }
EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() { CRYPTO_CALL(EVP_CIPHER_CTX_new, nullptr); }
int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* c, int pad) { CRYPTO_CALL(EVP_CIPHER_CTX_set_padding, 0, c, pad); }
int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* outm, int* outl) {
  CRYPTO_CALL(EVP_DecryptFinal_ex, 0, ctx, outm, outl);
}
int EVP_DecryptInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl, const unsigned char* key,
                       const unsigned char* iv) {
  CRYPTO_CALL(EVP_DecryptInit_ex, 0, ctx, cipher, impl, key, iv);
}
int EVP_DecryptUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in, int inl) {
  CRYPTO_CALL(EVP_DecryptUpdate, 0, ctx, out, outl, in, inl);
}
int EVP_DigestFinal_ex(EVP_MD_CTX* ctx, unsigned char* md, unsigned int* s) {
  CRYPTO_CALL(EVP_DigestFinal_ex, 0, ctx, md, s);
}
int EVP_DigestInit_ex(EVP_MD_CTX* ctx, const EVP_MD* type, ENGINE* impl) {
  CRYPTO_CALL(EVP_DigestInit_ex, 0, ctx, type, impl);
}
int EVP_DigestUpdate(EVP_MD_CTX* ctx, const void* d, size_t cnt) { CRYPTO_CALL(EVP_DigestUpdate, 0, ctx, d, cnt); }
int EVP_EncryptFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl) {
  CRYPTO_CALL(EVP_EncryptFinal_ex, 0, ctx, out, outl);
}
int EVP_EncryptInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl, const unsigned char* key,
                       const unsigned char* iv) {
  CRYPTO_CALL(EVP_EncryptInit_ex, 0, ctx, cipher, impl, key, iv);
}
int EVP_EncryptUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outl, const unsigned char* in, int inl) {
  CRYPTO_CALL(EVP_EncryptUpdate, 0, ctx, out, outl, in, inl);
}
void EVP_MD_CTX_free(EVP_MD_CTX* ctx) { CRYPTO_CALL_VOID(EVP_MD_CTX_free, ctx); }
EVP_MD_CTX* EVP_MD_CTX_new() { CRYPTO_CALL(EVP_MD_CTX_new, nullptr); }
const EVP_CIPHER* EVP_aes_256_cbc() { CRYPTO_CALL(EVP_aes_256_cbc, nullptr); }
const EVP_MD* EVP_md5() { CRYPTO_CALL(EVP_md5, nullptr); }

}  // extern "C"
