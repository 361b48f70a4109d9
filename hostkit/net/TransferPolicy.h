#ifndef HOSTKIT_NET_TRANSFERPOLICY_H
#define HOSTKIT_NET_TRANSFERPOLICY_H

#include <curl/curl.h>

#include <string>

namespace hostkit {

// How every transfer of the shell treats its peer: http and https only; TLS
// peers and host names verified against the trust store (the file named by
// SSL_CERT_FILE when set, else libcurl's default); a redirect, where the
// transfer follows one, never steps down from https to http.
void applyTransferPolicy(CURL* curl, const std::string& url);

}  // namespace hostkit

#endif
