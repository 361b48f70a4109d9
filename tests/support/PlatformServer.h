#ifndef TESTS_SUPPORT_PLATFORMSERVER_H
#define TESTS_SUPPORT_PLATFORMSERVER_H

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestCertificates.h"

namespace testsupport {

// The local platform server (tests/peers/platform_server.py) on loopback,
// plain and TLS, with the platform facade's server sets pointed at it and
// its CA trusted while this object lives.
class PlatformServer {
 public:
  PlatformServer();
  ~PlatformServer();
  PlatformServer(const PlatformServer&) = delete;
  PlatformServer& operator=(const PlatformServer&) = delete;

  bool started() const { return m_process && m_process->started() && m_process->tlsPort() > 0; }
  std::string plainBase() const;
  std::string tlsBase() const;

  // Control calls (see the server's description); each answers its JSON.
  nlohmann::json control(const std::string& command, const nlohmann::json& request = nlohmann::json::object());
  void seed(const nlohmann::json& state) { control("seed", state); }
  // A forced reply for the path: {"result": "97"}, {"raw": ...}, {"hold": true}, {"drop": true}.
  void force(const std::string& path, nlohmann::json reply);
  // The account requests so far, in order.
  std::vector<nlohmann::json> requests();
  std::vector<std::string> paths();

 private:
  TestCertificates m_certificates;
  std::unique_ptr<PeerProcess> m_process;
};

// Points both server sets of the facade at a closed loopback port, so a
// configuration outside the platform tests never leaves the machine.
void pointPlatformAtNowhere();

}  // namespace testsupport

#endif
