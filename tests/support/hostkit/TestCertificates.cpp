/*
 * Runs the peer folder's shell script once to fill a scratch folder with certificates.
 */
#include "tests/support/hostkit/TestCertificates.h"

#include <cstdlib>

#include "tests/support/hostkit/PeerProcess.h"

namespace testsupport {

const TestCertificates& TestCertificates::shared() {
  static const TestCertificates made;
  return made;
}

TestCertificates::TestCertificates() {
  if (m_dir.path().empty()) return;
  std::string command = "sh '" + peerDirectory() + "/make_test_ca.sh' '" + m_dir.path() + "'";
  // Only exit status 0 counts, so a script that fails part way leaves made() false.
  m_made = std::system(command.c_str()) == 0;
}

}  // namespace testsupport
