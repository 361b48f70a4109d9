#ifndef TESTS_SUPPORT_HOSTKIT_HTTPPEER_H
#define TESTS_SUPPORT_HOSTKIT_HTTPPEER_H

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/hostkit/PeerProcess.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace testsupport {

// The scripted HTTP peer with its routes (see tests/peers/http_peer.py), on
// loopback, over TLS when given a certificate and key.
class HttpPeer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The value of the first header of that name (any case), or "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
  };

  explicit HttpPeer(const nlohmann::json& routes, const std::string& certificate = "", const std::string& key = "");

  bool started() const { return m_process && m_process->started(); }
  std::string url(const std::string& path) const;
  // The requests received so far, in order.
  std::vector<Request> requests() const;

 private:
  ScratchFolder m_dir{"shell-http-peer"};
  bool m_tls;
  std::unique_ptr<PeerProcess> m_process;
};

}  // namespace testsupport

#endif
