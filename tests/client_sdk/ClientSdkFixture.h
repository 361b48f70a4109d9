#ifndef TESTS_CLIENT_SDK_CLIENTSDKFIXTURE_H
#define TESTS_CLIENT_SDK_CLIENTSDKFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_sdk/utils/CRVJson.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/PeerProcess.h"
#include "tests/support/hostkit/ScratchFolder.h"

// The client API peer (tests/peers/client_api_peer.py) over TLS on loopback.
class ClientApiPeer {
 public:
  struct Request {
    std::string path;
    std::string body;
    CRVDict form;  // [[key, value], ...] as the peer decoded them
    bool signOk = false;
    std::string value(const std::string& key) const;
  };
  explicit ClientApiPeer(const nlohmann::json& routes, const std::string& signingKey = "test-app-key");
  bool started() const { return process_ && process_->started(); }
  std::string url(const std::string& path) const;
  // Replaces the routes; the next request reads them.
  void setRoutes(const nlohmann::json& routes);
  // The "sign" the caller put in the bodies to come, which the client signs
  // with the rest ("" for none).
  void setSignedSign(const std::string& callerSign);
  std::vector<Request> requests() const;

 private:
  void writeScript();

  testsupport::ScratchFolder dir_{"shell-client-api"};
  std::string signingKey_;
  nlohmann::json routes_;
  std::string callerSign_;
  std::unique_ptr<testsupport::PeerProcess> process_;
};

struct HostCall {
  int code;
  std::optional<CRVDict> data;
};

// The embedding host's world: a resource folder with "CRVResourse.bundle"
// (its crvList.plist points at the peer), the string table, info values, a
// keychain file, a root window, a terminate hook and the host's callback.
class ClientSdkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes crvList.plist with the given entries over the defaults (the
  // peer's endpoints, APP_ID, APP_KEY, SimulatorComponent).
  void writeConfiguration(const CRVDict& entries = CRVDict::object());
  // Makes the facade and wires the host's callback into `calls`.
  void startFacade();
  // Runs the main loop until `done` holds (bounded).
  bool runUntil(const std::function<bool()>& done, double seconds = 10);
  // Runs the main loop until no request is queued or in flight: every answer
  // has then been handled.
  bool runUntilRequestsEnd();
  // Taps the button of that title on the frontmost framework alert.
  bool pressAlterButton(const std::string& title);
  // The peer's routes: each endpoint answers the given reply list.
  void route(const std::string& path, const nlohmann::json& replies);

  testsupport::ScratchFolder resources{"shell-client-res"};
  std::unique_ptr<ClientApiPeer> peer;
  nlohmann::json routes = nlohmann::json::object();
  std::shared_ptr<hostkit::Window> rootWindow;
  std::vector<HostCall> calls;
  std::vector<int> exits;
  hostkit::SystemLogCapture log;
};

std::string plistText(const CRVDict& dictionary);

#endif
