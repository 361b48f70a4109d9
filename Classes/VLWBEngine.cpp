/*
 * Drives a microblog client for the scripts and keeps its authorisation between runs. initWithURI
 * makes the delegate, builds the client around its callbacks, then restores a stored record into
 * that client. Requests give no result themselves: the callbacks update uid and name or the stored
 * record where needed, and dispatch their event last, so a handler finds the engine up to date.
 * The engine's uid and the client's userID are separate copies, brought into line at login, at
 * init and in setAuthData.
 */
#include "Classes/VLWBEngine.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "hostkit/foundation/IntegerRange.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/security/Keychain.h"
#include "sdk_bridge/BridgeSettings.h"

namespace {

const char kAuthRecord[] = "SinaWeiboAuthData";

bool endsWith(const std::string& text, const std::string& end) {
  // The size test must come first: the sizes are unsigned, so the subtraction would wrap round for
  // a text shorter than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The stored record: the keychain's, else one an earlier version left in
// the user defaults (then moved to the keychain).
nlohmann::json readRecord() {
  hostkit::Keychain& keychain = hostkit::Keychain::shared();
  // With exceptions off, text that is not JSON parses to a discarded value, which restoreAuthData
  // turns away because it is not an object.
  if (keychain.has(kAuthRecord, kAuthRecord))
    return nlohmann::json::parse(keychain.get(kAuthRecord, kAuthRecord), nullptr, false);
  std::optional<std::string> old = hostkit::UserDefaults::standard().stringForKey(kAuthRecord);
  if (!old) return nullptr;
  // The keychain copy is written before the old one is removed, so stopping between the two steps
  // still leaves the record in the defaults.
  keychain.set(kAuthRecord, kAuthRecord, *old);
  hostkit::UserDefaults::standard().removeObjectForKey(kAuthRecord);
  return nlohmann::json::parse(*old, nullptr, false);
}

// Without a '?' find gives npos, and substr then returns the whole URL.
std::string urlPath(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

std::string weiboRequestPath(const std::string& url) {
  // The query has to go before the endings are compared: "2/users/show.json?uid=5" becomes
  // "2/users/show.json", which matches "users/show.json".
  const std::string path = urlPath(url);
  for (const char* known : {"account/get_uid.json", "users/show.json", "statuses/update.json", "statuses/upload.json"})
    if (endsWith(path, known)) return known;
  return "";
}

VLWBEngineDelegate::VLWBEngineDelegate() : m_pDispatcher(VLBaseEventDispatcher::eventContextDispatcher()) {}

hostkit::MicroblogClient::Delegate VLWBEngineDelegate::callbacks() {
  // The callbacks capture the dispatcher pointer and not this object, so the dispatcher must
  // outlive the client that holds them.
  VLBaseEventDispatcher* dispatcher = m_pDispatcher;
  auto plain = [dispatcher](int type) { dispatcher->dispatchEvent(VLEvent::gerVLEvent(type)); };
  hostkit::MicroblogClient::Delegate d;
  d.didLogIn = [plain] {
    VLWBEngine* engine = VLWBEngine::sharedInstance();
    engine->uid = engine->client()->userID;
    if (engine->authDataAutoStore()) engine->storeAuthData();
    plain(EVT_WEIBO_LOGIN_OK);
  };
  d.didLogOut = [plain] {
    VLWBEngine::sharedInstance()->uid.clear();
    VLWBEngine::sharedInstance()->removeAuthData();
    plain(EVT_WEIBO_LOGOUT_OK);
  };
  d.logInFailed = [plain](const std::string& error) {
    hostkit::systemLog("didFailToLogInWithError: %s", error.c_str());
    plain(EVT_WEIBO_LOGIN_FAIL);
  };
  // The stored record goes so that the next init does not restore the refused token; uid is left
  // as it was.
  d.accessTokenInvalid = [plain] {
    VLWBEngine::sharedInstance()->removeAuthData();
    plain(EVT_WEIBO_AUTHORIZE_EXPIRE);
  };
  d.requestFinished = [dispatcher](const std::string& url, const nlohmann::json& result) {
    // The replace handler keeps dump from throwing on text that is not valid UTF-8.
    hostkit::systemLog("requestDidSucceedWithResult: %s",
                       result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    // Stays empty for a result that is not an object and for an unknown path; the success event is
    // sent in either case.
    std::string text;
    if (result.is_object()) {
      VLWBEngine* engine = VLWBEngine::sharedInstance();
      text = weiboRequestPath(url);
      if (text == "account/get_uid.json") {
        auto id = result.find("uid");
        // A numeric id is turned into its digits, so 12345 gives "12345"; a missing one clears
        // uid.
        engine->uid = id == result.end() ? "" : id->is_string() ? id->get<std::string>() : id->dump();
      } else if (text == "users/show.json") {
        // The type is tested first because value() with a text default throws when the name is
        // present but not a string.
        engine->name = result.value("name", nlohmann::json("")).is_string() ? result.value("name", "") : "";
      }
    }
    dispatcher->dispatchEvent(VLEvent::gerVLEvent(EVT_WEIBO_REQUEST_OK, text));
  };
  // A failed request is reported too, as a plain event.
  d.requestFailed = [plain](const std::string&, const std::string&) { plain(EVT_WEIBO_REQUEST_FAIL); };
  return d;
}

VLWBEngine* VLWBEngine::sharedInstance() {
  static VLWBEngine* engine = new VLWBEngine();
  return engine;
}

bool VLWBEngine::init(const std::string& appKey, const std::string& appSecret) {
  return initWithURI(appKey, appSecret, BridgeSettings::load().microblogRedirectUri);
}

bool VLWBEngine::initWithURI(const std::string& appKey, const std::string& appSecret, const std::string& redirectURI) {
  BridgeSettings settings = BridgeSettings::load();
  m_pDelegate = std::make_unique<VLWBEngineDelegate>();
  m_pClient = std::make_unique<hostkit::MicroblogClient>(
      appKey, appSecret, redirectURI,
      hostkit::MicroblogClient::Endpoints{settings.microblogAuthorizeUrl, settings.microblogTokenUrl,
                                          settings.microblogApiUrl},
      m_pDelegate->callbacks());
  restoreAuthData();
  // A record that was not restored leaves userID empty, and then an earlier uid is kept.
  if (!m_pClient->userID.empty()) uid = m_pClient->userID;
  return true;
}

void VLWBEngine::restoreAuthData() {
  nlohmann::json record = readRecord();
  if (!record.is_object()) return;
  auto token = record.find("AccessTokenKey"), expiry = record.find("ExpirationDateKey"),
       user = record.find("UserIDKey");
  // These three fields are required and are checked before the first assignment, so the client
  // never receives half a record; refresh_token may be missing.
  if (token == record.end() || expiry == record.end() || user == record.end()) return;
  if (!token->is_string() || !expiry->is_number() || !user->is_string()) return;
  m_pClient->accessToken = token->get<std::string>();
  m_pClient->expirationDate = *hostkit::clampedJsonInteger<std::int64_t>(*expiry);
  m_pClient->userID = user->get<std::string>();
  m_pClient->refreshToken =
      record.value("refresh_token", nlohmann::json("")).is_string() ? record.value("refresh_token", "") : "";
}

bool VLWBEngine::isLoggedIn() { return m_pClient && m_pClient->isLoggedIn(); }
bool VLWBEngine::isAuthorizeExpired() { return m_pClient && m_pClient->isAuthorizeExpired(); }

void VLWBEngine::login() {
  if (!m_pClient) return;
  hostkit::systemLogLine("class = MicroblogClient");
  m_pClient->logIn();
}

void VLWBEngine::logout() {
  // uid and the stored record are cleared in the didLogOut callback, not here.
  if (m_pClient) m_pClient->logOut();
}

void VLWBEngine::requestUserInfo() {
  // The answer comes back through requestFinished, which takes the name from it.
  if (m_pClient) m_pClient->request("users/show.json", {{"uid", uid}}, "GET");
}

void VLWBEngine::sendWeibo(const std::string& status) {
  if (m_pClient) m_pClient->request("statuses/update.json", {{"status", status}}, "POST");
}

void VLWBEngine::shareImage(const std::string& status, const std::string& imagePath) {
  if (!m_pClient) return;
  std::ifstream in(imagePath, std::ios::binary);
  std::ostringstream picture;
  if (in) picture << in.rdbuf();
  // An empty file opens without error, so the content is tested as well as the stream.
  if (!in || picture.str().empty()) {
    // Nothing to send: the scripts hear of it as of any failed request.
    hostkit::systemLogLine("shareImage: the picture cannot be read");
    VLBaseEventDispatcher::eventContextDispatcher()->dispatchEvent(VLEvent::gerVLEvent(EVT_WEIBO_REQUEST_FAIL));
    return;
  }
  m_pClient->request("statuses/upload.json", {{"status", status}}, "POST", picture.str());
}

// Changes the values in memory only; storeAuthData must follow if they are to last until the next
// run. The refresh token is not touched.
void VLWBEngine::setAuthData(const std::string& userId, const std::string& accessToken, double expiry) {
  if (!m_pClient) return;
  uid = userId;
  m_pClient->userID = userId;
  m_pClient->accessToken = accessToken;
  // NaN and infinities become 0, and finite values beyond 64 bits are clamped.
  m_pClient->expirationDate = std::isfinite(expiry) ? hostkit::clampedFromDouble<std::int64_t>(expiry) : 0;
}

std::string VLWBEngine::getAccessToken() { return m_pClient ? m_pClient->accessToken : ""; }

double VLWBEngine::getExpirationTimestamp() { return m_pClient ? static_cast<double>(m_pClient->expirationDate) : 0; }

void VLWBEngine::storeAuthData() {
  // Returning here leaves an already stored record in place.
  if (!m_pClient || m_pClient->accessToken.empty()) return;
  nlohmann::json record = {{"AccessTokenKey", m_pClient->accessToken},
                           {"ExpirationDateKey", m_pClient->expirationDate},
                           {"UserIDKey", m_pClient->userID},
                           {"refresh_token", m_pClient->refreshToken}};
  hostkit::Keychain::shared().set(kAuthRecord, kAuthRecord, record.dump());
}

void VLWBEngine::removeAuthData() {
  hostkit::Keychain::shared().remove(kAuthRecord, kAuthRecord);
  // The old defaults copy must go too, or readRecord would move it back into the keychain at the
  // next init.
  hostkit::UserDefaults::standard().removeObjectForKey(kAuthRecord);
}

void VLWBEngine::resetForTests() {
  m_pClient.reset();
  m_pDelegate.reset();
  uid.clear();
  name.clear();
  m_bAutoStore = false;
}
