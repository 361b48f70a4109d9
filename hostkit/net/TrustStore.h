#ifndef HOSTKIT_NET_TRUSTSTORE_H
#define HOSTKIT_NET_TRUSTSTORE_H

namespace hostkit {

// The certificate file TLS peers are verified against: the file named by the
// standard SSL_CERT_FILE variable when it is set (the machine's own trust
// setting), else null for the library's built-in default.
const char* trustedCertificateFile();

}  // namespace hostkit

#endif
