#ifndef TESTS_SUPPORT_HOSTKIT_PEERPROCESS_H
#define TESTS_SUPPORT_HOSTKIT_PEERPROCESS_H

#include <string>
#include <vector>

namespace testsupport {

// A loopback peer started by a test: the program prints "PORT <n>" once it
// listens (after "TLS_PORT <m>" when it has a TLS listener too, and
// "CONTROL_TOKEN <t>" when its control calls need a token); the peer is
// stopped when this object goes. Every wait is bounded.
class PeerProcess {
 public:
  explicit PeerProcess(const std::vector<std::string>& argv, int startTimeoutMs = 20000);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  int tlsPort() const { return tlsPort_; }
  const std::string& controlToken() const { return controlToken_; }
  void stop();

 private:
  int pid_ = -1;
  int output_ = -1;
  int port_ = 0;
  int tlsPort_ = 0;
  std::string controlToken_;
};

// The repository's peer folder.
std::string peerDirectory();

// The http_peer.py server with a JSON script (see that file), logging requests
// to logPath when given, serving TLS with certificate and key when given.
std::vector<std::string> httpPeerCommand(const std::string& scriptPath, const std::string& logPath = "",
                                         const std::string& certificate = "", const std::string& key = "");

// The socket.io 0.9 driver sio_peer.js with extra options (see that file).
std::vector<std::string> sioPeerCommand(const std::vector<std::string>& options = {});

}  // namespace testsupport

#endif
