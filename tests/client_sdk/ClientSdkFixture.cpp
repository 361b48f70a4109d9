/*
 * Gives each client test a fresh host and a local HTTPS peer to talk to. SetUp starts the peer,
 * writes strings, images and a configuration that points at the peer's port, and resets the shared
 * objects that outlive a test. Requests then travel from the client's queue to the peer, which
 * follows a script file and logs what it received; tests change the script through route and read
 * the log through requests. TearDown closes the browser and detaches the hooks that refer to the
 * fixture.
 */
#include "ClientSdkFixture.h"

#include <cstdlib>
#include <fstream>

#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/model/CRVUser.h"
#include "client_sdk/network/CRVNetwork.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/view/CRVAlterView.h"
#include "client_sdk/view/CRVWebView.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/StringTable.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/net/Reachability.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/ViewController.h"
#include "tests/support/hostkit/TestCertificates.h"

namespace {

const testsupport::TestCertificates& certificates() { return testsupport::TestCertificates::shared(); }

// Works in one pass over the input, so the & of an entity it has just written is not escaped
// again: a<b&c becomes a&lt;b&amp;c. Quotes stay, as the text is used only between tags.
std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

// Writes each value as a string element whatever its type, so a number in the dictionary is read
// back as text.
std::string plistText(const CRVDict& dictionary) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>\n";
  for (const auto& entry : dictionary.items())
    xml += "<key>" + escapeXml(entry.key()) + "</key><string>" + escapeXml(crvTextOf(entry.value())) + "</string>\n";
  return xml + "</dict></plist>\n";
}

// The form is a list of key and value pairs, and the first match wins when a key repeats. A
// missing key gives the same empty text as an empty value.
std::string ClientApiPeer::Request::value(const std::string& key) const {
  for (const auto& pair : form)
    if (pair.is_array() && pair.size() == 2 && pair[0] == key) return pair[1].get<std::string>();
  return "";
}

// Without a directory or certificates no process is started, and url then reports port 0. The
// script is written before the launch so that the peer finds it.
ClientApiPeer::ClientApiPeer(const nlohmann::json& routes, const std::string& signingKey) : signingKey_(signingKey) {
  if (dir_.path().empty() || !certificates().made()) return;
  setRoutes(routes);
  process_ = std::make_unique<testsupport::PeerProcess>(std::vector<std::string>{
      "python3", testsupport::peerDirectory() + "/client_api_peer.py", "--script", dir_.path("script.json"), "--log",
      dir_.path("log.jsonl"), "--tls", certificates().file("server.pem"), certificates().file("server.key")});
}

// The routes are kept as a member because each rewrite, also one made for the sign alone, replaces
// the whole script.
void ClientApiPeer::setRoutes(const nlohmann::json& routes) {
  routes_ = routes;
  writeScript();
}

// An empty sign drops the entry from the script again.
void ClientApiPeer::setSignedSign(const std::string& callerSign) {
  callerSign_ = callerSign;
  writeScript();
}

void ClientApiPeer::writeScript() {
  nlohmann::json script{{"signing_key", signingKey_}, {"routes", routes_}};
  if (!callerSign_.empty()) script["signed_sign"] = callerSign_;
  // The text goes to a second file that is then renamed over the script. Renaming within one
  // directory replaces the file in a single step, so the running peer reads either the old script
  // or the new one, not half of it.
  dir_.write("script.json.new", script.dump());
  std::rename(dir_.path("script.json.new").c_str(), dir_.path("script.json").c_str());
}

std::string ClientApiPeer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(process_ ? process_->port() : 0) + path;
}

std::vector<ClientApiPeer::Request> ClientApiPeer::requests() const {
  std::vector<Request> result;
  std::ifstream log(dir_.path("log.jsonl"));
  std::string line;
  while (std::getline(log, line)) {
    // Parsing is told not to throw, so a line the peer is still writing comes back as a non-object
    // and is skipped; a later call reads the log from the start again.
    CRVDict entry = CRVDict::parse(line, nullptr, false);
    if (!entry.is_object()) continue;
    result.push_back(Request{entry["path"], entry["body"], entry["form"], entry["sign_ok"]});
  }
  return result;
}

void ClientSdkTest::SetUp() {
  ASSERT_TRUE(certificates().made());
  // OpenSSL takes its default authorities from this variable, so it is set before the client makes
  // a connection; the peer's certificate comes from the same set.
  setenv("SSL_CERT_FILE", certificates().file("ca.pem").c_str(), 1);
  peer = std::make_unique<ClientApiPeer>(routes);
  ASSERT_TRUE(peer->started());
  hostkit::Bundle& bundle = hostkit::Bundle::mainBundle();
  // The reset comes before the paths and versions, which it would otherwise wipe.
  bundle.resetForTests();
  bundle.setResourcePath(resources.path());
  bundle.setDocumentsPath(resources.path("Documents"));
  bundle.setInfoValue("CFBundleVersion", "107");
  bundle.setInfoValue("CFBundleShortVersionString", "1.0.7");
  resources.write("Localizable.strings",
                  "\"crv_server_busy\" = \"Server busy\";\n\"crv_retry\" = \"Retry\";\n\"crv_logout\" = \"Quit\";\n"
                  "\"crv_ok\" = \"OK\";\n\"crv_cancel\" = \"Cancel\";\n\"crv_update_prompt\" = \"Update\";\n"
                  "\"crv_rebinding\" = \"Bind again\";\n\"crv_no_longer_remind\" = \"Do not remind\";\n"
                  "\"返回\" = \"Back\";\n");
  // The table is reloaded once the file exists and the bundle points to its directory; earlier,
  // the new strings would not be found.
  hostkit::reloadStringTable();
  // The files hold only the word png: the tests compare paths and never need a real picture.
  for (const char* image : {"crv_checkbox.png", "crv_checkbox_selected.png", "crv_highlight_but.png"})
    resources.write(std::string("CRVResourse.bundle/") + image, "png");
  for (const char* image : {"crv_back.png", "crv_back_selected.png", "crv_forward.png", "crv_forward_selected.png",
                            "crv_refresh_selected.png", "crv_close.png"})
    resources.write(std::string("BasicSDK.bundle/") + image, "png");
  hostkit::Keychain::shared().setStorePath(resources.path("keychain.plist"));
  hostkit::Identifiers::current().advertisingIdentifier = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
  hostkit::Identifiers::current().vendorIdentifier = "11111111-2222-3333-4444-555555555555";
  hostkit::DeviceIdentity::current() = hostkit::DeviceIdentity{};
  hostkit::Device::shared().usePreset("iphone");
  hostkit::Application::shared().resetForTests();
  hostkit::Reachability::resetForTests();
  hostkit::Notifications::shared().resetForTests();
  hostkit::NotificationCenter::defaultCenter().clearPosted();
  hostkit::clearOpenedURLs();
  CRVDevice::resetForTests();
  CRVUser::currentUser().reset();
  CRVParameter::currentParameter().resetForTests();
  // The geometry the view tests expect is based on this 320 x 480 size.
  rootWindow = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
  rootWindow->setRootViewController(std::make_shared<hostkit::ViewController>());
  rootWindow->makeKeyAndVisible();
  hostkit::setApplicationRootWindow(rootWindow);
  // Exit codes are collected instead of ending the test program. The hook holds this fixture's
  // address, so TearDown has to clear it.
  hostkit::setTerminateHook([this](int code) { exits.push_back(code); });
  // Comes last because the addresses need the port of the running peer.
  writeConfiguration();
}

void ClientSdkTest::TearDown() {
  // Closes a browser that a test left open, so its views and timer do not reach into the next
  // test.
  CRVWebView::loadWebView().backtoGame();
  Corvetta::resetForTests();
  hostkit::setTerminateHook({});
  unsetenv("SSL_CERT_FILE");
}

// Starts from the defaults on each call, then lets the given entries replace or extend them: an
// APP_ID of 7 would replace 1001. Entries from an earlier call are not carried over.
void ClientSdkTest::writeConfiguration(const CRVDict& entries) {
  CRVDict configuration{{"ACCOUNT_COMPONENT", "SimulatorComponent"},
                        {"APP_ID", "1001"},
                        {"APP_KEY", "test-app-key"},
                        {"URL_INIT", peer->url("/init")},
                        {"URL_LOGIN_VERIFY", peer->url("/verify")},
                        {"URL_BIND_PHONE", peer->url("/bind")}};
  for (const auto& entry : entries.items()) configuration[entry.key()] = entry.value();
  resources.write("CRVResourse.bundle/crvList.plist", plistText(configuration));
}

// Collects the facade's calls in order of arrival. The callback refers to this fixture, and
// TearDown resets the facade before the fixture goes away.
void ClientSdkTest::startFacade() {
  Corvetta::sharedInstance().crvCallBack([this](int code, const std::optional<CRVDict>& data) {
    calls.push_back(HostCall{code, data});
  });
}

bool ClientSdkTest::runUntil(const std::function<bool()>& done, double seconds) {
  return hostkit::RunLoop::main().runUntil(done, seconds);
}

bool ClientSdkTest::runUntilRequestsEnd() {
  const hostkit::OperationQueue& queue = CRVNetwork::sharedNetwork().queue();
  // Waiting work counts too, since a queue may have nothing running while requests are still lined
  // up. An idle queue already meets the condition, so the request has to be started first.
  return runUntil([&queue] { return queue.runningCount() == 0 && queue.waitingCount() == 0; });
}

// Changes one path and sends the full set, so the replies for the other paths stay as they were.
void ClientSdkTest::route(const std::string& path, const nlohmann::json& replies) {
  routes[path] = replies;
  peer->setRoutes(routes);
}

// Presses a button in the last alert of the shown list and gives false if there is no alert, no
// such title or the tap fails. It returns right after the tap, which can close the alert, so the
// walk over its subviews does not continue.
bool ClientSdkTest::pressAlterButton(const std::string& title) {
  auto alerts = CRVAlterView::shownAlerts();
  if (alerts.empty()) return false;
  for (const auto& view : alerts.back()->subviews())
    if (view->className() == "Button" && view->displayedText() == title) return hostkit::UiDriver::tap(*view);
  return false;
}
