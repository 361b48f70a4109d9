#ifndef TESTS_SUPPORT_HOSTKIT_TRUSTEDHTTPPEER_H
#define TESTS_SUPPORT_HOSTKIT_TRUSTEDHTTPPEER_H

#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/hostkit/HttpPeer.h"

namespace testsupport {

// Sets SSL_CERT_FILE to the process's test CA (made once, on first use), so
// that clients verify peers against it; the CA's files live until exit.
class TrustedTestCa {
 public:
  TrustedTestCa();
  // A file of the shared certificate set (see TestCertificates).
  static std::string file(const std::string& name);
};

// The scripted HTTP peer over TLS with a certificate of the trusted test CA.
class TrustedHttpPeer : private TrustedTestCa, public HttpPeer {
 public:
  explicit TrustedHttpPeer(const nlohmann::json& routes);
};

}  // namespace testsupport

#endif
