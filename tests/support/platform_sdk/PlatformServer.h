#ifndef TESTS_SUPPORT_PLATFORM_SDK_PLATFORMSERVER_H
#define TESTS_SUPPORT_PLATFORM_SDK_PLATFORMSERVER_H

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/hostkit/PeerProcess.h"
#include "tests/support/hostkit/TestCertificates.h"

namespace testsupport {

// The local platform server (tests/peers/platform_server.py) on loopback:
// one listener per server base (account plain and TLS, customer service,
// push), each answering only its own paths, with the platform facade's
// server sets pointed at them and its CA trusted while this object lives.
// Control calls carry the token it printed at its start.
class PlatformServer {
 public:
  // Whether it keeps every request as sent, for requests(); the stand-in's keeps none.
  enum class Requests { Kept, Forgotten };

  explicit PlatformServer(Requests requests = Requests::Kept);
  ~PlatformServer();
  PlatformServer(const PlatformServer&) = delete;
  PlatformServer& operator=(const PlatformServer&) = delete;

  bool started() const { return m_process && m_process->started() && m_process->tlsPort() > 0 && m_pushPort > 0; }
  std::string plainBase() const;
  std::string tlsBase() const;
  std::string serviceBase() const;
  std::string pushBase() const;

  // Control calls (see the server's description); each answers its JSON.
  nlohmann::json control(const std::string& command, const nlohmann::json& request = nlohmann::json::object());
  void seed(const nlohmann::json& state) { control("seed", state); }
  // A forced reply for the path: {"result": "97"}, {"raw": ...}, {"hold": true}, {"drop": true}.
  void force(const std::string& path, nlohmann::json reply);
  // The requests so far, in order, on every listener.
  std::vector<nlohmann::json> requests();
  std::vector<std::string> paths();

 private:
  std::unique_ptr<PeerProcess> m_process;
  int m_plainPort = 0;
  int m_servicePort = 0;
  int m_pushPort = 0;
};

// Points both server sets of the facade at a closed loopback port, so a
// configuration outside the platform tests never leaves the machine.
void pointPlatformAtNowhere();

}  // namespace testsupport

#endif
