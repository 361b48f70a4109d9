#include "client_sdk/utils/CRVCrypto.h"

#include <openssl/evp.h>

#include <vector>

#include "framework/crypto/MD5.h"

std::string crvMD5(const std::string& bytes) {
  MD5 digest;
  digest.update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  digest.finalize();
  return digest.hex_digest();
}

std::string crvBase64(const std::string& bytes) {
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int written =
      EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
}
