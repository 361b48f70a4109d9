/*
 * Takes the certificate file from the environment, treating an empty variable as unset.
 */
#include "luasioclient/TrustStore.h"

#include <cstdlib>

const char* trustedCertificateFile() {
  const char* file = std::getenv("SSL_CERT_FILE");
  return file && *file ? file : nullptr;
}
