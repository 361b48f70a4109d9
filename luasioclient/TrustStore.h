#ifndef LUASIOCLIENT_TRUSTSTORE_H
#define LUASIOCLIENT_TRUSTSTORE_H

// The certificate file TLS peers are verified against: the file named by the
// standard SSL_CERT_FILE variable when it is set (the machine's own trust
// setting), else null for the library's built-in default.
const char* trustedCertificateFile();

#endif
