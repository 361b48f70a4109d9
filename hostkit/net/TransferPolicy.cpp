/*
 * Sets the protocol, redirect and certificate options on a curl handle, which must happen before
 * the transfer is performed.
 */
#include "hostkit/net/TransferPolicy.h"

#include <strings.h>

#include <cstdlib>

namespace hostkit {
namespace {

// The machine's own trust setting, or null for the library's built-in default.
const char* trustedCertificateFile() {
  const char* file = std::getenv("SSL_CERT_FILE");
  // An empty variable counts as unset.
  return file && *file ? file : nullptr;
}

}  // namespace

void applyTransferPolicy(CURL* curl, const std::string& url) {
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  const bool secure = strncasecmp(url.c_str(), "https:", 6) == 0;
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* trust = trustedCertificateFile()) curl_easy_setopt(curl, CURLOPT_CAINFO, trust);
}

}  // namespace hostkit
