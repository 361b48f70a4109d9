/*
 * Adapts byte strings to the digest and Base64 helpers; crvMD5 passes an explicit length, so
 * embedded zero bytes count.
 */
#include "client_sdk/utils/CRVCrypto.h"

#include "framework/crypto/MD5.h"
#include "hostkit/foundation/Base64.h"

std::string crvMD5(const std::string& bytes) {
  MD5 digest;
  digest.update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  digest.finalize();
  return digest.hex_digest();
}

std::string crvBase64(const std::string& bytes) { return hostkit::base64Encode(bytes); }
