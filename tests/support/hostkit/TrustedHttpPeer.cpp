#include "tests/support/hostkit/TrustedHttpPeer.h"

#include <cstdlib>

#include "tests/support/hostkit/TestCertificates.h"

namespace testsupport {

TrustedTestCa::TrustedTestCa() {
  if (TestCertificates::shared().made()) setenv("SSL_CERT_FILE", file("ca.pem").c_str(), 1);
}

std::string TrustedTestCa::file(const std::string& name) { return TestCertificates::shared().file(name); }

// Without certificates the files are missing and the peer does not start.
TrustedHttpPeer::TrustedHttpPeer(const nlohmann::json& routes)
    : HttpPeer(routes, file("server.pem"), file("server.key")) {}

}  // namespace testsupport
