#ifndef TESTS_SUPPORT_HOSTKIT_TESTCERTIFICATES_H
#define TESTS_SUPPORT_HOSTKIT_TESTCERTIFICATES_H

#include <string>

#include "tests/support/hostkit/ScratchFolder.h"

namespace testsupport {

// A throw-away CA and certificates made with the openssl command in a fresh
// temporary folder, removed when this object goes: ca.pem, server.pem and
// server.key (signed by the CA), untrusted.pem and untrusted.key (self-signed).
class TestCertificates {
 public:
  // One set for the whole test program: making keys is the slow part of
  // starting a TLS peer, and each test's peer may trust the same CA.
  static const TestCertificates& shared();

  TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  bool made() const { return m_made; }
  std::string file(const std::string& name) const { return m_dir.path(name); }

 private:
  ScratchFolder m_dir{"shell-test-ca"};
  bool m_made = false;
};

}  // namespace testsupport

#endif
