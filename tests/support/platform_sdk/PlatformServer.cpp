/*
 * Runs the local platform server as a child process and points the SDK's release and test
 * addresses at it. The constructor starts the process, asks it for its listener ports through
 * control(), and only then changes the addresses and the certificate variable. These are
 * process-wide settings, so the destructor turns them away again. Seeding, forced replies and the
 * request log all travel as JSON through control().
 */
#include "tests/support/platform_sdk/PlatformServer.h"

#include <cstdlib>

#include "hostkit/net/UrlConnection.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"

namespace testsupport {

PlatformServer::PlatformServer(Requests requests) {
  const TestCertificates& certificates = TestCertificates::shared();
  if (!certificates.made()) return;
  std::vector<std::string> command{"python3", peerDirectory() + "/platform_server.py", "--tls",
                                   certificates.file("server.pem"), certificates.file("server.key")};
  if (requests == Requests::Kept) command.push_back("--log");
  m_process = std::make_unique<PeerProcess>(command);
  if (!m_process->started()) return;
  // The control port is known from the process itself, so this call works before the other ports
  // are. A port left out of the answer stays 0.
  const nlohmann::json ports = control("ports");
  if (!ports.is_object()) return;
  m_plainPort = ports.value("plain", 0);
  m_servicePort = ports.value("service", 0);
  m_pushPort = ports.value("push", 0);
  if (!started()) return;
  // Lets TLS clients that read this variable accept the server's certificate, which the test CA
  // signs.
  setenv("SSL_CERT_FILE", certificates.file("ca.pem").c_str(), 1);
  quorlaPlatform::ServerSet servers{plainBase(), tlsBase(), serviceBase()};
  quorlaPlatform::releaseServers() = servers;
  servers.serviceCenterServer = "http://127.0.0.1:8080/";
  quorlaPlatform::testServers() = servers;
  QLPushNotification::releaseServer() = pushBase();
  QLPushNotification::testServer() = pushBase();
}

PlatformServer::~PlatformServer() {
  unsetenv("SSL_CERT_FILE");
  // Runs before m_process is destroyed, so the addresses have moved away by the time the server
  // goes.
  pointPlatformAtNowhere();
}

namespace {

std::string loopbackBase(const char* scheme, int port) {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace

std::string PlatformServer::plainBase() const { return loopbackBase("http", m_plainPort); }

// Port 0 stands in when there is no process, so the address can still be built.
std::string PlatformServer::tlsBase() const { return loopbackBase("https", m_process ? m_process->tlsPort() : 0); }

std::string PlatformServer::serviceBase() const { return loopbackBase("http", m_servicePort); }

std::string PlatformServer::pushBase() const { return loopbackBase("http", m_pushPort); }

nlohmann::json PlatformServer::control(const std::string& command, const nlohmann::json& request) {
  hostkit::UrlRequest call;
  // The base already ends in a slash, so "ports" gives the path /__control/ports.
  call.url = loopbackBase("http", m_process ? m_process->port() : 0) + "__control/" + command;
  call.method = "POST";
  call.body = request.dump();
  call.timeout = 10;
  if (m_process) call.setHeader("X-Control-Token", m_process->controlToken());
  hostkit::UrlConnection::Result result = hostkit::UrlConnection::sendSynchronousRequest(call);
  // Parsing without exceptions turns a failed call or a malformed body into a null value, which
  // callers detect by checking the type.
  nlohmann::json answer = nlohmann::json::parse(result.body, nullptr, false);
  return answer.is_discarded() ? nlohmann::json() : answer;
}

void PlatformServer::force(const std::string& path, nlohmann::json reply) {
  reply["path"] = path;
  control("force", reply);
}

std::vector<nlohmann::json> PlatformServer::requests() {
  // Anything but an array, such as the null of a failed call, counts as no requests.
  nlohmann::json log = control("log");
  return log.is_array() ? log.get<std::vector<nlohmann::json>>() : std::vector<nlohmann::json>{};
}

std::vector<std::string> PlatformServer::paths() {
  std::vector<std::string> paths;
  for (const auto& entry : requests()) paths.push_back(entry.value("path", ""));
  return paths;
}

void pointPlatformAtNowhere() {
  const quorlaPlatform::ServerSet nowhere{"http://127.0.0.1:9/", "https://127.0.0.1:9/", "http://127.0.0.1:9/"};
  quorlaPlatform::releaseServers() = nowhere;
  quorlaPlatform::testServers() = nowhere;
  QLPushNotification::releaseServer() = nowhere.serverDomain;
  QLPushNotification::testServer() = nowhere.serverDomain;
}

}  // namespace testsupport
