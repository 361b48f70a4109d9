/*
 * Reads SSL_CERT_FILE on each call, treating an empty value as unset.
 */
#include "hostkit/net/TrustStore.h"

#include <cstdlib>

namespace hostkit {

const char* trustedCertificateFile() {
  const char* file = std::getenv("SSL_CERT_FILE");
  return file && *file ? file : nullptr;
}

}  // namespace hostkit
