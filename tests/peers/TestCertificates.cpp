/*
 * Makes a certificate folder under /tmp by running a shell script and removes it on destruction;
 * m_made tells whether the script exited with 0.
 */
#include "tests/peers/TestCertificates.h"

#include <cstdlib>
#include <filesystem>

#include "tests/peers/PeerProcess.h"

TestCertificates::TestCertificates() {
  char pattern[] = "/tmp/shell-test-ca-XXXXXX";
  if (!mkdtemp(pattern)) return;
  m_dir = pattern;
  std::string command = "sh '" + peerDirectory() + "/make_test_ca.sh' '" + m_dir + "'";
  m_made = std::system(command.c_str()) == 0;
}

TestCertificates::~TestCertificates() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
}
